// The message catalogue as a whole: every kind has a text of its own, and every kind is produced
// by the real code that shows it. Each row below drives one kind through the path a user takes
// (a solve, a graph run, a start-up over a bad folder, a refused declaration, a failed save, a
// function's fault) and checks both the kind and the text, spelled out.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/calculator.h"
#include "common/checked_float.h"
#include "common/line_file.h"
#include "common/messages.h"
#include "engine/function_call.h"
#include "engine/tokenizer.h"
#include "library/function_table.h"
#include "settings/expression_log.h"
#include "settings/general_settings.h"
#include "settings/graph_settings.h"
#include "settings/mask_settings.h"
#include "settings/variable_store.h"
#include "support/message_reach.h"
#include "support/recording_notifier.h"
#include "support/temp_dir.h"
#include "support/temp_workdir.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;
using testing_support::RecordingNotifier;
using testing_support::TempDir;
using testing_support::TempWorkdir;
using testing_support::WriteBytes;

TEST(MessageCatalogue, EveryKindHasItsOwnNonEmptyText) {
  std::map<std::string_view, MessageKind> seen;
  for (const MessageEntry& entry : MessageCatalogue()) {
    EXPECT_FALSE(entry.text.empty()) << static_cast<int>(entry.kind);
    // The map goes from text to the first kind seen with it, so when emplace finds the text
    // already there it returns false and other points at that earlier kind, letting the message
    // name both kinds that share one text.
    const auto [other, fresh] = seen.emplace(entry.text, entry.kind);
    EXPECT_TRUE(fresh) << "kinds " << static_cast<int>(other->second) << " and "
                       << static_cast<int>(entry.kind) << " share \"" << entry.text << "\"";
  }
}

// Each value is put in once and left as it is. "%1" given as the value of %1 stays literal, and
// "%3" given as the third value of a two-placeholder text still reads %3 afterwards.
TEST(MessageCatalogue, ValuesGoInOnceAndAsTheyAre) {
  // A value that looks like a placeholder is not filled again.
  EXPECT_EQ(MessageText(MessageKind::kCouldNotPaste, {"%1"}), "Could not paste '%1' to ans");
  EXPECT_EQ(MessageText(MessageKind::kWrongParameterCount, {"f", "1", "%3"}),
            "Function 'f' need 1 parameter(s), got %3");
  // The per-calculation figure is a value passed in like the others, not worked out here: 4 goes
  // in as given, not 12/3.
  EXPECT_EQ(MessageText(MessageKind::kGraphTiming, {"3", "12", "4"}),
            "3 calculation(s) done in 12 ms (4 ms per calculation)");
}

// Every finished text reads back as its own kind with the values that went in, even a value
// that holds the text's own words.
TEST(MessageCatalogue, FinishedTextsReadBackAsTheirKind) {
  // Each entry is tried with two value sets. The second holds an apostrophe followed by " is"
  // (words that appear in templates), a placeholder look-alike, and an empty string, so that
  // reading a text back cannot depend on where those words fall.
  for (const MessageEntry& entry : MessageCatalogue()) {
    for (const std::vector<std::string>& values :
         {std::vector<std::string>{"v1", "v2", "v3", "v4"},
          std::vector<std::string>{"a' is", "%2", "", "b"}}) {
      // Four values always go in, whatever number of placeholders the kind's template holds.
      const std::string text =
          MessageText(entry.kind, {values[0], values[1], values[2], values[3]});
      const std::optional<MessageMatch> match = MatchMessage(text);
      ASSERT_TRUE(match.has_value()) << text;
      EXPECT_EQ(match->kind, entry.kind) << text;
      // The text is rebuilt from the values read back, padding any missing ones with empty
      // strings, and compared with the finished text. The match may return only as many values as
      // the template holds, so the texts are compared rather than the value lists.
      EXPECT_EQ(MessageText(match->kind, {match->values.size() > 0 ? match->values[0] : "",
                                          match->values.size() > 1 ? match->values[1] : "",
                                          match->values.size() > 2 ? match->values[2] : "",
                                          match->values.size() > 3 ? match->values[3] : ""}),
                text);
    }
  }
  // An answer line is no catalogue text, so nothing matches it.
  EXPECT_FALSE(MatchMessage("= 42").has_value());
  // The one value comes back with its capital letter kept: "Sin", not "sin".
  EXPECT_EQ(MatchMessage("'Sin' is not a function. See (Tools/Functions) for a list of all "
                         "available functions")
                ->values,
            std::vector<std::string>{"Sin"});
}

// What a row's path produced: the kind where the path carries one (a message box, a fault),
// and the text the user sees.
struct Produced {
  // Empty when the path only yields a string, as a solve answer does. The row then checks the text
  // alone, and the template check below still ties that text to the row's kind.
  std::optional<MessageKind> kind;
  std::string text;
};

