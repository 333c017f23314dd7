#include "graph/run_budget.h"

#include <algorithm>
#include <limits>

#include "graph/chart_model.h"

namespace quorvex {
namespace {

// A table row: f(x) in its ten bytes, x once per 64 rows (PointRows).
constexpr uint64_t kRowBytes = 10;
constexpr uint64_t kCheckpointBytesPer64Rows = 10;
// A point enters at most three statistics lists for good (top or bottom, max or min, zero; a
// point in both max and min makes a constant run, kept as one entry) at 4 bytes an entry.
constexpr uint64_t kListBytes = 3 * 4;

uint64_t BytesPerPoint(const RunKeeping& keeping) {
  uint64_t bytes = keeping.chart_points ? sizeof(ChartPoint) : 0;
  if (keeping.table_rows) bytes += kRowBytes + kListBytes;
  return bytes;
}

}  // namespace

uint64_t RunBudget(uint64_t physical_bytes) {
  if (physical_bytes == 0) return kRunBudgetCeiling;  // the system did not say
  return std::min(physical_bytes / 2, kRunBudgetCeiling);
}

uint64_t RunBytes(uint64_t points, const RunKeeping& keeping) {
  uint64_t bytes = points * BytesPerPoint(keeping);
  if (keeping.table_rows) bytes += (points / 64 + 1) * kCheckpointBytesPer64Rows;
  return bytes;
}

uint64_t MostPoints(uint64_t budget, const RunKeeping& keeping) {
  const uint64_t per_point = BytesPerPoint(keeping);
  if (per_point == 0) return std::numeric_limits<uint64_t>::max();
  if (budget < kCheckpointBytesPer64Rows) return 0;
  // From the per-point bytes with the checkpoints spread over their 64 rows, then exact.
  uint64_t most = (budget - kCheckpointBytesPer64Rows) / per_point;
  if (keeping.table_rows) {
    most = (budget - kCheckpointBytesPer64Rows) / (per_point * 64 + kCheckpointBytesPer64Rows) * 64;
  }
  while (RunBytes(most + 1, keeping) <= budget) ++most;
  while (most > 0 && RunBytes(most, keeping) > budget) --most;
  return most;
}

}  // namespace quorvex
