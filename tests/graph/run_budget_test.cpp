#include "graph/run_budget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace quorvex {
namespace {

constexpr uint64_t kGiB = uint64_t{1} << 30;

TEST(RunBudget, HalfThePhysicalMemoryUpToTheCeiling) {
  EXPECT_EQ(RunBudget(8 * kGiB), 4 * kGiB);
  EXPECT_EQ(RunBudget(24 * kGiB), 12 * kGiB);
  EXPECT_EQ(RunBudget(256 * kGiB), kRunBudgetCeiling);
  EXPECT_EQ(RunBudget(0), kRunBudgetCeiling);  // a system that does not say
}

// MostPoints is the exact edge of RunBytes over every way of keeping, also near the largest
// count a range allows and for budgets too small for one point.
TEST(RunBudget, MostPointsIsTheLastCountThatFits) {
  const RunKeeping keepings[] = {{true, false}, {true, true}, {false, true}};
  const uint64_t budgets[] = {0, 15, 16, 1000, 1000003, 12 * kGiB, kRunBudgetCeiling};
  for (const RunKeeping& keeping : keepings) {
    for (const uint64_t budget : budgets) {
      SCOPED_TRACE(std::to_string(budget) + (keeping.table_rows ? " table" : "") +
                   (keeping.chart_points ? " chart" : ""));
      const uint64_t most = MostPoints(budget, keeping);
      if (most > 0) {
        EXPECT_LE(RunBytes(most, keeping), budget);
      }
      EXPECT_GT(RunBytes(most + 1, keeping), budget);
    }
  }
  EXPECT_EQ(MostPoints(0, {false, false}), std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(RunBytes(2147483647, {false, false}), 0u);
}

}  // namespace
}  // namespace quorvex