// Whether text is the kind's template with some value in place of each %n.
bool FitsTemplate(MessageKind kind, const std::string& text) {
  // The set holds every regex metacharacter. '%' is not among them, so the %n placeholders survive
  // this escaping and are still found by the next replacement.
  static const std::regex kSpecial(R"([.^$|()\[\]{}*+?\\])");
  // "$&" is the whole match, so each metacharacter gains a backslash before it. The dots,
  // parentheses and brackets of a template then match only themselves.
  const std::string escaped =
      std::regex_replace(std::string(MessageTemplate(kind)), kSpecial, R"(\$&)");
  // Each of %1 to %9 becomes a greedy group. For example, "Could not paste '%1' to ans" becomes
  // "Could not paste '(.*)' to ans".
  const std::string pattern = std::regex_replace(escaped, std::regex("%[1-9]"), "(.*)");
  // regex_match must cover the whole text, so extra words before or after the template fail the
  // check.
  return std::regex_match(text, std::regex(pattern));
}

// A solve in a working folder whose data files a row may change before the start-up.
class Workdir {
 public:
  // Reads the folder's current graph settings and fails the test if they cannot be loaded, so a
  // row edits real defaults rather than a blank record.
  GraphSettings Graph() const {
    GraphSettings graph;
    EXPECT_TRUE(LoadGraphSettings(dir_.File(kGraphFile), graph));
    return graph;
  }
  // Read, change, write: only the fields the row touches differ from the folder's defaults.
  void SetGraph(const std::function<void(GraphSettings&)>& change) {
    GraphSettings graph = Graph();
    change(graph);
    SaveGraphSettings(dir_.File(kGraphFile), graph);
  }
  // names become the declarations and texts the assignments, at matching positions, saved to the
  // declaration and assignment files together.
  void SetVariables(std::vector<std::string> names, std::vector<std::string> texts) {
    VariableStore store;
    store.declarations = std::move(names);
    store.assignments = std::move(texts);
    SaveVariableStore(dir_.File(kDeclarationsFile), dir_.File(kAssignmentsFile), store);
  }
  // Only numbersys changes; the rest of the general settings are saved back as they were loaded.
  void SetNumberSystem(int system) {
    GeneralSettings general;
    EXPECT_TRUE(LoadGeneralSettings(dir_.File(kGeneralFile), general));
    general.numbersys = system;
    SaveGeneralSettings(dir_.File(kGeneralFile), general);
  }
  void Remove(std::string_view file) { dir_.Remove(file); }
  void Write(std::string_view file, const std::string& bytes) { dir_.Write(file, bytes); }

  // A start-up and the messages it showed.
  RecordingNotifier StartUp(Calculator& calculator) {
    RecordingNotifier notifier;
    calculator.StartUp(notifier);
    return notifier;
  }
  // A fresh calculator is made over the folder on every call, so its start-up reads whatever a row
  // wrote to the folder beforehand. A failed start-up fails the test. The kind is left empty
  // because an answer carries only its text.
  Produced Solve(const std::string& expression, Clock* clock = nullptr, GraphHost* host = nullptr) {
    Calculator calculator(dir_.root(), LogWriting::kOff);
    RecordingNotifier notifier;
    EXPECT_TRUE(calculator.StartUp(notifier));
    // A null clock or host is passed through as it is; rows that drive a graph run supply their
    // own.
    calculator.SetClock(clock);
    calculator.SetGraphHost(host);
    return {std::nullopt, calculator.Solve(expression).answer};
  }
  const TempWorkdir& dir() const { return dir_; }

 private:
  TempWorkdir dir_;
};

// A clock that stands still: every graph run takes 0 ms.
class StillClock : public Clock {
 public:
  // Every reading is the same, so a run's elapsed time is 0. This is where "done in 0 ms (0 ms per
  // calculation)" in the CompletedRun row comes from.
  uint32_t TickCount() override { return 0; }
};

// A clock whose every reading is 20 seconds after the last, so the reminder comes at once.
class RushingClock : public Clock {
 public:
  // The first reading is 20000 and each later one adds 20000. The uint32_t wraps only after about
  // 214748 readings.
  uint32_t TickCount() override { return now_ += 20000; }

 private:
  uint32_t now_ = 0;
};

class StoppingHost : public HeadlessGraphHost {
 public:
  // Refuses to go on when asked, so a run that reaches its reminder ends with the canceled
  // message.
  bool ConfirmLongRun() override { return false; }
};

// Memory runs out once the third point is in.
class StarvingHost : public HeadlessGraphHost {
 public:
  // The throw leaves from inside the host's callback, so the memory failure travels up through the
  // graph run that called it, and the run's own handling is what the row checks.
  void SetGaugePosition(int position) override {
    if (position == 4) throw std::bad_alloc();
  }
};

