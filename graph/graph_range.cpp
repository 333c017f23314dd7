/*
 * Reads a graph's x range from three texts and refuses bad ones in two stages. ParseGraphRange
 * rejects non-numbers, a non-positive increment and an overflowing count. RangeSizeRefusal then
 * rejects a parsed range that is empty or counts more than kMaxCount. GraphRangeRefusal chains the
 * two.
 */
#include "graph/graph_range.h"

#include <cmath>

#include "common/checked_float.h"
#include "common/number_text.h"

namespace quorvex {
namespace {

constexpr long double kMaxCount = 2147483647;

}  // namespace

std::optional<GraphRange> ParseGraphRange(std::string_view start, std::string_view stop,
                                          std::string_view inc) {
  const std::optional<long double> start_value = ParseNumber(start);
  const std::optional<long double> stop_value = ParseNumber(stop);
  const std::optional<long double> inc_value = ParseNumber(inc);
  // The negated comparison also refuses a NaN increment.
  if (!start_value || !stop_value || !inc_value || !(*inc_value > 0)) return std::nullopt;
  GraphRange range;
  try {
    // count = ceil((stop - start) / inc + 1): start 1, stop 9, inc 2 gives ceil(4 + 1) = 5.
    range.count =
        std::ceil(CheckedAdd(CheckedDiv(CheckedSub(*stop_value, *start_value), *inc_value), 1));
    // The sum is discarded; only whether it faults matters.
    CheckedAdd(*stop_value, *inc_value);  // the loop bound must be finite
  } catch (const FloatFault&) {
    return std::nullopt;
  }
  range.start = *start_value;
  range.stop = *stop_value;
  range.inc = *inc_value;
  return range;
}

std::optional<MessageKind> RangeSizeRefusal(const GraphRange& range) {
  if (!(range.start <= range.stop)) return MessageKind::kEmptyRange;
  // kMaxCount is the int32 maximum.
  if (range.count > kMaxCount) return MessageKind::kTooManyX;
  return std::nullopt;
}

std::optional<MessageKind> GraphRangeRefusal(std::string_view start, std::string_view stop,
                                             std::string_view inc) {
  const std::optional<GraphRange> range = ParseGraphRange(start, stop, inc);
  if (!range) return MessageKind::kGraphCalculations;
  return RangeSizeRefusal(*range);
}

}  // namespace quorvex
