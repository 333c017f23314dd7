#include "graph/axis_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace quorvex {
namespace {

struct LimitsCase {
  const char* name;
  double lo;
  double hi;
};

class NiceLimitsTest : public testing::TestWithParam<LimitsCase> {};

// Both limits are whole multiples of a round step, the data lie strictly inside (a gap to the
// frame on each side, except at a 0 kept for one-signed data), and the padding stays modest:
// the data fill at least 40 % of the axis.
TEST_P(NiceLimitsTest, PadsToRoundLimitsAroundTheData) {
  const LimitsCase& c = GetParam();
  const AxisLimits limits = NiceLimits(c.lo, c.hi);
  ASSERT_GT(limits.step, 0);
  const double mantissa = limits.step / std::pow(10.0, std::floor(std::log10(limits.step)));
  EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
              std::abs(mantissa - 2.5) < 1e-9 || std::abs(mantissa - 5) < 1e-9)
      << limits.step;
  for (const double limit : {limits.lo, limits.hi}) {
    const double steps = limit / limits.step;
    EXPECT_NEAR(steps, std::round(steps), 1e-6) << limit;
  }
  const bool kept_zero_below = c.lo > 0 && limits.lo == 0;
  const bool kept_zero_above = c.hi < 0 && limits.hi == 0;
  if (!kept_zero_below) {
    EXPECT_LT(limits.lo, c.lo);
  }
  if (!kept_zero_above) {
    EXPECT_GT(limits.hi, c.hi);
  }
  EXPECT_LE(limits.lo, c.lo);
  EXPECT_GE(limits.hi, c.hi);
  const double span = c.hi - c.lo;
  if (span > 0) {
    EXPECT_GE(span / (limits.hi - limits.lo), 0.4);
  }
  // Between 2 and 12 labelled steps.
  const double steps = (limits.hi - limits.lo) / limits.step;
  EXPECT_GE(steps, 2 - 1e-9);
  EXPECT_LE(steps, 12 + 1e-9);
}

const LimitsCase kCases[] = {
    {"SineOverOneToTen", -0.99999020655, 0.98935824662},
    {"FullSine", -1, 1},
    {"UpToAMillion", 1, 1e6},
    {"TinyValues", 1.5e-300, 7.25e-300},
    {"HugeValues", 2e300, 9e300},
    {"NegativeRange", -250.5, -3.25},
    {"AcrossZero", -0.003, 17},
    {"Constant", 5, 5},
    {"ConstantZero", 0, 0},
    {"NegativeConstant", -2e-5, -2e-5},
};

INSTANTIATE_TEST_SUITE_P(Ranges, NiceLimitsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LimitsCase>& info) {
                           return std::string(info.param.name);
                         });

// sin's peaks no longer touch the frame, and ±1 is not the limit.
TEST(NiceLimits, SineGetsAGapAboveAndBelowItsPeaks) {
  const AxisLimits limits = NiceLimits(-1, 1);
  EXPECT_LT(limits.lo, -1);
  EXPECT_GT(limits.hi, 1);
  EXPECT_LE(limits.hi, 1.5);
}

// What cannot be padded is left as it was rather than turned into infinities.
TEST(NiceLimits, LeavesRangesItCannotPadAsTheyAre) {
  const double inf = std::numeric_limits<double>::infinity();
  const double max = std::numeric_limits<double>::max();
  for (const auto& [lo, hi] : {std::pair{-max, max}, std::pair{0.0, inf},
                               std::pair{std::nan(""), 1.0}, std::pair{1e308, 1.7e308}}) {
    const AxisLimits limits = NiceLimits(lo, hi);
    EXPECT_EQ(limits.step, 0) << lo << " " << hi;
    EXPECT_FALSE(std::isinf(limits.lo) && !std::isinf(lo)) << lo;
    EXPECT_FALSE(std::isinf(limits.hi) && !std::isinf(hi)) << hi;
  }
}

TEST(RoundStep, RoundsUpToOneTwoTwoAndAHalfOrFive) {
  EXPECT_DOUBLE_EQ(RoundStep(0.44), 0.5);
  EXPECT_DOUBLE_EQ(RoundStep(0.22), 0.25);
  EXPECT_DOUBLE_EQ(RoundStep(1), 1);
  EXPECT_DOUBLE_EQ(RoundStep(1.0000001), 2);
  EXPECT_DOUBLE_EQ(RoundStep(7), 10);
  EXPECT_DOUBLE_EQ(RoundStep(3e-7), 5e-7);
}

}  // namespace
}  // namespace quorvex
