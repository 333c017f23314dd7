#include "graph/graph_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "graph/run_budget.h"

namespace quorvex {
namespace {

constexpr const char* kCalculations =
    "One or more errors occurred in (Tools/Graph options/Calculations)";
constexpr const char* kEmptyRange =
    "The x range holds no x value. See (Tools/Graph options/Calculations)";

// A tick that moves only when the host says time passed.
class FakeClock : public Clock {
 public:
  uint32_t TickCount() override {
    ++reads;
    return now;
  }
  uint32_t now = 0;
  int reads = 0;
};

// Records what the run asks of its gauge and reminder. Each solved x takes calc_ms (the clock moves
// when the gauge moves, once per x); each reminder waits wait_ms for the user.
class RecordingHost : public GraphHost {
 public:
  explicit RecordingHost(FakeClock& clock) : clock_(clock) {}

  bool ConfirmLongRun() override {
    ++reminders;
    clock_.now += wait_ms;
    if (answers.empty()) return true;
    const bool go_on = answers.front();
    answers.pop_front();
    return go_on;
  }
  void SetGaugeMaximum(int maximum) override { gauge_maximum = maximum; }
  void SetGaugePosition(int position) override {
    positions.push_back(position);
    clock_.now += calc_ms;
    if (position == jump_at) clock_.now += jump_ms;
  }
  void ShowGauge() override { gauge_visible = true; }

  uint32_t calc_ms = 0;
  uint32_t wait_ms = 0;
  int jump_at = -1;  // the gauge position at which the clock moves by jump_ms at once
  uint32_t jump_ms = 0;
  std::deque<bool> answers;  // Continue (true) or Stop, in order; Continue when empty
  int reminders = 0;
  int gauge_maximum = -1;
  bool gauge_visible = false;
  std::vector<int> positions;

 private:
  FakeClock& clock_;
};

// One engine with its settings and the graph state, running expressions as a solve does.
struct GraphRunFixture {
  std::unique_ptr<EngineState> engine = std::make_unique<EngineState>();
  GeneralSettings general;
  MaskSettings mask;
  VariableStore variables;
  GraphSettings graph;
  SolveDisplay output;
  ChartModel chart;
  ValueTable table;
  GraphWindowState window;  // kept from run to run, as the calculator keeps it
  FakeClock clock;
  RecordingHost host{clock};
  size_t points = 0;
  std::optional<std::string> fault;
  std::vector<std::string> windows;  // the answer each time a completed run made a window due
  bool replay_on = true;
  uint64_t budget = std::numeric_limits<uint64_t>::max();
  PointThreads threads;  // none: every x on the calling thread

  // Solves as a solve does and runs the graph with host; returns whether the run completed.
  bool Run(std::string_view expression) { return Run(expression, host); }
  bool Run(std::string_view expression, GraphHost& run_host) {
    const SolveSettings settings{general, mask, variables};
    Solver solver(*engine, settings, output);
    if (solver.Solve(expression) != SolveKind::kGraphRunDue) {
      ADD_FAILURE() << "not a graph run: " << output.answer;
      return false;
    }
    GraphReplay replay(solver, *engine, replay_on);
    const GraphRunContext run{replay, output.answer, graph,    general, mask,   chart,
                              table,  clock,         run_host, budget,  threads};
    GraphRunResult result = RunGraph(run, expression);
    points = result.points;
    fault = result.fault;
    if (result.window) window = *result.window;
    if (result.completed) windows.push_back(output.answer);
    return result.completed;
  }

