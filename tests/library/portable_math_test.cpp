// The correctly rounded routines against glibc's on ordinary arguments, the subnormal range,
// and results that lie next to a 15-digit tie, which must be written the same whatever glibc's
// last bit (the suite also runs under the preload that moves it).
#include "library/portable_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "common/number_text.h"
#include "tests/library/call_function.h"

namespace quorvex {
namespace {

using testing_support::CallFunction;

long double UnitsApart(long double a, long double b) {
  if (a == b) return 0;
  return std::fabs(a - b) / std::fabs(std::nextafter(b, HUGE_VALL) - b);
}

struct Routine {
  const char* what;
  long double (*exact)(long double);
  long double (*libm)(long double);
  long double low;  // arguments from low to high
  long double high;
};

class ExactRoutineTest : public ::testing::TestWithParam<Routine> {};

// glibc is within 3 units of the correctly rounded value and the preload moves it one more:
// a routine wired to the wrong MPFR function, or rounded twice, is far off.
TEST_P(ExactRoutineTest, AgreesWithGlibcToItsLastUnits) {
  const Routine& r = GetParam();
  for (int i = 0; i <= 200; ++i) {
    const long double x = r.low + (r.high - r.low) * i / 200 + 0.000123L;
    if (x > r.high) continue;
    const long double libm = r.libm(x);
    if (!std::isfinite(libm)) continue;
    EXPECT_LE(UnitsApart(libm, r.exact(x)), 4) << r.what << " at " << FormatGeneral(x);
  }
}

const Routine kRoutines[] = {
    {"Log", ExactMath::Log, LibmMath::Log, 0.001L, 1E6L},
    {"Log1p", ExactMath::Log1p, LibmMath::Log1p, -0.9L, 100},
    {"Log2", ExactMath::Log2, LibmMath::Log2, 0.001L, 1E6L},
    {"Exp", ExactMath::Exp, LibmMath::Exp, -50, 50},
    {"Expm1", ExactMath::Expm1, LibmMath::Expm1, -3, 3},
    {"Atan", ExactMath::Atan, LibmMath::Atan, -20, 20},
    {"Asin", ExactMath::Asin, LibmMath::Asin, -0.999L, 0.999L},
    {"Acos", ExactMath::Acos, LibmMath::Acos, -0.999L, 0.999L},
    {"Sinh", ExactMath::Sinh, LibmMath::Sinh, -20, 20},
    {"Cosh", ExactMath::Cosh, LibmMath::Cosh, -20, 20},
    {"Tanh", ExactMath::Tanh, LibmMath::Tanh, -5, 5},
    {"PowOfTwoPointFive", [](long double x) { return ExactMath::Pow(2.5L, x); },
     [](long double x) { return LibmMath::Pow(2.5L, x); }, -40, 40},
    {"Atan2OfOne", [](long double x) { return ExactMath::Atan2(1, x); },
     [](long double x) { return LibmMath::Atan2(1, x); }, -10, 10},
};
INSTANTIATE_TEST_SUITE_P(Routines, ExactRoutineTest, ::testing::ValuesIn(kRoutines),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(ExactMath, RoundsSubnormalResultsOnce) {
  // e^-11390 = 6670,0612 * 2^-16445, the unit of the subnormal range.
  EXPECT_EQ(ExactMath::Exp(-11390), std::ldexp(6670.0L, -16445));
  EXPECT_EQ(ExactMath::Exp(-20000), 0.0L);
  EXPECT_TRUE(std::isinf(ExactMath::Exp(20000)));
}

TEST(ExactMath, KeepsDomainResults) {
  EXPECT_TRUE(std::isnan(ExactMath::Log(-1)));
  EXPECT_EQ(ExactMath::Log(0), -HUGE_VALL);
  EXPECT_TRUE(std::isnan(ExactMath::Pow(-8, 0.5L)));
  EXPECT_EQ(ExactMath::Pow(2, 10), 1024.0L);
  EXPECT_EQ(ExactMath::Exp(0), 1.0L);
}

// Exact values of the binary argument by Python's decimal module; each lies within 2 units of
// the last bit of a 15-digit tie, so glibc's last bit alone would decide the text.
struct TieCase {
  const char* what;
  const char* name;
  const char* argument;
  const char* text;
};

class NearTieTest : public ::testing::TestWithParam<TieCase> {};

TEST_P(NearTieTest, WritesTheCorrectlyRoundedText) {
  const TieCase& c = GetParam();
  RandomGenerators random;
  const long double got = CallFunction(c.name, {*ParseNumber(c.argument)}, random);
  EXPECT_EQ(FormatGeneral(got), c.text);
}

const TieCase kTies[] = {
    // 0,001000000166666674999958694 (0,39 units from the tie)
    {"SinhOfAThousandth", "sinh", "0,001", "0,00100000016666667"},
    // 0,003000004500002025000415294 (1,96 units)
    {"SinhOfThreeThousandths", "sinh", "0,003", "0,00300000450000203"},
    // 0,000499999958333337499978826 (0,40 units)
    {"TanhOfHalfAThousandth", "tanh", "0,0005", "0,000499999958333337"},
};
INSTANTIATE_TEST_SUITE_P(Functions, NearTieTest, ::testing::ValuesIn(kTies),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace quorvex