// Zero times gives an empty string.
std::string Repeat(const std::string& piece, size_t times) {
  std::string text;
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// The folder is used exactly as it was set up, with no row changes.
Produced SolveIn(const std::string& expression) { return Workdir().Solve(expression); }

// The StillClock fixes the timing at 0 ms, so the settings change is the only thing that varies
// between graph rows.
Produced GraphRun(const std::function<void(GraphSettings&)>& change, const std::string& f) {
  Workdir work;
  work.SetGraph(change);
  StillClock clock;
  return work.Solve(f, &clock);
}

// The n-th message of a start-up over a folder a row has spoiled.
Produced StartUpMessage(const std::function<void(Workdir&)>& spoil, size_t n) {
  // Each call gets its own folder, so one row's damage never reaches another.
  Workdir work;
  spoil(work);
  // The calculator is built here rather than through Workdir::Solve, since that asserts a
  // successful start-up and these rows expect a failing one.
  Calculator calculator(work.dir().root(), LogWriting::kOff);
  RecordingNotifier notifier = work.StartUp(calculator);
  // n counts from 0; the closing notice after a missing file is message 1. Too few messages gives
  // a placeholder text, which then fails the text comparison with the row's expected text.
  if (notifier.kinds.size() <= n) return {std::nullopt, "(no message " + std::to_string(n) + ")"};
  return {notifier.kinds[n], notifier.messages[n]};
}

// The notice of Insert log over a log of short lines ("1") and lines too long for a solve.
Produced LogNotice(size_t short_lines, size_t overlong_lines) {
  Workdir work;
  // Each short line is 3 bytes. The cap row writes kMaxLogItems + 1 of them: with the cap of
  // 100000 its text names, that is 100001 × 3 = 300003 bytes, of which the first 100000 lines are
  // 300000.
  std::string log = Repeat("1\r\n", short_lines);
  // One character past kMaxLogLineLength, so each of these lines is just over the limit.
  log += Repeat(std::string(kMaxLogLineLength + 1, '2') + "\r\n", overlong_lines);
  work.Write(kLogFile, log);
  Calculator calculator(work.dir().root(), LogWriting::kOff);
  std::vector<std::string> items;
  // InsertLog fills items and reports any notice alongside; no notice means nothing was capped or
  // skipped.
  const FileOutcome read = calculator.InsertLog(items);
  if (!read.notice) return {std::nullopt, "(no notice)"};
  return {read.notice->kind, read.notice->text};
}

// A pair with one declaration past the store's cap, loaded by a window's start-up.
Produced CappedVariables(bool save) {
  Workdir work;
  // One more declaration line than kMaxVariables. The assignments file keeps the folder's own
  // contents.
  work.Write(kDeclarationsFile, Repeat("v\r\n", kMaxVariables + 1));
  Calculator calculator(work.dir().root(), LogWriting::kOff);
  RecordingNotifier notifier = work.StartUp(calculator);
  // Without a save, the notice is the last message of the start-up.
  if (!save) {
    if (notifier.kinds.empty()) return {std::nullopt, "(no notice)"};
    return {notifier.kinds.back(), notifier.messages.back()};
  }
  // The size is taken before the save, so a save that wrote anyway shows up as a changed size.
  const auto size = std::filesystem::file_size(work.dir().File(kDeclarationsFile));
  // The calculator's own record, as loaded past the cap, is handed back to be saved unchanged.
  const FileOutcome saved = calculator.SaveVariables(calculator.variables());
  if (std::filesystem::file_size(work.dir().File(kDeclarationsFile)) != size) {
    return {std::nullopt, "(the declarations changed)"};
  }
  return {saved.message.kind, saved.message.text};
}

// The fault of one call of a built-in function.
Produced FaultOf(std::string_view name, std::vector<long double> args) {
  // FindFunction gives null for a name that is not built in, and the row then fails on its text.
  const FunctionRow* row = FindFunction(name);
  if (row == nullptr) return {std::nullopt, "(no function)"};
  RandomGenerators random;
  try {
    // The implementation is called directly on the argument array, bypassing the solve path. args
    // lives until the call returns. Only UntrappedFault is caught; anything else thrown fails the
    // test.
    row->impl(FunctionArgs{args.data(), static_cast<int>(args.size()), random});
  } catch (const UntrappedFault& fault) {
    return {fault.message_kind(), fault.what()};
  }
  return {std::nullopt, "(no fault)"};
}

// Same as above, for a plain arithmetic call such as CheckedDiv rather than a named function.
Produced FaultOf(const std::function<void()>& arithmetic) {
  try {
    arithmetic();
  } catch (const UntrappedFault& fault) {
    return {fault.message_kind(), fault.what()};
  }
  return {std::nullopt, "(no fault)"};
}

// What a failed save reports after "Could not write '<path>': ", without the system's reason.
Produced SaveDetail(const FileWriteError& error) {
  std::string text = error.what();
  // Keeps what follows the first "': " after the quoted path.
  text = text.substr(text.find("': ") + 3);
  // Stops at the next ": ". For "Could not write '/t/mask.ini': write failed: <reason>", this
  // leaves "write failed".
  return {error.detail_kind(), text.substr(0, text.find(": "))};
}

// How a save is made to fail: the folder it meets, the save itself, and whether it runs in a
// child that is no longer root and cannot write into the folder (0555), with a file-size limit.
struct SaveFault {
  // Runs in the parent on the open folder, before any permission change.
  std::function<void(const fs::path&)> prepare;
  std::function<void(const fs::path&)> save;
  bool folder_closed = false;
  // RLIM_INFINITY leaves the file size unlimited; any other value is set as both soft and hard
  // limit in the child.
  rlim_t size_limit = RLIM_INFINITY;
};

// The detail of the save's failure, "kind text" over a pipe when it runs in a child.
Produced SaveFailure(const SaveFault& fault) {
  TempDir dir;
  // The prepared contents are written while the folder is still open to the test.
  fault.prepare(dir.path());
  // Turns a FileWriteError into its kind and detail text; a save that throws nothing reports
  // "(saved)".
  auto attempt = [&]() -> Produced {
    try {
      fault.save(dir.path());
    } catch (const FileWriteError& error) {
      return SaveDetail(error);
    }
    return {std::nullopt, "(saved)"};
  };
  // With no closed folder and no size limit, nothing has to change for the process, so the save
  // runs in the test itself.
  if (!fault.folder_closed && fault.size_limit == RLIM_INFINITY) return attempt();
  // The folder is closed before the fork, and the parent reopens it to 0755 after the child ends
  // so the temporary folder can be removed.
  if (fault.folder_closed) ::chmod(dir.path().c_str(), 0555);
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return {std::nullopt, "(no pipe)"};
  // The child does the save and ends with _exit. This keeps it from unwinding into the temporary
  // folder's cleanup or returning into the test framework. Only the report on the pipe comes back.
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    ::alarm(20);  // a save that blocks ends the child
    // Stays the report if dropping root fails, and is read back below as a kindless text.
    std::string report = "-1 (could not drop root)";
    // Root ignores a 0555 folder, so a closed folder needs the child to drop root first. Groups
    // and group id change before the user id, because after giving up uid 0 the process may no
    // longer change them. A child that is not root, or a row with only a size limit, skips the
    // drop.
    const bool dropped = !fault.folder_closed || ::geteuid() != 0 ||
                         (::setgroups(0, nullptr) == 0 && ::setresgid(65534, 65534, 65534) == 0 &&
                          ::setresuid(65534, 65534, 65534) == 0);
    if (dropped) {
      // A write past RLIMIT_FSIZE draws SIGXFSZ, whose default action ends the process; that case
      // surfaces below as a process that did not exit.
      const struct rlimit limit = {fault.size_limit, fault.size_limit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      const Produced produced = attempt();
      // The report is "<kind number> <text>", with -1 standing for no kind.
      report = std::to_string(produced.kind ? static_cast<int>(*produced.kind) : -1) + " " +
               produced.text;
    }
    (void)!::write(pipe_fds[1], report.data(), report.size());
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  // The read end sees end-of-file only after every write end is closed, which is why the parent
  // closes its own copy before this loop. The child's copy closes when it exits.
  std::string report;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
  ::close(pipe_fds[0]);
  // The parent waits only after draining the pipe, so a report larger than the pipe's buffer
  // cannot leave the child blocked on its write.
  int status = 0;
  ::waitpid(child, &status, 0);
  ::chmod(dir.path().c_str(), 0755);
  // A child ended by a signal, such as the 20-second alarm or a file-size signal, writes no usable
  // report.
  if (!WIFEXITED(status)) return {std::nullopt, "(the save ended its process)"};
  const size_t space = report.find(' ');
  if (space == std::string::npos) return {std::nullopt, "(no report)"};
  const int kind = std::stoi(report.substr(0, space));
  // A negative number means no kind; the rest of the report is returned as the text.
  if (kind < 0) return {std::nullopt, report.substr(space + 1)};
  return {static_cast<MessageKind>(kind), report.substr(space + 1)};
}

void WriteOne(const fs::path& file, const std::vector<std::string>& lines) {
  WriteLineFile(file, lines);
}

// The pair of variable files, saved as one group.
void WritePair(const fs::path& dir, const std::string& commit = "vars.commit") {
  // Writes both variable files and the commit file as one group. A row passes "gone/vars.commit"
  // to put the commit file in a folder that does not exist.
  WriteLineFileGroup({{dir / "vard.ini", {"z"}}, {dir / "vara.ini", {"26"}}}, dir / commit);
}

// A pair of writable variable files, with whatever a stopped save left beside them.
std::function<void(const fs::path&)> Pair(std::vector<std::string> leftovers = {}) {
  // leftovers is captured by value because the lambda runs after Pair has returned.
  return [leftovers](const fs::path& dir) {
    for (const char* name : {"vard.ini", "vara.ini"}) {
      // chmod sets 0666 whatever the umask, so the files stay writable for the unprivileged child
      // that saves over them.
      WriteBytes(dir / name, "old\r\n");
      ::chmod((dir / name).c_str(), 0666);
    }
    // For example, {"vard.ini.new", "vars.commit"} leaves a new declarations file and a commit
    // record beside the old pair.
    for (const std::string& name : leftovers) WriteBytes(dir / name, "new\r\n");
  };
}

// A writable mask.ini of two old lines (28 bytes).
void OldMaskFile(const fs::path& dir) {
  // "old line one" and "old line two" are 12 characters each, plus CRLF after each.
  WriteBytes(dir / "mask.ini", "old line one\r\nold line two\r\n");
  ::chmod((dir / "mask.ini").c_str(), 0666);
}

// name labels the test case, kind is the expected kind, produce drives the real path, and text is
// what the user should see.
struct KindRow {
  const char* name;
  MessageKind kind;
  std::function<Produced()> produce;
  std::string text;
};

// Google Test finds this by argument lookup and prints the row's name in failure output; the row's
// function member has no printable form of its own.
void PrintTo(const KindRow& row, std::ostream* out) { *out << row.name; }

using enum MessageKind;

// Each row reaches one kind; EveryKindIsReachedByExactlyOneTest below counts them.
const KindRow kRows[] = {
    {"EmptyExpression", kNothingToEvaluate, [] { return SolveIn(""); },
     "Need something to evaluate"},
    {"EmptyBraces", kEmptyBraces, [] { return SolveIn("2*{}"); },
     "Need something to evaluate inside { }"},
    {"PastTheTokenCapacity", kTooLarge, [] { return SolveIn(Repeat("1+", 600) + "1"); },
     "Too large evaluate"},
    {"PastTheLengthLimit", kTooLong, [] { return SolveIn(std::string(65537, '1')); },
     "Too long expression: at most 65536 characters"},
    {"VariablesPastTheLengthLimit", kTooLongSubstituted,
     [] {
       Workdir work;
       // 19999 zeros and a 1 make a 20000-character value. Four copies in "v+v+v+v" come to over
       // 80000 characters once put in, although the typed expression is only 7.
       work.SetVariables({"v"}, {std::string(19999, '0') + "1"});
       return work.Solve("v+v+v+v");
     },
     "Too long expression once its variables are in: at most 65536 characters. See "
     "(Tools/Variables/Assignments)"},
    {"RoundUnbalanced", kRoundUnbalanced, [] { return SolveIn("(2+3"); },
     "One or more ( ) parentheses are unbalanced"},
    {"SquareUnbalanced", kSquareUnbalanced, [] { return SolveIn("sin[0"); },
     "One or more [ ] function parentheses are unbalanced"},
    {"SemicolonInRoundGroup", kInvalidNesting, [] { return SolveIn("(1;2)"); },
     "One or more ( ) parentheses are invalid nested"},
    {"UnknownFirstOperand", kFirstOperandNaN, [] { return SolveIn("foo+1"); },
     "Error syntax, position 1 or first position after ( or [ is NaN"},
    {"DivisionByZero", kOperatorNaN, [] { return SolveIn("1/0"); },
     "Error syntax, position before or after (/) is NaN"},
    {"CircularVariables", kVariableLoop,
     [] {
       Workdir work;
       // b is assigned q and q is assigned b, so putting variables in never reaches a number.
       work.SetVariables({"b", "q"}, {"q", "b"});
       return work.Solve("b");
     },
     "Unstoppable variable loop. See (Tools/Variables/Assignments)"},
    // A solve reduces every parameter first, so only a call on an unreduced group meets it.
    {"CallOnAParameterThatIsNoNumber", kInvalidFunctionExpression,
     [] {
       EngineState state;
       Tokenize("sin[foo]", 0, state.working);
       state.group_start = 1;
       // value_or gives a placeholder when the call succeeds, which then fails the text
       // comparison.
       return Produced{std::nullopt, EvaluateCall(state, nullptr).value_or("(no failure)")};
     },
     "Invalid function expression"},
    {"BracketWithoutName", kNoFunctionName, [] { return SolveIn("[2]"); },
     "A function call needs a function name before ["},
    {"UnknownFunction", kNotAFunction, [] { return SolveIn("foo[1]"); },
     "'foo' is not a function. See (Tools/Functions) for a list of all available functions"},
    {"TooManyParameters", kWrongParameterCount, [] { return SolveIn("sin[1;2]"); },
     "Function 'sin' need 1 parameter(s), got 2"},
    {"HexadecimalPast48Bits", kMax48Bit,
     [] {
       Workdir work;
       // 2^49 needs 50 bits, two past the 48 the conversion allows.
       work.SetNumberSystem(kHexadecimal);
       return work.Solve("2^49");
     },
     "Max 48 bit conversion"},
    {"PasteOfNoNumber", kCouldNotPaste,
     [] {
       Workdir work;
       Calculator calculator(work.dir().root(), LogWriting::kOff);
       work.StartUp(calculator);
       // The paste goes through a started calculator, outside any solve.
       return Produced{std::nullopt, calculator.PasteAnswer("abc").answer};
     },
     "Could not paste 'abc' to ans"},
    {"StartNotANumber", kGraphCalculations,
     [] { return GraphRun([](GraphSettings& g) { g.start = "one"; }, "x"); },
     "One or more errors occurred in (Tools/Graph options/Calculations)"},
    {"AxisLimitNotWhole", kGraphScales,
     [] {
       return GraphRun(
           [](GraphSettings& g) {
             // With the automatic x scale off, the xmin text is the one used.
             g.xautocheck = false;
             // The settings write decimals with a comma, so this is 1.5, which is not whole.
             g.xmin = "1,5";
           },
           "x");
     },
     "One or more errors occurred in (Tools/Graph options/Scales)"},
    {"ThreeDPercentZero", kGraphVisuals,
     [] {
       return GraphRun(
           [](GraphSettings& g) {
             g.dcheck = true;
             g.percent = "0";
           },
           "x");
     },
     "One or more errors occurred in (Tools/Graph options/Visuals)"},
    {"CountAbove32Bits", kTooManyX,
     [] { return GraphRun([](GraphSettings& g) { g.stop = "2147483648"; }, "x"); },
     "Too many x var calculations"},
    {"ReminderAnsweredStop", kCanceled,
     [] {
       RushingClock clock;
       // The rushing clock puts the run past its reminder on the first readings, and this host
       // answers stop.
       StoppingHost host;
       return Workdir().Solve("x", &clock, &host);
     },
     "Operation was canceled"},
    {"StartAboveStop", kEmptyRange,
     [] { return GraphRun([](GraphSettings& g) { g.start = "11"; }, "x"); },
     "The x range holds no x value. See (Tools/Graph options/Calculations)"},
    {"IncrementLostInX", kIncrementTooSmall,
     [] {
       return GraphRun(
           [](GraphSettings& g) {
             // Start and stop differ by 1E17, so the range is not empty. Near 1E30, neighbouring
             // double or long double values lie far more than 1E9 apart, so adding the increment
             // leaves x where it was.
             g.start = "1E30";
             g.stop = "1,0000000000001E30";
             g.inc = "1E9";
           },
           "x");
     },
     "The x increment is too small to change x. See (Tools/Graph options/Calculations)"},
    {"PointBeyondDoubles", kPointOutOfRange,
     [] { return GraphRun([](GraphSettings&) {}, "10^(x*100+300)"); },
     "The point x = 1, f(x) = 1E400 is outside the range of the graph"},
    {"CompletedRun", kGraphTiming, [] { return GraphRun([](GraphSettings&) {}, "x"); },
     "10 calculation(s) done in 0 ms (0 ms per calculation)"},
    {"RangeBeyondTheMemoryBudget", kGraphRunTooLarge,
     [] {
       Workdir work;
       work.SetGraph([](GraphSettings& g) { g.stop = "10000000"; });
       Calculator calculator(work.dir().root(), LogWriting::kOff);
       work.StartUp(calculator);
       // 64 << 20 is 67108864 bytes. Setting it ties the row's expected maximum of 879395 to this
       // figure, not to the machine running the test.
       calculator.SetPhysicalMemory(64 << 20);
       return Produced{std::nullopt, calculator.Solve("x").answer};
     },
     "The x range holds 10000000 x values, more than this computer has memory to keep: at most "
     "879395. See (Tools/Graph options/Calculations)"},
    {"MemoryRunningOutInARun", kGraphOutOfMemory,
     [] {
       StillClock clock;
       StarvingHost host;
       // The standing clock keeps the timing fixed, and the starving host ends the run partway.
       return Workdir().Solve("x", &clock, &host);
     },
     "Quorvex ran out of memory after 3 calculation(s): the run ended and keeps them"},
    {"MaskFileMissing", kCouldNotOpen,
     [] { return StartUpMessage([](Workdir& w) { w.Remove(kMaskFile); }, 0); },
     "Quorvex could not find or open 'bin/mask.ini'"},
    {"DeclarationsMissing", kVariableFilesMissing,
     [] { return StartUpMessage([](Workdir& w) { w.Remove(kDeclarationsFile); }, 0); },
     "Quorvex could not find or open 'bin/vara.ini' or 'bin/vard.ini'"},
    {"ClosingNoticeAfterAMissingFile", kWillBeClosed,
     [] { return StartUpMessage([](Workdir& w) { w.Remove(kGeneralFile); }, 1); },
     "Quorvex will now be closed"},
    {"SecondWindowOnAFolder", kFolderInUse,
     [] {
       Workdir work;
       // The first calculator stays alive and started while the second starts on the same folder.
       Calculator first(work.dir().root());
       work.StartUp(first);
       Calculator second(work.dir().root());
       RecordingNotifier notifier = work.StartUp(second);
       // at(0) throws when the second start-up shows nothing, failing the row instead of reading
       // past the end.
       return Produced{notifier.kinds.at(0), notifier.messages.at(0)};
     },
     "Quorvex is already open in this folder. Use that window: a second one could overwrite what "
     "the first one saves"},
    {"FunctionNameDeclared", kDeclarationInUse,
     [] {
       VariableStore store;
       // The second declaration names a built-in function; the message counts lines from 1.
       store.declarations = {"v", "sin"};
       store.assignments = {"1", "2"};
       return Produced{std::nullopt, ValidateDeclarations(store).value_or("(accepted)")};
     },
     "Error: Declaration line[2]. 'sin' is used by Quorvex"},
    {"SaveIntoAMissingFolder", kCouldNotWrite,
     [] {
       try {
         // No folder of that name exists, so the save cannot even begin.
         SaveMaskSettings("/nonexistent-quorvex-folder/mask.ini", MaskSettings{});
       } catch (const FileWriteError& error) {
         // The detail after the path comes from the system; only the frame is ours.
         const std::string text = error.what();
         // Keeps the text through "': "; the system's reason after it differs between machines.
         return Produced{std::nullopt, text.substr(0, text.find("': ") + 3)};
       }
       return Produced{std::nullopt, "(saved)"};
     },
     "Could not write '/nonexistent-quorvex-folder/mask.ini': "},
    // What failed in a save, each through a folder or a limit that makes it fail.
    {"TemporaryInAMissingFolder", kWriteNoTemporary,
     [] {
       // The target sits in a subfolder "gone" that was never made, so nothing can be created
       // beside it. No child is needed.
       return SaveFailure(
           {[](const fs::path&) {},
            [](const fs::path& dir) { WriteOne(dir / "gone" / "mask.ini", {"1"}); }});
     },
     "cannot create a temporary file"},
    {"SavePastTheFileSizeLimit", kWriteFailed,
     [] {
       return SaveFailure({OldMaskFile,
                           [](const fs::path& dir) {
                             // 2000 lines of 100 characters plus CRLF come to 204000 bytes, far
                             // past the 16384-byte limit the child runs under.
                             WriteOne(dir / "mask.ini",
                                      std::vector<std::string>(2000, std::string(100, 'x')));
                           },
                           false, 16384});
     },
     "write failed"},
    {"SaveOverAFolder", kWriteRenameFailed,
     [] {
       // A directory holds the target's name, and renaming a file onto a directory fails.
       return SaveFailure(
           {[](const fs::path& dir) { fs::create_directories(dir / "mask.ini" / "inside"); },
            [](const fs::path& dir) { WriteOne(dir / "mask.ini", {"1"}); }});
     },
     "rename failed"},
    {"PairAfterACommittedSaveInAClosedFolder", kWritePreviousSaveUnfinished,
     [] {
       // The leftovers look like a group save that recorded its commit and then stopped; the
       // closed folder is what the row relies on to make finishing it fail.
       return SaveFailure({Pair({"vard.ini.new", "vars.commit"}),
                           [](const fs::path& dir) { WritePair(dir); }, true});
     },
     "cannot finish the previous save"},
    {"PairWithAFolderInPlaceOfAFile", kWriteNoRegularFile,
     [] {
       // The assignments file's name is taken by a directory, so the group cannot replace it.
       return SaveFailure(
           {[](const fs::path& dir) { fs::create_directories(dir / "vara.ini" / "inside"); },
            [](const fs::path& dir) { WritePair(dir); }});
     },
     "it is no regular file"},
    {"PairInAClosedFolder", kWriteGroupFolderClosed,
     [] {
       // Both files are writable, but the closed folder takes none of the new files a group save
       // writes.
       return SaveFailure({Pair(), [](const fs::path& dir) { WritePair(dir); }, true});
     },
     "its folder takes no new files, which a save of the whole group needs; no file of the group "
     "was changed"},
    {"PairWhoseCommitFileHasNoFolder", kWriteCommitFailed,
     [] {
       // The two data files can be written, but the commit record's folder does not exist.
       return SaveFailure(
           {Pair(), [](const fs::path& dir) { WritePair(dir, "gone/vars.commit"); }});
     },
     "cannot record the save"},
    {"LineHoldingABreak", kWriteLineBreak,
     [] {
       return SaveFailure({OldMaskFile, [](const fs::path& dir) {
                             // "b\rc" holds a carriage return inside the second line; lines count
                             // from 1.
                             WriteOne(dir / "mask.ini", {"a", "b\rc"});
                           }});
     },
     "line 2 holds a line break"},
    {"FilePastTheReadLimit", kWriteTooLarge,
     [] {
       return SaveFailure({OldMaskFile, [](const fs::path& dir) {
                             // Each line is (1 << 20) - 2 characters, exactly 1 MiB with CRLF. 64
                             // lines would equal the 67108864-byte limit; 65 lines exceed it by 1
                             // MiB.
                             WriteOne(dir / "mask.ini", std::vector<std::string>(
                                                            65, std::string((1 << 20) - 2, 'x')));
                           }});
     },
     "the file would be larger than 67108864 bytes"},
    {"SingleFileInAClosedFolder", kWriteFolderClosed,
     [] {
       // Replacing mask.ini whole means making a new file beside it, which the closed folder
       // refuses.
       return SaveFailure(
           {OldMaskFile, [](const fs::path& dir) { WriteOne(dir / "mask.ini", {"1"}); }, true});
     },
     "its folder takes no new files, which replacing the file whole needs; the file was not "
     "changed"},
    {"LogPastTheListsCap", kLogItemsCapped, [] { return LogNotice(kMaxLogItems + 1, 0); },
     "Quorvex read only the first 100000 expressions of 'bin/log.ini' (300000 of its 300003 "
     "bytes): a list holds at most 100000."},
    {"LogWithOneOverlongLine", kLogLineSkipped, [] { return LogNotice(3, 1); },
     "Quorvex skipped 1 line of 'bin/log.ini' longer than 65536 characters: no expression can be "
     "that long."},
    {"LogWithTwoOverlongLines", kLogLinesSkipped, [] { return LogNotice(3, 2); },
     "Quorvex skipped 2 lines of 'bin/log.ini' longer than 65536 characters: no expression can "
     "be that long."},
    {"VariablesPastTheCap", kVariablesCapped, [] { return CappedVariables(false); },
     "Quorvex read only the first 100000 variables of 'bin/vard.ini' and 'bin/vara.ini', and no "
     "line longer than 65536 characters. The variables will not be saved, so that the rest is "
     "kept."},
    {"SaveOfVariablesPastTheCap", kVariablesNotSaved, [] { return CappedVariables(true); },
     "The variables were not saved: 'bin/vard.ini' and 'bin/vara.ini' hold more than Quorvex read, "
     "which saving would lose."},
    {"ReciprocalOfZero", kFloatDivisionByZero, [] { return FaultOf("rec", {0}); },
     "Floating point division by zero"},
    {"ZeroOverZero", kFloatInvalidOperation, [] { return FaultOf([] { CheckedDiv(0, 0); }); },
     "Invalid floating point operation"},
    {"ProductPastTheRange", kFloatOverflow,
     [] { return FaultOf([] { CheckedMul(1E4000L, 1E4000L); }); }, "Floating point overflow"},
    {"PrimeAbove1E15", kPrimeTooLarge, [] { return FaultOf("prime", {1E16L}); },
     "'prime' accepts numbers up to 1E15"},
    {"PrimepiAbove1E7", kPrimepiTooLarge, [] { return FaultOf("primepi", {1E8L}); },
     "'primepi' accepts numbers up to 1E7"},
    {"EfutRateMinusOne", kFutureValueFault,
     [] {
       // The arguments go to the function's implementation as written, in its own order; only the
       // fault's kind and its short text are checked.
       return FaultOf("efut", {-1, 2, 100, 0});
     },
     "FutureValue"},
    {"EpayRateMinusOne", kPaymentFault,
     [] {
       return FaultOf("epay", {-1, 10, 1000, 0});
     },
     "Payment"},
    {"EpvalRateMinusOne", kPresentValueFault,
     [] {
       return FaultOf("epval", {-1, 10, -100, 0});
     },
     "PresentValue"},
    {"EperRateMinusOne", kNumberOfPeriodsFault,
     [] {
       return FaultOf("eper", {-1, -100, 1000, 0});
     },
     "NumberOfPeriods"},
    {"EirateNoPeriods", kInterestRateFault,
     [] {
       return FaultOf("eirate", {0, -100, 800, 0});
     },
     "InterestRate"},
    {"EipayPeriodBeyondTerm", kInterestPaymentFault,
     [] {
       return FaultOf("eipay", {0.1L, 3, 2, 1000, 0});
     },
     "InterestPayment"},
    {"EppayPeriodZero", kPeriodPaymentFault,
     [] {
       return FaultOf("eppay", {0.1L, 0, 2, 1000, 0});
     },
     "PeriodPayment"},
    {"SlndepZeroLife", kSlnDepreciationFault,
     [] {
       return FaultOf("slndep", {1000, 100, 0});
     },
     "SLNDepreciation"},
};

class MessageKindReached : public ::testing::TestWithParam<KindRow> {};

// Each row runs in its own test case, named after the row.
TEST_P(MessageKindReached, ThroughItsRealPath) {
  const KindRow& row = GetParam();
  const Produced produced = row.produce();
  // Rows whose path yields no kind skip this check; the template check below still ties their text
  // to row.kind.
  if (produced.kind) {
    EXPECT_EQ(*produced.kind, row.kind);
  }
  EXPECT_EQ(produced.text, row.text);
  // The expected text must be the kind's own template with values put in, so a row cannot pass on
  // another kind's words.
  EXPECT_TRUE(FitsTemplate(row.kind, row.text))
      << "the text is not the kind's own: " << MessageTemplate(row.kind);
}

// The name generator uses each row's name, which Google Test requires to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, MessageKindReached, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A kind that no row here reaches and no window or command-line test claims is one that
// nothing proves the program can show.
TEST(MessageCatalogue, EveryKindIsReachedByExactlyOneTest) {
  // A multiset rather than a set, so a kind claimed twice counts 2 and fails just as a kind
  // claimed by nothing counts 0.
  std::multiset<MessageKind> reached;
  for (const KindRow& row : kRows) reached.insert(row.kind);
  for (const MessageKind kind : testing_support::kWindowMessageKinds) reached.insert(kind);
  for (const MessageKind kind : testing_support::kCliMessageKinds) reached.insert(kind);
  for (const MessageKind kind : testing_support::kCliTerminalMessageKinds) reached.insert(kind);
  for (const MessageKind kind : testing_support::kFolderModeMessageKinds) reached.insert(kind);
  for (const MessageKind kind : testing_support::kLauncherMessageKinds) reached.insert(kind);
  for (const MessageEntry& entry : MessageCatalogue()) {
    // Every catalogue kind must be claimed exactly once across these rows and the other tests'
    // lists.
    EXPECT_EQ(reached.count(entry.kind), 1u)
        << "kind " << static_cast<int>(entry.kind) << ": \"" << entry.text << "\"";
  }
}

}  // namespace
}  // namespace quorvex
