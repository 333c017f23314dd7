#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/folder_lock.h"
#include "app/seams.h"
#include "common/messages.h"
#include "engine/engine_state.h"
#include "engine/solver.h"
#include "graph/chart_model.h"
#include "graph/graph_run.h"
#include "graph/value_table.h"
#include "settings/data_files.h"
#include "settings/general_settings.h"
#include "settings/graph_settings.h"
#include "settings/mask_settings.h"
#include "settings/other_settings.h"
#include "settings/variable_store.h"

namespace quorvex {

// What one solve did, for the windows to show and the command line to print.
struct SolveOutcome {
  std::string answer;                // the text of the answer box
  std::vector<std::string> steps;    // the solution lines
  std::optional<std::string> bits;   // status panel 0, when an answer was formatted
  std::optional<std::string> fault;  // an untrapped fault's text, for the general error report
  bool succeeded = false;
  bool graph_run = false;  // the expression held x
  // For a graph run: the points it put into the series (kept after a stop or a failure), and
  // the graph window's formula line once it completed.
  size_t graph_points = 0;
  std::optional<std::string> graph_formula;
  // The message in answer read back as its kind and values, when the solve failed or its
  // answer could not be formatted (a refused base conversion), so that a front end can word it
  // for its own controls.
  std::optional<MessageMatch> failure;

  // A completed graph run: the window program opens the graph window over what the run left
  // (Calculator::chart, table and graph_window) while the answer box shows the timing message.
  bool GraphWindowDue() const { return graph_formula.has_value(); }
};

// What a command on a data file did. On a failure message says what to show: the error of a
// failed write, for the general error report; the message of a file that could not be read,
// shown with "Quorvex will now be closed" before the program ends.
struct FileOutcome {
  enum Kind { kDone, kWriteFailed, kUnreadable };
  Kind kind = kDone;
  Message message{MessageKind::kCouldNotWrite, {}};  // what to show when not done
  std::optional<Message> notice;  // after a done read that left lines out: what and why

  static FileOutcome WriteFailed(std::string text) {
    return {kWriteFailed, {MessageKind::kCouldNotWrite, std::move(text)}, std::nullopt};
  }
  static FileOutcome Unreadable(Message message) {
    return {kUnreadable, std::move(message), std::nullopt};
  }

  bool done() const { return kind == kDone; }
};

// The status bar texts of panels 1, 2 and 3 as the start-up sequence and the dialogs set them.
struct StatusTexts {
  std::string number_system;  // "Decimal", "Decimal (sci)"
  std::string mask;           // prefix + mask + suffix
  std::string x_range;        // "xE[1;10]"
};

// Whether the run may write the expression log. The window program does, and so it is the one
// writer of its folder (FolderLock); a script's calculations must leave every data file as it
// was, and may run beside a window.
enum class LogWriting { kOn, kOff };

// The one object that owns the long-lived state of a run: the engine's state (ans, the token
// lists, the counters, the random generators), the settings records and the variable store,
// and what the last graph run left. Every command of the windows and the command line is one
// call that returns what it did; the records and their files change only through it.
class Calculator {
 public:
  explicit Calculator(std::filesystem::path working_dir, LogWriting log = LogWriting::kOn);

  // Loads every data file in the start-up order (general, graph, mask, variables, first-run
  // flag) and computes the status texts. Each file that cannot be read reports its two
  // messages and the sequence goes on; false means the program must end. A writing run first
  // takes its folder's lock: when another window holds it, that is reported with two messages
  // and false, before anything is read; so is a bin/ that cannot be opened for reading or
  // locked, as the window would then run unguarded and untidied.
  bool StartUp(Notifier& notifier);
  // Takes the folder's lock ahead of StartUp (which then keeps it), so that a window's start
  // knows at once whether it is the folder's one window or must hand over to it.
  FolderLock::Result LockFolder();

  StatusTexts Status() const;

  // Solves item selected of the expression list; with logcheck on the whole list is logged
  // first. An expression with x becomes a graph run (the clock and the graph host see it while
  // it calculates); it returns when the run ends, before any graph window is shown.
  SolveOutcome Solve(std::span<const std::string> expression_list, size_t selected);
  SolveOutcome Solve(std::string_view expression);

  // The answer paste: a text that reads as a number becomes ans and is shown as an answer
  // (steps emptied); any other text gives its message and leaves ans as it was.
  SolveOutcome PasteAnswer(std::string_view text);

  long double ans() const { return engine_.ans; }
  const DataDir& data_dir() const { return dir_; }
  // The settings records, equal to their files outside a dialog's OK. The window program
  // changes them only through the Save and Reload calls below.
  const GeneralSettings& general() const { return general_; }
  const MaskSettings& mask() const { return mask_; }
  const GraphSettings& graph() const { return graph_; }
  const OtherSettings& other() const { return other_; }
  const VariableStore& variables() const { return variables_; }

