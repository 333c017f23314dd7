#include "graph/graph_run.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <optional>
#include <string>

#include "common/format_pattern.h"
#include "common/messages.h"
#include "common/number_text.h"
#include "engine/graph_replay.h"
#include "graph/graph_options.h"
#include "graph/graph_range.h"
#include "graph/parallel_points.h"
#include "graph/run_budget.h"
#include "graph/x_steps.h"

namespace quorvex {
namespace {

// Storage for the expected points is taken at once (no copying as they grow), but not for
// counts only a stop can end.
constexpr long double kMaxReserved = 1 << 24;

// When the reminder is due, reading the clock only as often as it can have moved: after a read
// that found it where the previous one did, the next read waits twice as many x values (up to
// kMaxStride); one that found it more than 1 ms on halves the wait. A clock that moves at every
// read or by 1 ms per x is read for every x, as are slow solves.
class ReminderCheck {
 public:
  ReminderCheck(Clock& clock, uint32_t reminder_tick, uint32_t interval)
      : clock_(clock),
        reminder_tick_(reminder_tick),
        last_read_(reminder_tick),
        interval_(interval) {}

  bool Due() {
    if (--until_read_ > 0) return false;
    const uint32_t now = clock_.TickCount();
    const uint32_t moved = now - last_read_;
    last_read_ = now;
    if (first_read_) {
      first_read_ = false;  // no x was solved since the run began: the clock tells nothing
    } else if (moved == 0) {
      stride_ = std::min(stride_ * 2, kMaxStride);
    } else if (moved > 1) {
      stride_ = std::max(stride_ / 2, 1);
    }
    until_read_ = stride_;
    return static_cast<uint32_t>(now - reminder_tick_) >= interval_;
  }

  // The user answered Continue at tick.
  void Restart(uint32_t tick) {
    reminder_tick_ = tick;
    last_read_ = tick;
  }

