// The x range of a graph run read from its three texts, and the refusals a run gives a range
// before it calculates anything. Shared by RunGraph and by callers that check a range ahead of
// a run (quorvex-cli's --range), so that both refuse the same ranges with the same message.
#pragma once

#include <optional>
#include <string_view>

#include "common/messages.h"

namespace quorvex {

struct GraphRange {
  long double start = 0;
  long double stop = 0;
  long double inc = 0;
  long double count = 0;  // the expected number of x values
};

// The range, or none when a text is no number, the increment is 0 or below (a negative one
// would never end, and 0 divides by zero) or the count or the loop bound overflows. A run
// refuses that with kGraphCalculations.
std::optional<GraphRange> ParseGraphRange(std::string_view start, std::string_view stop,
                                          std::string_view inc);

// The refusal of a parsed range that yields no x values or more than a run lists, or none.
// A run reports it only after it has configured and emptied the chart.
std::optional<MessageKind> RangeSizeRefusal(const GraphRange& range);

// The refusal a run would give these texts before calculating anything, or none.
std::optional<MessageKind> GraphRangeRefusal(std::string_view start, std::string_view stop,
                                             std::string_view inc);

}  // namespace quorvex
