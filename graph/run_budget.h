// What a graph run must keep in memory, decided from its point count before the first x, and
// the budget it must fit: half the physical memory, and never more than kRunBudgetCeiling.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quorvex {

// Beyond this a run would leave too little for the windows that show it, whatever the machine.
inline constexpr uint64_t kRunBudgetCeiling = uint64_t{16} << 30;  // 16 GiB

// What a run keeps per point.
struct RunKeeping {
  bool chart_points = true;  // the series keeps every point (a window draws them)
  bool table_rows = false;   // the value table keeps every row (tscheck without a row sink)
};

// The most bytes a run may keep on a machine with physical_bytes of memory.
uint64_t RunBudget(uint64_t physical_bytes);

// The bytes a run of points keeps, whatever f does: the chart's points, the table's rows and
// the worst its statistics lists can hold.
uint64_t RunBytes(uint64_t points, const RunKeeping& keeping);

// The most points a run that keeps this fits in budget (UINT64_MAX when it keeps none).
uint64_t MostPoints(uint64_t budget, const RunKeeping& keeping);

}  // namespace quorvex