 private:
  static constexpr int kMaxStride = 64;
  Clock& clock_;
  uint32_t reminder_tick_;
  uint32_t last_read_;
  uint32_t interval_;
  int stride_ = 1;
  int until_read_ = 1;
  bool first_read_ = true;
};

// The refusal of a run that would keep more than its budget, or none.
std::optional<std::string> BudgetRefusal(const GraphRunContext& run, const GraphRange& range) {
  const RunKeeping keeping{run.chart.line().keeps_points(),
                           run.general.tscheck && run.table.row_sink == nullptr};
  const auto points = static_cast<uint64_t>(range.count);
  if (RunBytes(points, keeping) <= run.memory_budget) return std::nullopt;
  return MessageText(
      MessageKind::kGraphRunTooLarge,
      {std::to_string(points), std::to_string(MostPoints(run.memory_budget, keeping))});
}

// Without workers, the run keeps its host alive after this many x values.
constexpr int kAliveStride = 16;

// RunGraph without the final write of the sum and area texts.
bool RunPoints(const GraphRunContext& run, std::string_view expression, GraphRunResult& result) {
  std::string& answer = run.answer;
  size_t& points = result.points;
  auto fail = [&](std::string_view message) {
    answer.assign(message);
    return false;
  };

  const uint32_t start_tick = run.clock.TickCount();
  ReminderCheck reminder(run.clock, run.clock.TickCount(), run.host.ReminderInterval());
  long double paused_ms = 0;  // waiting for the user is no calculation time

  const std::optional<GraphRange> parsed =
      ParseGraphRange(run.graph.start, run.graph.stop, run.graph.inc);
  if (!parsed) return fail(MessageTemplate(MessageKind::kGraphCalculations));
  const GraphRange& range = *parsed;
  if (!ApplyGraphOptions(run.graph, run.chart, answer)) return false;

  run.table.Clear();
  run.chart.ClearSeries();
  run.chart.UndoZoom();
  // Reported once the chart is configured and emptied, like the refusals before it.
  if (const std::optional<MessageKind> refusal = RangeSizeRefusal(range)) {
    return fail(MessageTemplate(*refusal));
  }
  if (std::optional<std::string> refusal = BudgetRefusal(run, range)) return fail(*refusal);
  const auto reserved = static_cast<size_t>(std::min(range.count + 1, kMaxReserved));
  run.chart.line().Reserve(reserved);
  if (run.general.tscheck) run.table.StartRows(run.mask, range.inc, reserved);

  run.host.SetGaugeMaximum(static_cast<int>(range.count));
  run.host.ShowGauge();

  const ChartSeries& series = run.chart.line();
  const bool tscheck = run.general.tscheck;
  GraphReplay& replay = run.replay;
  Token x_token;
  // The replay may still have to write the last x into the tokens: it does so before x_token
  // goes, however the loop ends.
  struct SettleAtEnd {
    GraphReplay& replay;
    ~SettleAtEnd() { replay.Settle(); }
  } settle{replay};
  // Once the first x has been solved here (the replay records it), workers solve the x values
  // after it, unless the formula draws random numbers, whose sequence needs one state in order.
  const bool threaded = run.threads.threads > 0 &&
                        range.count > static_cast<long double>(run.threads.chunk + 1) &&
                        !replay.DrawsRandom();
  std::optional<ParallelPoints> workers;
  int until_alive = kAliveStride;
  XSteps steps(range);
  while (steps.Within()) {
    const long double x = steps.x();
    x_token.SetNumber(x);  // spelled only if a message or step line needs the text
    replay.WriteX(x_token);

    if (reminder.Due()) {
      run.table.WriteSumAndArea();  // the user may look while asked
      const uint32_t pause_start = run.clock.TickCount();
      if (!run.host.ConfirmLongRun()) return fail(MessageTemplate(MessageKind::kCanceled));
      reminder.Restart(run.clock.TickCount());
      paused_ms += static_cast<uint32_t>(run.clock.TickCount() - pause_start);
    }

    if (const SolvedX* solved = workers ? workers->Next(run.host) : nullptr) {
      replay.TakeSolved(*solved);
    } else {
      if (!replay.Solve()) return false;
      if (!FitsChart(x) || !FitsChart(replay.Value())) {
        // The run ends with the tokens the cycles leave.
        if (!replay.ReduceTokens()) return false;
        return fail(MessageText(MessageKind::kPointOutOfRange,
                                {FormatGeneral(x), FormatGeneral(replay.Value())}));
      }
      if (--until_alive == 0) {
        until_alive = kAliveStride;
        run.host.KeepAlive();
      }
    }
    const long double y = replay.Value();

    run.table.AccumulateSumAndArea(y, series.PointCount());
    run.chart.AddPoint(static_cast<double>(x), static_cast<double>(y));
    ++points;
    if (tscheck) run.table.AddTableRow(x, y, series.PointCount(), run.mask);
    replay.Restore();
    const size_t position = series.PointCount() + 1;
    run.host.SetGaugePosition(position > static_cast<size_t>(std::numeric_limits<int>::max())
                                  ? std::numeric_limits<int>::max()
                                  : static_cast<int>(position));

    if (!steps.Advance()) return fail(MessageTemplate(MessageKind::kIncrementTooSmall));
    if (threaded && !workers) workers.emplace(replay, steps, run.threads);
  }
  run.table.WriteSumAndArea();

  GraphWindowState& window = result.window.emplace();
  window.formula = "f(x) = " + std::string(expression) + " , xE[" + FormatGeneral(range.start) +
                   ";" + FormatGeneral(range.stop) + "]";
  if (tscheck) run.table.FinishTableStats(series);
  window.table_enabled = tscheck;

  const long double elapsed = static_cast<uint32_t>(run.clock.TickCount() - start_tick) - paused_ms;
  const size_t n = series.PointCount();
  if (n == 0) return fail(MessageTemplate(MessageKind::kEmptyRange));
  const std::string per = FormatPattern("0.##", elapsed / static_cast<long double>(n));
  answer = MessageText(MessageKind::kGraphTiming, {std::to_string(n), FormatGeneral(elapsed), per});
  return true;
}

}  // namespace

GraphRunResult RunGraph(const GraphRunContext& run, std::string_view expression) {
  GraphRunResult result;
  // The sum and area texts are written once, however the run ends.
  try {
    result.completed = RunPoints(run, expression, result);
  } catch (const std::bad_alloc&) {
    // A limit the user set, or memory others took: the points so far stay.
    run.answer = MessageText(MessageKind::kGraphOutOfMemory, {std::to_string(result.points)});
  } catch (const std::exception& fault) {
    result.fault = fault.what();
  } catch (...) {
    run.table.WriteSumAndArea();
    throw;
  }
  run.table.WriteSumAndArea();
  return result;
}

}  // namespace quorvex
