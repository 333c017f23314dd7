// NearGeneralRoundingBoundary against its meaning, by brute force: wherever a value moved a few
// units in the last place has another 15-digit text, the value must count as near; and it must
// not count as near so often that the exact recomputation leaves the rare path.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "common/number_text.h"
#include "tests/support/prng.h"

namespace quorvex {
namespace {

using testing_support::Prng;

long double Moved(long double value, int units) {
  for (int i = 0; i < units; ++i) value = std::nextafter(value, HUGE_VALL);
  for (int i = 0; i > units; --i) value = std::nextafter(value, -HUGE_VALL);
  return value;
}

// A value whose text changes within `units` either way.
bool TextChangesWithin(long double value, int units) {
  const std::string text = FormatGeneral(value);
  return FormatGeneral(Moved(value, units)) != text || FormatGeneral(Moved(value, -units)) != text;
}

struct Magnitude {
  const char* what;
  int low;  // decimal exponents from low to high
  int high;
};

class RoundingBoundaryTest : public ::testing::TestWithParam<Magnitude> {};

// Values next to a point halfway between two 15-digit decimals, built from a 15-digit text and
// a 16th digit of 5, and moved a few units: each must count as near.
TEST_P(RoundingBoundaryTest, FindsEveryValueWhoseTextAFewUnitsCanChange) {
  const Magnitude& m = GetParam();
  Prng prng(24);
  int changing = 0;
  for (int i = 0; i < 4000; ++i) {
    const uint64_t digits = 100000000000000ull + prng.Next() % 900000000000000ull;
    const int exponent = m.low + static_cast<int>(prng.Next() % (m.high - m.low + 1));
    const std::string tie = std::to_string(digits) + "5E" + std::to_string(exponent - 15);
    const long double halfway = std::strtold(tie.c_str(), nullptr);
    const long double value = Moved(halfway, static_cast<int>(prng.Next() % 13) - 6);
    for (const long double v : {value, -value}) {
      if (!TextChangesWithin(v, 4)) continue;
      ++changing;
      EXPECT_TRUE(NearGeneralRoundingBoundary(v, 4)) << tie << " moved: " << FormatGeneral(v);
    }
  }
  EXPECT_GT(changing, 1000);  // the cases are about the boundary, not beside it
}

// Random values of the same magnitudes: rarely near, and never near where no text changes
// within the window and its margin.
TEST_P(RoundingBoundaryTest, IsRareForOrdinaryValues) {
  const Magnitude& m = GetParam();
  Prng prng(24);
  int near = 0;
  constexpr int kValues = 20000;
  for (int i = 0; i < kValues; ++i) {
    const long double fraction = static_cast<long double>(prng.Next() >> 1) * 0x1p-63L;
    const int exponent = m.low + static_cast<int>(prng.Next() % (m.high - m.low + 1));
    const long double value = std::pow(10.0L, exponent) * (1 + 9 * fraction);
    if (!NearGeneralRoundingBoundary(value, 4)) {
      EXPECT_FALSE(TextChangesWithin(value, 4)) << FormatGeneral(value);
      continue;
    }
    ++near;
    EXPECT_TRUE(TextChangesWithin(value, 64)) << "near, far from a tie: " << FormatGeneral(value);
  }
  EXPECT_LT(near, kValues / 200);
}

const Magnitude kMagnitudes[] = {
    {"Ordinary", -12, 13},              // the exact integer test
    {"LargeIntegers", 15, 19},          // beyond it, by scaling
    {"Huge", 300, 4900},                //
    {"Tiny", -4900, -300},              //
    {"AroundTheExactRange", -16, -12},  // where the two tests meet
};
INSTANTIATE_TEST_SUITE_P(Magnitudes, RoundingBoundaryTest, ::testing::ValuesIn(kMagnitudes),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(RoundingBoundary, NeverForZeroInfinityOrNan) {
  EXPECT_FALSE(NearGeneralRoundingBoundary(0.0L, 100));
  EXPECT_FALSE(NearGeneralRoundingBoundary(HUGE_VALL, 100));
  EXPECT_FALSE(NearGeneralRoundingBoundary(-HUGE_VALL, 100));
  EXPECT_FALSE(NearGeneralRoundingBoundary(std::nanl(""), 100));
  // Whole numbers and short decimals are far from every tie.
  EXPECT_FALSE(NearGeneralRoundingBoundary(1024.0L, 100));
  EXPECT_FALSE(NearGeneralRoundingBoundary(0.5L, 100));
}

}  // namespace
}  // namespace quorvex
