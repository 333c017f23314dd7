/*
 * Implements Calculator's commands. Start-up takes the folder lock for a writing run, tidies stale
 * saves and loads each data file, reporting every failure and going on. Solve logs the list, asks
 * the Solver what the expression became and, for a graph run, hands RunGraph a context built from
 * the records, chart, table and seams. Saves write the file first and only then replace the
 * record; reloads read straight into the record. Caught exceptions from solves and file writes
 * come back as SolveOutcome or FileOutcome values.
 */
#include "app/calculator.h"

#include <new>

#include "common/checked_float.h"
#include "common/line_file.h"
#include "common/messages.h"
#include "common/number_text.h"
#include "engine/answer_format.h"
#include "engine/graph_replay.h"
#include "engine/solver.h"
#include "engine/token_list.h"
#include "graph/graph_run.h"
#include "graph/run_budget.h"
#include "settings/expression_log.h"

namespace quorvex {

namespace {

// The two values are the store's variable cap and the longest log line, as decimal text.
Message VariablesCappedMessage() {
  return MakeMessage(MessageKind::kVariablesCapped,
                     {std::to_string(kMaxVariables), std::to_string(kMaxLogLineLength)});
}

}  // namespace

// A log line the list takes must be one a solve takes.
static_assert(kMaxLogLineLength == kMaxExpressionLength);

Calculator::Calculator(std::filesystem::path working_dir, LogWriting log)
    : dir_(std::move(working_dir)), log_(log) {}

// report goes on after a failed load, so every unreadable file is named, but any failure makes the
// result false; the two lock refusals return at once, before any file is read.
bool Calculator::StartUp(Notifier& notifier) {
  bool usable = true;
  auto report = [&](bool loaded, const Message& message) {
    if (loaded) return;
    notifier.ShowMessage(message);
    notifier.ShowMessage(MakeMessage(MessageKind::kWillBeClosed));
    usable = false;
  };
  // A run that never writes takes no lock and tidies nothing, so it may share a folder held by a
  // window.
  if (log_ == LogWriting::kOn) {
    switch (LockFolder()) {
      case FolderLock::Result::kTaken:
        report(false, MakeMessage(MessageKind::kFolderInUse));
        return false;
      case FolderLock::Result::kUnlockable:
        report(false, MakeMessage(MessageKind::kFolderNotLockable));
        return false;
      case FolderLock::Result::kHeld:
        TidyDataFiles();
        break;
      case FolderLock::Result::kNoFolder:
        // Every data file then fails to open and says so; there is nothing to tidy.
        break;
    }
  }
  report(LoadGeneralSettings(dir_.File(kGeneralFile), general_), CouldNotOpenMessage(kGeneralFile));
  report(LoadGraphSettings(dir_.File(kGraphFile), graph_), CouldNotOpenMessage(kGraphFile));
  report(LoadMaskSettings(dir_.File(kMaskFile), mask_), CouldNotOpenMessage(kMaskFile));
  // The store load also sets variables_capped_, whose notice is shown on its own and does not make
  // the run unusable.
  report(LoadVariableStore(dir_, variables_, &variables_capped_),
         MakeMessage(MessageKind::kVariableFilesMissing));
  if (variables_capped_) notifier.ShowMessage(VariablesCappedMessage());
  report(LoadOtherSettings(dir_.File(kOtherFile), other_), CouldNotOpenMessage(kOtherFile));
  return usable;
}

// Once held, later calls return kHeld, so a StartUp after an early LockFolder goes on with the
// same lock.
FolderLock::Result Calculator::LockFolder() { return lock_.Acquire(dir_.File("bin")); }

void Calculator::TidyDataFiles() {
  // Only the folder's one writer may take another save's leftovers for stale.
  for (const std::string_view file : {kGeneralFile, kOtherFile, kMaskFile, kGraphFile,
                                      kDeclarationsFile, kAssignmentsFile, kLogFile}) {
    RemoveStaleTemporaries(dir_.File(file));
  }
  SettleVariableStore(dir_);
}

StatusTexts Calculator::Status() const {
  return {NumberSystemStatusText(general_), MaskStatusText(mask_), XRangeStatusText(graph_)};
}

// Steps are never set here, so they stay empty; an unparsable text leaves ans untouched and
// succeeded false.
SolveOutcome Calculator::PasteAnswer(std::string_view text) {
  SolveOutcome outcome;
  const std::optional<long double> value = ParseNumber(text);
  if (!value) {
    outcome.answer = MessageText(MessageKind::kCouldNotPaste, {text});
    return outcome;
  }
  engine_.ans = *value;
  FormattedAnswer formatted = FormatAnswer(*value, general_, mask_);
  outcome.answer = std::move(formatted.answer);
  outcome.bits = std::move(formatted.bits);
  outcome.succeeded = true;
  return outcome;
}

// Wraps one expression as a one-item list with item 0 selected, so logging and solving share one
// path.
SolveOutcome Calculator::Solve(std::string_view expression) {
  const std::string list[] = {std::string(expression)};
  return Solve(list, 0);
}

SolveOutcome Calculator::Solve(std::span<const std::string> expression_list, size_t selected) {
  SolveOutcome outcome;
  SolveDisplay output;
  const SolveSettings settings{general_, mask_, variables_};
  Solver solver(engine_, settings, output);
  try {
    // The whole list is logged before solving, so it is logged even when the solve then fails; a
    // throw from the write lands in the catches below, before any solve.
    if (general_.logcheck && log_ == LogWriting::kOn) {
      WriteExpressionLog(dir_.File(kLogFile),
                         std::vector<std::string>(expression_list.begin(), expression_list.end()));
    }
    // A selection past the end, as in an empty list, solves the empty string.
    const std::string_view expression =
        selected < expression_list.size() ? std::string_view(expression_list[selected]) : "";
    // kGraphRunDue means the expression held x; RunGraphOf then sets succeeded itself.
    switch (solver.Solve(expression)) {
      case SolveKind::kFailed:
        break;
      case SolveKind::kReduced:
        outcome.succeeded = true;
        break;
      case SolveKind::kGraphRunDue:
        RunGraphOf(solver, expression, output, outcome);
        break;
    }
  } catch (const std::bad_alloc&) {
    // The allocator's own text tells a user nothing.
    output.answer =
        MessageText(MessageKind::kGraphOutOfMemory, {std::to_string(outcome.graph_points)});
    outcome.succeeded = false;
  } catch (const std::exception& fault) {
    // Any other exception clears the answer and hands its text to fault for the general error
    // report.
    output.answer.clear();
    outcome.succeeded = false;
    outcome.fault = fault.what();
  }
  // Every path, the caught ones included, moves the display into the outcome; bits are taken only
  // when an answer was formatted.
  outcome.answer = std::move(output.answer);
  outcome.steps = std::move(output.steps);
  if (output.formatted) outcome.bits = std::move(output.bits);
  // A failed solve's answer is read back as a message; an answer equal to the kMax48Bit template
  // is matched directly, even on a success.
  if (!outcome.succeeded && !outcome.answer.empty()) {
    outcome.failure = MatchMessage(outcome.answer);
  } else if (outcome.answer == MessageTemplate(MessageKind::kMax48Bit)) {
    outcome.failure = MessageMatch{MessageKind::kMax48Bit, {}};
  }
  return outcome;
}

// The replay shares engine_ with the solver; the run writes into chart_, table_ and output.answer.
// graph_window_ is replaced whenever the run returns a window, even with a fault, and only a
// completed run sets graph_formula, which makes GraphWindowDue true.
void Calculator::RunGraphOf(Solver& solver, std::string_view expression, SolveDisplay& output,
                            SolveOutcome& outcome) {
  outcome.graph_run = true;
  GraphReplay replay(solver, engine_, graph_replay_);
  const GraphRunContext run{
      replay,        output.answer, graph_,  general_, mask_,
      chart_,        table_,        *clock_, *host_,   RunBudget(physical_memory_),
      graph_threads_};
  GraphRunResult result = RunGraph(run, expression);
  outcome.graph_points = result.points;
  if (result.window) graph_window_ = std::move(*result.window);
  if (result.fault) {
    output.answer.clear();
    outcome.fault = std::move(result.fault);
    return;
  }
  outcome.succeeded = result.completed;
  if (result.completed) outcome.graph_formula = graph_window_.formula;
}

namespace {

// The record is assigned only after save returns, so a FileWriteError leaves it as it was; other
// exceptions pass to the caller.
template <typename Record>
FileOutcome SaveRecord(void (*save)(const std::filesystem::path&, const Record&),
                       const std::filesystem::path& file, const Record& edited, Record& record) {
  try {
    save(file, edited);
  } catch (const FileWriteError& error) {
    return FileOutcome::WriteFailed(error.what());
  }
  record = edited;
  return {};
}

// load writes into the live record itself; what a failed load leaves there depends on load.
template <typename Record>
FileOutcome ReloadRecord(bool (*load)(const std::filesystem::path&, Record&), const DataDir& dir,
                         std::string_view file, Record& record) {
  if (load(dir.File(file), record)) return {};
  return FileOutcome::Unreadable(CouldNotOpenMessage(file));
}

}  // namespace

FileOutcome Calculator::SaveGeneral(const GeneralSettings& edited) {
  return SaveRecord(&SaveGeneralSettings, dir_.File(kGeneralFile), edited, general_);
}

FileOutcome Calculator::SaveMask(const MaskSettings& edited) {
  return SaveRecord(&SaveMaskSettings, dir_.File(kMaskFile), edited, mask_);
}

FileOutcome Calculator::SaveGraph(const GraphSettings& edited) {
  return SaveRecord(&SaveGraphSettings, dir_.File(kGraphFile), edited, graph_);
}

// A store loaded capped holds less than its files, so it is refused without writing, with
// kVariablesNotSaved rather than a write error's text.
FileOutcome Calculator::SaveVariables(const VariableStore& edited) {
  if (variables_capped_) {
    return {FileOutcome::kWriteFailed, MakeMessage(MessageKind::kVariablesNotSaved), std::nullopt};
  }
  try {
    SaveVariableStore(dir_, edited);
  } catch (const FileWriteError& error) {
    return FileOutcome::WriteFailed(error.what());
  }
  variables_ = edited;
  return {};
}

FileOutcome Calculator::ReloadGeneral() {
  return ReloadRecord(&LoadGeneralSettings, dir_, kGeneralFile, general_);
}

FileOutcome Calculator::ReloadMask() {
  return ReloadRecord(&LoadMaskSettings, dir_, kMaskFile, mask_);
}

FileOutcome Calculator::ReloadGraph() {
  return ReloadRecord(&LoadGraphSettings, dir_, kGraphFile, graph_);
}

FileOutcome Calculator::ReloadVariables() {
  // A successful reload also refreshes variables_capped_, which can set or lift the save refusal
  // above.
  if (LoadVariableStore(dir_, variables_, &variables_capped_)) return {};
  return FileOutcome::Unreadable(MakeMessage(MessageKind::kVariableFilesMissing));
}

namespace {

// The kind stays kDone; a notice is added only when the shortfall reports left-out lines.
FileOutcome LogRead(const LogShortfall& shortfall) {
  FileOutcome read;
  if (shortfall.any()) read.notice = LogShortfallMessage(shortfall);
  return read;
}

}  // namespace

FileOutcome Calculator::InsertLog(std::vector<std::string>& items) const {
  LogShortfall shortfall;
  // InsertExpressionLog decides whether items takes lines; only a log that cannot be opened gives
  // another outcome.
  if (InsertExpressionLog(dir_.File(kLogFile), items, &shortfall)) return LogRead(shortfall);
  return FileOutcome::Unreadable(CouldNotOpenMessage(kLogFile));
}

FileOutcome Calculator::ReadLog(std::vector<std::string>& viewer) const {
  LogShortfall shortfall;
  auto lines = ReadLogViewer(dir_.File(kLogFile), &shortfall);
  if (!lines) return FileOutcome::Unreadable(CouldNotOpenMessage(kLogFile));
  // The viewer is replaced only after the log was read, so on failure it keeps its lines.
  viewer = std::move(*lines);
  return LogRead(shortfall);
}

FileOutcome Calculator::ClearLog(std::vector<std::string>& viewer) const {
  try {
    // A throw from the write is kWriteFailed; a false return is reported as a log that could not
    // be opened.
    if (ClearExpressionLog(dir_.File(kLogFile), viewer)) return {};
  } catch (const FileWriteError& error) {
    return FileOutcome::WriteFailed(error.what());
  }
  return FileOutcome::Unreadable(CouldNotOpenMessage(kLogFile));
}

FileOutcome Calculator::SaveFirstRunDone() const {
  // Any std::exception, not only FileWriteError, becomes kWriteFailed.
  try {
    // Qualified so the free function is called, not this member of the same name.
    quorvex::SaveFirstRunDone(dir_.File(kOtherFile));
  } catch (const std::exception& fault) {
    return FileOutcome::WriteFailed(fault.what());
  }
  return {};
}

}  // namespace quorvex
