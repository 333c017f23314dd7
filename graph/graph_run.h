#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/graph_replay.h"
#include "graph/chart_model.h"
#include "graph/parallel_points.h"
#include "graph/seams.h"
#include "graph/value_table.h"
#include "settings/general_settings.h"
#include "settings/graph_settings.h"
#include "settings/mask_settings.h"

namespace quorvex {

// What the graph window shows besides the chart.
struct GraphWindowState {
  std::string formula;         // "f(x) = sin[x] , xE[1;10]"; empty before the first run
  bool table_enabled = false;  // the "Table and stats" button
};

// Everything a run reads and writes. The replay solves each x over the expression a solve has
// prepared (see SolveKind::kGraphRunDue) and leaves its failures' messages in answer.
struct GraphRunContext {
  GraphReplay& replay;
  std::string& answer;  // the answer box: a failure's message, or the timing message
  const GraphSettings& graph;
  const GeneralSettings& general;  // tscheck
  const MaskSettings& mask;
  ChartModel& chart;
  ValueTable& table;
  Clock& clock;
  GraphHost& host;  // the gauge and the reminder while the run calculates
  // The most bytes the run may keep (RunBudget); a run that would keep more is refused before
  // its first x.
  uint64_t memory_budget = std::numeric_limits<uint64_t>::max();
  PointThreads threads{};  // by default every x on the calling thread
};

// What a run became. The chart and the table hold its points, rows and statistics.
struct GraphRunResult {
  bool completed = false;  // every x calculated: answer holds the timing message
  size_t points = 0;       // the points put into the series, also when the run ended early
  // A fault inside a function's formula that ended the run, for the general error report.
  std::optional<std::string> fault;
  // The graph window's formula line and table button, set once the loop has gone through the
  // range.
  std::optional<GraphWindowState> window;
};

// Calculates the expression for every x of the range in the settings: each x is written into
// the x slots, solved, drawn and tabled, and the tokens restored. Every other end leaves its
// message in answer, or, for a fault inside a function's formula, its text in fault. Memory
// that runs out ends the run with its message, keeping the points so far.
// expression is the list item as the user wrote it, for the formula line. Nothing is shown:
// the caller opens the graph window for a completed run.
GraphRunResult RunGraph(const GraphRunContext& run, std::string_view expression);

}  // namespace quorvex