  // Replaces a record in memory only, leaving its file as it is: for runs that choose settings
  // for themselves (the command line's options, tests, benchmarks). A later Reload brings the
  // file's record back.
  void UseForThisSession(const GeneralSettings& settings) { general_ = settings; }
  void UseForThisSession(const MaskSettings& settings) { mask_ = settings; }
  void UseForThisSession(const GraphSettings& settings) { graph_ = settings; }
  void UseForThisSession(const VariableStore& variables) { variables_ = variables; }
  // The engine's tokens and counters as the last solve left them, read-only.
  const EngineState& engine() const { return engine_; }

  // OK of a settings dialog: writes the edited record to its file and, once written, makes it
  // the record. A failed write leaves file and record as they were (kWriteFailed).
  FileOutcome SaveGeneral(const GeneralSettings& edited);
  FileOutcome SaveMask(const MaskSettings& edited);
  FileOutcome SaveGraph(const GraphSettings& edited);
  // The caller has validated the declarations (ValidateDeclarations).
  FileOutcome SaveVariables(const VariableStore& edited);

  // The close of a settings dialog: the record is read back from its file, so edits that were
  // not saved go. kUnreadable when the file cannot be read.
  FileOutcome ReloadGeneral();
  FileOutcome ReloadMask();
  FileOutcome ReloadGraph();
  FileOutcome ReloadVariables();

  // The expression log. Insert log: only an empty list receives its lines (see
  // InsertExpressionLog). The options dialog's viewer: every line, and its Clear button, which
  // empties the log and reads the viewer back (kWriteFailed leaves the viewer as it was).
  FileOutcome InsertLog(std::vector<std::string>& items) const;
  FileOutcome ReadLog(std::vector<std::string>& viewer) const;
  FileOutcome ClearLog(std::vector<std::string>& viewer) const;

  // The window's close: the welcome window is not shown again.
  FileOutcome SaveFirstRunDone() const;

  // The graph run's seams, owned by the caller and kept until replaced; nullptr restores the
  // defaults, a steady clock and a host without windows that never stops for a reminder.
  void SetClock(Clock* clock) { clock_ = clock ? clock : &steady_clock_; }
  void SetGraphHost(GraphHost* host) { host_ = host ? host : &headless_host_; }

  // The physical memory a graph run's budget is half of (see RunBudget); tests set a small one.
  void SetPhysicalMemory(uint64_t bytes) { physical_memory_ = bytes; }
  // A run for no window: the chart only counts its points, and with a sink the table rows go to
  // it as they are calculated instead of being kept.
  void SetChartKeepsPoints(bool on) { chart_.line().KeepPoints(on); }
  void SetRowSink(RowSink* sink) { table_.row_sink = sink; }

  // Later x values of a graph run replay the reductions of the first; off, every x runs the
  // reduction cycles. The outcome is the same either way, only the speed differs.
  void SetGraphReplay(bool on) { graph_replay_ = on; }

  // The threads that solve a graph run's x values: by default one per core. The points are the
  // same with any number; threads 0 solves every x on the calling thread.
  void SetGraphThreads(const PointThreads& threads) { graph_threads_ = threads; }

  // What the last graph run left for the windows to show: the chart (series, axes, colours,
  // zoom), the value table and statistics window's boxes, and the graph window's formula line
  // and table button. The graph window may zoom the chart.
  ChartModel& chart() { return chart_; }
  const ChartModel& chart() const { return chart_; }
  const ValueTable& table() const { return table_; }
  const GraphWindowState& graph_window() const { return graph_window_; }

 private:
  // Clears what stopped saves left in bin/: temporaries of dead processes, an unfinished save
  // of the variable pair.
  void TidyDataFiles();
  // The graph run of a solve that found x in the expression.
  void RunGraphOf(Solver& solver, std::string_view expression, SolveDisplay& output,
                  SolveOutcome& outcome);

  DataDir dir_;
  LogWriting log_;
  FolderLock lock_;
  GeneralSettings general_;
  MaskSettings mask_;
  GraphSettings graph_;
  OtherSettings other_;
  VariableStore variables_;
  // The files hold more than the store read: saving them back would lose the rest.
  bool variables_capped_ = false;
  EngineState engine_;
  ChartModel chart_;
  ValueTable table_;
  GraphWindowState graph_window_;
  SteadyClock steady_clock_;
  HeadlessGraphHost headless_host_;
  Clock* clock_ = &steady_clock_;
  GraphHost* host_ = &headless_host_;
  bool graph_replay_ = true;
  uint64_t physical_memory_ = PhysicalMemoryBytes();
  PointThreads graph_threads_ = PointThreads::EveryCore();
};

}  // namespace quorvex