  std::vector<double> Xs() const {
    std::vector<double> xs;
    for (const ChartPoint& p : chart.line().points()) xs.push_back(p.x);
    return xs;
  }
  std::vector<double> Ys() const {
    std::vector<double> ys;
    for (const ChartPoint& p : chart.line().points()) ys.push_back(p.y);
    return ys;
  }
};

TEST(RunGraph, DefaultRangeGivesTenPointsAndTheTimingMessage) {
  GraphRunFixture f;
  f.host.calc_ms = 3;
  ASSERT_TRUE(f.Run("x*2"));
  EXPECT_EQ(f.Xs(), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(f.Ys(), (std::vector<double>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20}));
  EXPECT_EQ(f.points, 10u);
  EXPECT_EQ(f.output.answer, "10 calculation(s) done in 30 ms (3 ms per calculation)");
  EXPECT_EQ(f.windows, (std::vector<std::string>{f.output.answer}));
  EXPECT_EQ(f.window.formula, "f(x) = x*2 , xE[1;10]");
  EXPECT_TRUE(f.window.table_enabled);
  EXPECT_EQ(f.host.gauge_maximum, 10);
  EXPECT_TRUE(f.host.gauge_visible);
  EXPECT_EQ(f.host.positions, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(f.host.reminders, 0);
  EXPECT_EQ(f.engine->ans, 20);                  // f of the last x
  EXPECT_EQ(f.engine->working.Joined(), "x*2");  // restored after every x
  EXPECT_EQ(f.table.table.size(), 10u);
  EXPECT_EQ(f.table.count, "10");
  EXPECT_EQ(f.table.sum, "110");
  EXPECT_EQ(f.table.maxvalue, "20");
  EXPECT_TRUE(f.output.steps.empty());
}

// A run that ends early: the settings, the expression and what is left.
struct EndRow {
  const char* name;
  std::function<void(GraphSettings&)> change;
  const char* expression;
  std::string answer;
  size_t points;
};

class RunGraphEnds : public testing::TestWithParam<EndRow> {};

TEST_P(RunGraphEnds, WithItsMessageAndNoWindow) {
  const EndRow& row = GetParam();
  GraphRunFixture f;
  row.change(f.graph);
  EXPECT_FALSE(f.Run(row.expression));
  EXPECT_EQ(f.output.answer, row.answer);
  EXPECT_EQ(f.points, row.points);
  EXPECT_EQ(f.chart.line().PointCount(), row.points);
  EXPECT_TRUE(f.windows.empty());
  EXPECT_EQ(f.window.formula, "");
}

const EndRow kEndRows[] = {
    {"IncrementZero", [](GraphSettings& s) { s.inc = "0"; }, "x", kCalculations, 0},
    {"IncrementNegativeWouldNeverEnd", [](GraphSettings& s) { s.inc = "-1"; }, "x", kCalculations,
     0},
    {"StartNotANumber", [](GraphSettings& s) { s.start = "one"; }, "x", kCalculations, 0},
    {"StopWithAPoint", [](GraphSettings& s) { s.stop = "1.5"; }, "x", kCalculations, 0},
    {"CountOverflows",
     [](GraphSettings& s) {
       s.start = "-1E4900";
       s.stop = "1E4900";
       s.inc = "1E-4900";
     },
     "x", kCalculations, 0},
    {"RangeHoldsNoX", [](GraphSettings& s) { s.start = "11"; }, "x", kEmptyRange, 0},
    {"StartLessThanAStepAboveStop", [](GraphSettings& s) { s.start = "10,5"; }, "x", kEmptyRange,
     0},
    {"ScalesRefused",
     [](GraphSettings& s) {
       s.xautocheck = false;
       s.xmin = "1,5";
     },
     "x", "One or more errors occurred in (Tools/Graph options/Scales)", 0},
    {"VisualsRefused",
     [](GraphSettings& s) {
       s.dcheck = true;
       s.percent = "0";
     },
     "x", "One or more errors occurred in (Tools/Graph options/Visuals)", 0},
    {"CountAboveTheLargest32BitValue", [](GraphSettings& s) { s.stop = "2147483648"; }, "x",
     "Too many x var calculations", 0},
    {"SolveFailsAtTheFifthX", [](GraphSettings&) {}, "1/(x-5)",
     "Error syntax, position before or after (/) is NaN", 4},
    {"FxOutsideTheDoubleRange", [](GraphSettings&) {}, "10^(x*100+300)",
     "The point x = 1, f(x) = 1E400 is outside the range of the graph", 0},
    {"IncrementTooSmallToMoveX",
     [](GraphSettings& s) {
       s.start = "1E30";
       s.stop = "1,0000000000001E30";
       s.inc = "1E9";
     },
     "x", "The x increment is too small to change x. See (Tools/Graph options/Calculations)", 1},
};

INSTANTIATE_TEST_SUITE_P(Rows, RunGraphEnds, testing::ValuesIn(kEndRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunGraph, SettingsErrorsLeaveThePreviousGraphAndTooManyClearsIt) {
  GraphRunFixture f;
  ASSERT_TRUE(f.Run("x"));
  f.graph.inc = "0";
  EXPECT_FALSE(f.Run("x+1"));
  EXPECT_EQ(f.output.answer, kCalculations);
  EXPECT_EQ(f.chart.line().PointCount(), 10u);
  EXPECT_EQ(f.table.table.size(), 10u);
  EXPECT_EQ(f.window.formula, "f(x) = x , xE[1;10]");

  f.graph.inc = "1";
  f.graph.stop = "3E9";
  EXPECT_FALSE(f.Run("x+1"));
  EXPECT_EQ(f.output.answer, "Too many x var calculations");
  EXPECT_EQ(f.chart.line().PointCount(), 0u);
  EXPECT_TRUE(f.table.table.empty());
  EXPECT_EQ(f.host.gauge_maximum, 10);  // the gauge was not touched
}

// The budget is checked before the first x, from what the run would keep: the chart's points
// and, with tscheck, the table's rows. A run refused leaves nothing and calculates nothing.
TEST(RunGraph, ARunBeyondItsMemoryBudgetIsRefusedBeforeTheFirstX) {
  const struct {
    const char* name;
    bool tscheck;
    bool chart_points;
    uint64_t points;
    bool refused;
  } rows[] = {
      {"ChartOnlyFits", false, true, 62500, false},
      {"ChartOnlyOneTooMany", false, true, 62501, true},
      {"TableMakesItTooLarge", true, true, 62500, true},
      {"CountingChartFitsAnything", false, false, 2147483647, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    GraphRunFixture f;
    ASSERT_TRUE(f.Run("x"));  // a previous graph, which a refusal clears as the range checks do
    f.budget = 1000000;
    f.general.tscheck = row.tscheck;
    f.chart.line().KeepPoints(row.chart_points);
    f.graph.stop = std::to_string(row.points);
    f.host.calc_ms = 10000;  // a run that starts stops at the reminder before its second x
    f.host.answers = {false};
    f.host.positions.clear();
    EXPECT_FALSE(f.Run("x"));
    const RunKeeping keeping{row.chart_points, row.tscheck};
    if (row.refused) {
      EXPECT_EQ(f.output.answer, "The x range holds " + std::to_string(row.points) +
                                     " x values, more than this computer has memory to keep: "
                                     "at most " +
                                     std::to_string(MostPoints(1000000, keeping)) +
                                     ". See (Tools/Graph options/Calculations)");
      EXPECT_TRUE(f.host.positions.empty());
      EXPECT_EQ(f.points, 0u);
      EXPECT_EQ(f.chart.line().PointCount(), 0u);
      EXPECT_TRUE(f.table.table.empty());
    } else {
      EXPECT_EQ(f.output.answer, "Operation was canceled");
      EXPECT_EQ(f.points, 1u);
    }
  }
}

// Memory that runs out anyway (a limit the user set) ends the run with the catalogue's message
// and keeps the points calculated, never with the allocator's own text.
TEST(RunGraph, MemoryRunningOutEndsTheRunAndKeepsThePointsSoFar) {
  class StarvingHost : public RecordingHost {
   public:
    using RecordingHost::RecordingHost;
    void SetGaugePosition(int position) override {
      if (position == 5) throw std::bad_alloc();
      RecordingHost::SetGaugePosition(position);
    }
  };
  GraphRunFixture f;
  StarvingHost host(f.clock);
  EXPECT_FALSE(f.Run("x*2", host));
  EXPECT_EQ(f.output.answer,
            "Quorvex ran out of memory after 4 calculation(s): the run ended and keeps them");
  EXPECT_FALSE(f.fault.has_value());
  EXPECT_EQ(f.Ys(), (std::vector<double>{2, 4, 6, 8}));
  EXPECT_EQ(f.table.table.size(), 4u);
  EXPECT_EQ(f.table.sum, "20");
  EXPECT_TRUE(f.Run("x"));  // the next run goes as ever
}

TEST(RunGraph, ACountOfExactlyTheLargest32BitValuePasses) {
  GraphRunFixture f;
  f.graph.stop = "2147483647";
  f.host.calc_ms = 10000;    // the first x takes the whole reminder interval
  f.host.answers = {false};  // so the reminder before the second x comes, and stops
  EXPECT_FALSE(f.Run("x"));
  EXPECT_EQ(f.output.answer, "Operation was canceled");
  EXPECT_EQ(f.host.gauge_maximum, 2147483647);
  EXPECT_EQ(f.points, 1u);
}

TEST(RunGraph, ContinueLeavesTheWaitingOutOfTheTime) {
  GraphRunFixture f;
  f.host.calc_ms = 4000;
  f.host.wait_ms = 60000;
  ASSERT_TRUE(f.Run("x"));
  // 10 seconds of calculation pass before x = 4, 7 and 10.
  EXPECT_EQ(f.host.reminders, 3);
  EXPECT_EQ(f.output.answer, "10 calculation(s) done in 40000 ms (4000 ms per calculation)");
}

TEST(RunGraph, StopAtTheReminderKeepsThePointsSoFar) {
  GraphRunFixture f;
  f.host.calc_ms = 4000;
  f.host.wait_ms = 1000;
  f.host.answers = {true, false};
  EXPECT_FALSE(f.Run("x"));
  EXPECT_EQ(f.output.answer, "Operation was canceled");
  EXPECT_EQ(f.host.reminders, 2);
  EXPECT_EQ(f.Xs(), (std::vector<double>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(f.table.table.size(), 6u);
  EXPECT_TRUE(f.windows.empty());
}

// The tokens a stopped run leaves are those of the x it stopped at, whether the x values
// before it were replayed or solved by the cycles.
TEST(RunGraph, StopAtTheReminderLeavesTheXItStoppedAtInTheTokens) {
  for (const bool replay : {true, false}) {
    GraphRunFixture f;
    f.replay_on = replay;
    f.host.calc_ms = 4000;
    f.host.wait_ms = 1000;
    f.host.answers = {true, false};
    EXPECT_FALSE(f.Run("x*2+x"));
    EXPECT_EQ(f.Xs().size(), 6u);
    EXPECT_EQ(f.engine->working.Joined(), "7*2+7") << (replay ? "replay on" : "replay off");
  }
}

// A run faster than the clock's tick reads it seldom, yet the reminder comes within a few dozen
// x values once 10 seconds have passed.
TEST(RunGraph, AFastRunReadsTheClockSeldomAndStillReminds) {
  GraphRunFixture f;
  f.graph.stop = "5000";
  f.host.jump_at = 1001;  // after the 1000th point
  f.host.jump_ms = 10000;
  f.host.answers = {false};
  EXPECT_FALSE(f.Run("x*2"));
  EXPECT_EQ(f.output.answer, "Operation was canceled");
  EXPECT_EQ(f.host.reminders, 1);
  EXPECT_GE(f.points, 1000u);
  EXPECT_LE(f.points, 1064u);
  EXPECT_LT(f.clock.reads, 100);
}

TEST(RunGraph, EveryXSlotGetsTheSameText) {
  GraphRunFixture f;
  f.graph.start = "0,5";
  f.graph.stop = "2";
  f.graph.inc = "0,5";
  ASSERT_TRUE(f.Run("x*10+x"));
  EXPECT_EQ(f.Ys(), (std::vector<double>{5.5, 11, 16.5, 22}));
  EXPECT_EQ(f.table.table.front(), "x: 0,5 <=> f(x): = 5,5");
  EXPECT_EQ(f.window.formula, "f(x) = x*10+x , xE[0,5;2]");
}

TEST(RunGraph, AccumulatedXIsWrittenInTheGeneralForm) {
  GraphRunFixture f;
  f.graph.start = "0";
  f.graph.stop = "0,3";
  f.graph.inc = "0,1";
  ASSERT_TRUE(f.Run("x"));
  ASSERT_GE(f.table.table.size(), 4u);
  EXPECT_EQ(f.table.table[3], "x: 0,3 <=> f(x): = 0,3");
}

TEST(RunGraph, FormulaShowsTheRangeInTheGeneralForm) {
  GraphRunFixture f;
  f.graph.start = "1,50";
  f.graph.stop = "4";
  ASSERT_TRUE(f.Run("sin[x]"));
  EXPECT_EQ(f.window.formula, "f(x) = sin[x] , xE[1,5;4]");
}

TEST(RunGraph, WithoutTscheckOnlyTheSumAndAreaAreKept) {
  GraphRunFixture f;
  f.general.tscheck = false;
  ASSERT_TRUE(f.Run("x-5"));
  EXPECT_TRUE(f.table.table.empty());
  EXPECT_TRUE(f.table.zero.empty());
  EXPECT_EQ(f.table.count, "");
  EXPECT_EQ(f.table.sum, "5");
  EXPECT_EQ(f.table.area, "25");
  EXPECT_FALSE(f.window.table_enabled);
}

TEST(RunGraph, AFaultInsideAFormulaEndsTheRunWithThePointsSoFar) {
  GraphRunFixture f;
  EXPECT_FALSE(f.Run("rec[x-3]"));
  EXPECT_TRUE(f.fault.has_value());
  EXPECT_EQ(f.points, 2u);
  EXPECT_TRUE(f.windows.empty());
  EXPECT_EQ(f.window.formula, "");
}

// The run writes the sum and area texts once: they must show the points so far however the run
// ends, also to a window that looks while the run waits for the user or once it has returned.
class SumWatchingHost : public RecordingHost {
 public:
  SumWatchingHost(FakeClock& clock, const ValueTable& table)
      : RecordingHost(clock), table_(table) {}
  bool ConfirmLongRun() override {
    seen.push_back("asked " + table_.sum + " " + table_.area);
    return RecordingHost::ConfirmLongRun();
  }
  std::vector<std::string> seen;

 private:
  const ValueTable& table_;
};

struct SumEndRow {
  const char* name;
  const char* expression;
  uint32_t calc_ms;  // 4000 brings a reminder after the third x
  std::deque<bool> answers;
  bool faults;  // a fault inside a function's formula ends the run
  const char* sum;
  const char* area;
  std::vector<std::string> seen;
};

class RunGraphEndSums : public testing::TestWithParam<SumEndRow> {};

TEST_P(RunGraphEndSums, LeaveTheSumAndAreaOfThePointsSoFar) {
  const SumEndRow& row = GetParam();
  GraphRunFixture f;
  f.table.sum = "old";
  SumWatchingHost host(f.clock, f.table);
  host.calc_ms = row.calc_ms;
  host.answers = row.answers;
  if (f.Run(row.expression, host)) host.seen.push_back("shown " + f.table.sum + " " + f.table.area);
  EXPECT_EQ(f.fault.has_value(), row.faults);
  EXPECT_EQ(f.table.sum, row.sum);
  EXPECT_EQ(f.table.area, row.area);
  EXPECT_EQ(host.seen, row.seen);
}

const SumEndRow kEndSumRows[] = {
    {"Completed", "x-5", 0, {}, false, "5", "25", {"shown 5 25"}},
    {"ContinuedAtAReminder",
     "x-5",
     4000,
     {true},
     false,
     "5",
     "25",
     {"asked -9 9", "asked -9 11", "asked 0 20", "shown 5 25"}},
    {"StoppedAtAReminder", "x-5", 4000, {false}, false, "-9", "9", {"asked -9 9"}},
    {"ASolveFailsAtTheFifthX",
     "1/(x-5)",
     0,
     {},
     false,
     "-2,08333333333333",
     "2,08333333333333",
     {}},
    {"AFaultEndsTheRun", "rec[x-3]", 0, {}, true, "-1,5", "1,5", {}},
};

INSTANTIATE_TEST_SUITE_P(Rows, RunGraphEndSums, testing::ValuesIn(kEndSumRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunGraph, ARunWithoutPointsKeepsTheSumAndAreaOfThePreviousOne) {
  GraphRunFixture f;
  ASSERT_TRUE(f.Run("x"));
  f.graph.start = "11";
  EXPECT_FALSE(f.Run("x"));
  EXPECT_EQ(f.table.sum, "55");
  EXPECT_EQ(f.table.area, "55");
}

// An empty x range is reported once the chart is configured and cleared: a Scales or Visuals
// refusal comes first and keeps the old graph; otherwise the old points are gone.
TEST(RunGraph, AnEmptyRangeIsReportedAfterTheChartIsConfiguredAndCleared) {
  GraphRunFixture f;
  ASSERT_TRUE(f.Run("x"));
  f.graph.start = "11";
  f.graph.xautocheck = false;
  f.graph.xmin = "1,5";
  EXPECT_FALSE(f.Run("x"));
  EXPECT_EQ(f.output.answer, "One or more errors occurred in (Tools/Graph options/Scales)");
  EXPECT_EQ(f.chart.line().PointCount(), 10u);
  EXPECT_EQ(f.table.table.size(), 10u);

  f.graph.xmin = "0";
  f.graph.dcheck = true;
  f.graph.percent = "0";
  EXPECT_FALSE(f.Run("x"));
  EXPECT_EQ(f.output.answer, "One or more errors occurred in (Tools/Graph options/Visuals)");
  EXPECT_EQ(f.chart.line().PointCount(), 10u);

  f.graph.dcheck = false;
  f.chart.Zoom(ZoomRect{1, 2, 1, 2});
  EXPECT_FALSE(f.Run("x"));
  EXPECT_EQ(f.output.answer, kEmptyRange);
  EXPECT_EQ(f.chart.line().PointCount(), 0u);
  EXPECT_TRUE(f.table.table.empty());
  EXPECT_FALSE(f.chart.zoom().has_value());
  EXPECT_EQ(f.host.gauge_maximum, 10);  // the gauge was not touched
}

// Every x of [start; stop] that the accumulated x reaches is calculated, allowing for the
// rounding of the additions, and none beyond stop.
struct RangeRow {
  const char* name;
  const char* start;
  const char* stop;
  const char* inc;
  const char* expression;
  size_t points;
  std::vector<std::string> first_rows;  // the table's first rows
  std::string last_row;                 // and its last
  double last_x;
};

class RunGraphRange : public testing::TestWithParam<RangeRow> {};

TEST_P(RunGraphRange, CalculatesEveryXUpToStop) {
  const RangeRow& row = GetParam();
  GraphRunFixture f;
  f.graph.start = row.start;
  f.graph.stop = row.stop;
  f.graph.inc = row.inc;
  ASSERT_TRUE(f.Run(row.expression)) << f.output.answer;
  EXPECT_EQ(f.points, row.points);
  ASSERT_EQ(f.table.table.size(), row.points);
  for (size_t i = 0; i < row.first_rows.size(); ++i) EXPECT_EQ(f.table.table[i], row.first_rows[i]);
  EXPECT_EQ(f.table.table.back(), row.last_row);
  EXPECT_TRUE(f.output.answer.starts_with(std::to_string(row.points) + " calculation(s) done in "));
  EXPECT_EQ(f.Xs().back(), row.last_x);  // the chart ends there too
}

const RangeRow kRangeRows[] = {
    {"DefaultsEndAtStop",
     "1",
     "10",
     "1",
     "x",
     10,
     {"x: 1 <=> f(x): = 1"},
     "x: 10 <=> f(x): = 10",
     10},
    {"HundredthsReachTwoDespiteRounding",
     "0",
     "2",
     "0,01",
     "sqrt[2-x]",
     201,
     {"x: 0 <=> f(x): = 1,4142135623731", "x: 0,01 <=> f(x): = 1,41067359796659"},
     "x: 2 <=> f(x): = 0",
     2},
    {"TenthsReachThreeTenths",
     "0",
     "0,3",
     "0,1",
     "x",
     4,
     {"x: 0 <=> f(x): = 0", "x: 0,1 <=> f(x): = 0,1", "x: 0,2 <=> f(x): = 0,2"},
     "x: 0,3 <=> f(x): = 0,3",
     0.3},
    {"NoHalfStepBeyondStop",
     "1,5",
     "10",
     "1",
     "x",
     9,
     {"x: 1,5 <=> f(x): = 1,5"},
     "x: 9,5 <=> f(x): = 9,5",
     9.5},
    {"NoStepBeyondStop",
     "0",
     "0,9",
     "0,5",
     "x",
     2,
     {"x: 0 <=> f(x): = 0"},
     "x: 0,5 <=> f(x): = 0,5",
     0.5},
    {"StartEqualsStop", "5", "5", "1", "x", 1, {}, "x: 5 <=> f(x): = 5", 5},
    {"DownFromNegativeThroughZero",
     "-1",
     "1",
     "0,25",
     "x",
     9,
     {"x: -1 <=> f(x): = -1"},
     "x: 1 <=> f(x): = 1",
     1},
};

INSTANTIATE_TEST_SUITE_P(Rows, RunGraphRange, testing::ValuesIn(kRangeRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The run with worker threads against the same run without: every point, row, list, count, the
// sum and area, the answer, the tokens and counters it leaves and what the host saw, however
// the run ends.
struct ThreadedRow {
  const char* name;
  const char* expression;
  std::function<void(GraphRunFixture&)> setup;
};

std::string Bits(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", value);
  return text;
}

std::vector<std::string> Outcome(GraphRunFixture& f, bool completed) {
  std::vector<std::string> facts = {
      "completed " + std::to_string(completed),
      "answer " + f.output.answer,
      "points " + std::to_string(f.points),
      "fault " + f.fault.value_or("none"),
      "window " + f.window.formula + " " + std::to_string(f.window.table_enabled),
      "ans " + Bits(f.engine->ans),
      "tokens " + f.engine->working.Joined(),
      "counters " + std::to_string(f.engine->group_start) + " " +
          std::to_string(f.engine->group_changed) + " " +
          std::to_string(f.engine->last_cycle_count) + " " + std::to_string(f.engine->step_count),
      "next draw " + std::to_string(f.engine->random.rand.Draw()),
      "reminders " + std::to_string(f.host.reminders),
      "sum " + f.table.sum + " area " + f.table.area + " count " + f.table.count,
      "extremes " + f.table.maxvalue + " " + f.table.minvalue,
      "counts " + f.table.tcount + " " + f.table.maxcount + " " + f.table.bcount + " " +
          f.table.mincount + " " + f.table.zcount,
      "trackers " + Bits(f.table.prev_y) + " " + Bits(f.table.max_y) + " " + Bits(f.table.min_y) +
          " " + std::to_string(f.table.trend_state) + " " + std::to_string(f.table.sign_state),
  };
  char point[96];
  for (const ChartPoint& p : f.chart.line().points()) {
    std::snprintf(point, sizeof point, "point %a %a", p.x, p.y);
    facts.emplace_back(point);
  }
  for (const RowList* list :
       {&f.table.table, &f.table.top, &f.table.max, &f.table.bottom, &f.table.min, &f.table.zero}) {
    list->ForEachRow([&](const std::string& row) { facts.push_back("row " + row); });
    facts.emplace_back("end of list");
  }
  for (const int position : f.host.positions) facts.push_back("gauge " + std::to_string(position));
  return facts;
}

// The first fact where two outcomes differ, or an empty text.
std::string FirstDifference(const std::vector<std::string>& expected,
                            const std::vector<std::string>& actual) {
  for (size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) {
    if (expected[i] != actual[i]) return "'" + actual[i] + "' instead of '" + expected[i] + "'";
  }
  if (expected.size() != actual.size()) {
    return std::to_string(actual.size()) + " facts instead of " + std::to_string(expected.size());
  }
  return "";
}

class ThreadedRun : public testing::TestWithParam<ThreadedRow> {};

TEST_P(ThreadedRun, LeavesWhatTheRunWithoutThreadsLeaves) {
  const ThreadedRow& row = GetParam();
  GraphRunFixture alone;
  row.setup(alone);
  const bool completed = alone.Run(row.expression);
  const std::vector<std::string> expected = Outcome(alone, completed);
  ASSERT_GT(alone.points, 2u) << "the row must reach the workers";

  // One worker, several, more than the cores; chunks of one x, a few, more than the run; the
  // run's thread handing its copy to a thread of its own after the first chunk it solves.
  using std::chrono::milliseconds;
  const PointThreads plans[] = {
      {1, 4}, {2, 1}, {3, 7}, {2, 5000}, {1, 3, milliseconds(0)}, {2, 1, milliseconds(0)}};
  for (const PointThreads& plan : plans) {
    GraphRunFixture threaded;
    row.setup(threaded);
    threaded.threads = plan;
    const bool threaded_completed = threaded.Run(row.expression);
    EXPECT_EQ(FirstDifference(expected, Outcome(threaded, threaded_completed)), "")
        << plan.threads << " threads, chunks of " << plan.chunk << ", help limit "
        << plan.help_limit.count() << " ms";
  }
}

void Range(GraphRunFixture& f, const char* start, const char* stop, const char* inc) {
  f.graph.start = start;
  f.graph.stop = stop;
  f.graph.inc = inc;
}

const ThreadedRow kThreadedRows[] = {
    {"Completed", "sin[x]*x^2+ln[x]", [](GraphRunFixture& f) { Range(f, "1", "300", "1"); }},
    {"CompletedWithoutTable", "sin[x]*x^2+ln[x]",
     [](GraphRunFixture& f) {
       Range(f, "1", "300", "1");
       f.general.tscheck = false;
     }},
    {"WithoutReplay", "sin[x]*x^2+ln[x]",
     [](GraphRunFixture& f) {
       Range(f, "1", "300", "1");
       f.replay_on = false;
     }},
    // Accumulated x values off the decimal ones; sign changes, zeros, tops and bottoms.
    {"NonDecimalStepThroughZero", "x^3-x", [](GraphRunFixture& f) { Range(f, "-2", "2", "0,07"); }},
    {"MaskedFlatTopsAndBottoms", "sin[x/5]",
     [](GraphRunFixture& f) {
       Range(f, "1", "300", "1");
       f.mask.mask = "0.#";
     }},
    // Results next to a 15-digit tie, computed again exactly.
    {"NearTies", "sinh[x/1000]", [](GraphRunFixture& f) { Range(f, "1", "400", "1"); }},
    {"SolveFailsPartWay", "1/(x-150)", [](GraphRunFixture& f) { Range(f, "1", "300", "1"); }},
    {"FaultPartWay", "rec[x-150]", [](GraphRunFixture& f) { Range(f, "1", "300", "1"); }},
    {"LeavesTheChartPartWay", "10^(x*3)", [](GraphRunFixture& f) { Range(f, "1", "300", "1"); }},
    // 100 ms per x: a reminder every 100 x values.
    {"StoppedAtTheSecondReminder", "x*x",
     [](GraphRunFixture& f) {
       Range(f, "1", "300", "1");
       f.host.calc_ms = 100;
       f.host.answers = {true, false};
     }},
    {"ContinuedAtEveryReminder", "x*x",
     [](GraphRunFixture& f) {
       Range(f, "1", "300", "1");
       f.host.calc_ms = 100;
       f.host.wait_ms = 5000;
     }},
    // The generators' sequence runs on through the x values in order.
    {"DrawsRandomNumbers", "x+rand[10]", [](GraphRunFixture& f) { Range(f, "1", "300", "1"); }},
};

INSTANTIATE_TEST_SUITE_P(Rows, ThreadedRun, testing::ValuesIn(kThreadedRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex
