/*
 * Tests GraphRangeRefusal(start, stop, inc) against a table. It returns the message kind a graph
 * run would refuse the range with, or nullopt for a usable range.
 */
#include "graph/graph_range.h"

#include <optional>
#include <string>

#include "gtest/gtest.h"

namespace quorvex {
namespace {

struct RangeCase {
  const char* name;
  const char* start;
  const char* stop;
  const char* inc;
  // nullopt means the range is accepted, so the comparison below needs GraphRangeRefusal to return
  // exactly nullopt.
  std::optional<MessageKind> refusal;
};

// Unreadable, zero or negative increments and overflowing counts or bounds give
// kGraphCalculations. A stop below start gives kEmptyRange, and 1E10/1E-10 = 1E20 values gives
// kTooManyX.
const RangeCase kRangeCases[] = {
    {"Listed", "1", "10", "0,5", std::nullopt},
    {"OneValue", "3", "3", "1", std::nullopt},
    {"StartNoNumber", "one", "10", "1", MessageKind::kGraphCalculations},
    {"ZeroIncrement", "1", "10", "0", MessageKind::kGraphCalculations},
    {"NegativeIncrement", "10", "1", "-1", MessageKind::kGraphCalculations},
    {"CountOverflows", "-1E4000", "1E4000", "1E-4000", MessageKind::kGraphCalculations},
    {"LoopBoundOverflows", "1", "1E4932", "1E4932", MessageKind::kGraphCalculations},
    {"StopBelowStart", "10", "1", "1", MessageKind::kEmptyRange},
    {"TooManyValues", "0", "1E10", "1E-10", MessageKind::kTooManyX},
};

class GraphRangeRefusalTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(GraphRangeRefusalTest, RefusesAsARunWould) {
  const RangeCase& c = GetParam();
  EXPECT_EQ(GraphRangeRefusal(c.start, c.stop, c.inc), c.refusal);
}

INSTANTIATE_TEST_SUITE_P(Table, GraphRangeRefusalTest, ::testing::ValuesIn(kRangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex
