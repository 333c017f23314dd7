/*
 * Tests Calculator end to end, each test in its own temporary work folder: start-up loading and
 * its messages, status texts, solves with their outcome fields and failure kinds, expression-log
 * writing, graph runs, and pasting into ans. Most tests call StartUp first; the paste tests use
 * PasteAnswer and Solve without it. Graph runs get a clock that stands still and a host that
 * records the gauge, so timings and point counts are exact.
 */
#include "app/calculator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/temp_workdir.h"

namespace quorvex {
namespace {

using testing_support::TempWorkdir;

// Collects message texts and error reports in order instead of showing them, so tests can compare
// the exact sequence.
class RecordingNotifier : public Notifier {
 public:
  void ShowMessage(const Message& message) override { messages.push_back(message.text); }
  void ShowErrorReport(std::string_view text) override { reports.emplace_back(text); }
  std::vector<std::string> messages;
  std::vector<std::string> reports;
};

TEST(StartUp, DefaultFilesLoad) {
  // The test expects the fresh folder's files to load with no message and every record to equal
  // its default.
  TempWorkdir dir;
  Calculator calculator(dir.root());
  RecordingNotifier notifier;
  EXPECT_TRUE(calculator.StartUp(notifier));
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(calculator.general(), GeneralSettings{});
  EXPECT_EQ(calculator.mask(), MaskSettings{});
  EXPECT_TRUE(calculator.other().ShowsWelcome());
  // "Decimal" comes from numbersys 1, "= " from prefix "= " with an empty mask and suffix, and
  // "xE[1;10]" from start "1" and stop "10".
  const StatusTexts status = calculator.Status();
  EXPECT_EQ(status.number_system, "Decimal");
  EXPECT_EQ(status.mask, "= ");
  EXPECT_EQ(status.x_range, "xE[1;10]");
}

TEST(StartUp, EveryMissingFileReportsInOrderAndTheSequenceGoesOn) {
  TempWorkdir dir;
  dir.Remove("bin/general.ini");
  dir.Remove("bin/mask.ini");
  dir.Remove("bin/vara.ini");
  // These are two of the 23 lines graph.ini needs; under kUnreadable a short file fails whole, so
  // it is reported like a missing one.
  dir.Write("bin/graph.ini", "1\r\n10\r\n");  // too short: unreadable
  Calculator calculator(dir.root());
  RecordingNotifier notifier;
  // StartUp returns false but keeps going. Each failed file adds its message and the closing line,
  // in the order general, graph, mask, variables, and other.ini still loads.
  EXPECT_FALSE(calculator.StartUp(notifier));
  const std::vector<std::string> expected = {
      "Quorvex could not find or open 'bin/general.ini'",
      "Quorvex will now be closed",
      "Quorvex could not find or open 'bin/graph.ini'",
      "Quorvex will now be closed",
      "Quorvex could not find or open 'bin/mask.ini'",
      "Quorvex will now be closed",
      "Quorvex could not find or open 'bin/vara.ini' or 'bin/vard.ini'",
      "Quorvex will now be closed",
  };
  EXPECT_EQ(notifier.messages, expected);
  EXPECT_TRUE(calculator.other().ShowsWelcome());  // the last step still ran
}

TEST(StartUp, StatusTextsFollowTheSettings) {
  TempWorkdir dir;
  // Rows follow the table's order: logcheck 1, numbersys 1 (Decimal), scicheck 1, then the rest,
  // which gives "Decimal (sci)".
  dir.Write("bin/general.ini", "1\r\n1\r\n1\r\n0\r\n1\r\n1\r\n1\r\n");
  // Lines are taken whole, so the prefix keeps its trailing blank and the suffix its leading one;
  // the status joins them unformatted into "Result: 0.000 m".
  dir.Write("bin/mask.ini", "Result: \r\n0.000\r\n m\r\n");
  Calculator calculator(dir.root());
  RecordingNotifier notifier;
  ASSERT_TRUE(calculator.StartUp(notifier));
  EXPECT_EQ(calculator.Status().number_system, "Decimal (sci)");
  EXPECT_EQ(calculator.Status().mask, "Result: 0.000 m");
  GeneralSettings session_general = calculator.general();
  session_general.numbersys = kHexadecimal;
  // The status follows the session settings; with Hexadecimal the sci suffix drops although
  // scicheck stays on.
  calculator.UseForThisSession(session_general);
  EXPECT_EQ(calculator.Status().number_system, "Hexadecimal");
}

// Answer is the shown text, bits the size line of a success, and fault the text of a failure
// raised inside a formula, where answer stays empty.
struct SolveRow {
  const char* name;
  std::string expression;
  std::string answer;
  bool succeeded;
  std::optional<std::string> bits;
  std::optional<std::string> fault;
};

class CalculatorSolve : public testing::TestWithParam<SolveRow> {};

TEST_P(CalculatorSolve, Outcome) {
  TempWorkdir dir;
  Calculator calculator(dir.root());
  RecordingNotifier notifier;
  ASSERT_TRUE(calculator.StartUp(notifier));
  const SolveRow& row = GetParam();
  const SolveOutcome outcome = calculator.Solve(row.expression);
  EXPECT_EQ(outcome.answer, row.answer);
  EXPECT_EQ(outcome.succeeded, row.succeeded);
  EXPECT_EQ(outcome.bits, row.bits);
  EXPECT_EQ(outcome.fault, row.fault);
}

// 4*(2+3) is 20, binary 10100, hence "5 bit"; 1/0 yields an engine message and no bits; rec[0]
// yields a fault.
const SolveRow kSolveRows[] = {
    {"Answer", "4*(2+3)", "= 20", true, "5 bit", std::nullopt},
    {"Message", "1/0", "Error syntax, position before or after (/) is NaN", false, std::nullopt,
     std::nullopt},
    {"FaultInsideFormula", "rec[0]", "", false, std::nullopt, "Floating point division by zero"},
};

// Each row's name becomes the test name, so names must be unique and valid gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Rows, CalculatorSolve, testing::ValuesIn(kSolveRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A failure carries its kind and values, so that a front end words it for its own controls;
// a refused conversion to another number system is one too, although a number was reached.
struct FailureRow {
  const char* name;
  std::string expression;
  int numbersys;
  std::optional<MessageKind> kind;
  std::vector<std::string> values;
};

class CalculatorSolveFailure : public testing::TestWithParam<FailureRow> {};

TEST_P(CalculatorSolveFailure, CarriesItsKind) {
  TempWorkdir dir;
  Calculator calculator(dir.root());
  RecordingNotifier notifier;
  ASSERT_TRUE(calculator.StartUp(notifier));
  const FailureRow& row = GetParam();
  GeneralSettings session_general = calculator.general();
  // The number system changes only for this session, before the solve, so the hexadecimal rows
  // convert.
  session_general.numbersys = row.numbersys;
  calculator.UseForThisSession(session_general);
  const SolveOutcome outcome = calculator.Solve(row.expression);
  // A failure is present exactly when the row names a kind; the streamed answer shows what came
  // back when that does not hold.
  ASSERT_EQ(outcome.failure.has_value(), row.kind.has_value()) << outcome.answer;
  if (!row.kind) return;
  EXPECT_EQ(outcome.failure->kind, *row.kind) << outcome.answer;
  EXPECT_EQ(outcome.failure->values, row.values);
}

// 2^47 still converts to hexadecimal while 2^48 is refused with kMax48Bit. A fault such as rec[0]
// carries no failure, and 1/(x-5) reports the operator even inside a graph run.
const FailureRow kFailureRows[] = {
    {"Answer", "4*(2+3)", kDecimal, std::nullopt, {}},
    {"NotAFunction", "Sin[1]", kDecimal, MessageKind::kNotAFunction, {"Sin"}},
    {"ParameterCount", "sin[1;2]", kDecimal, MessageKind::kWrongParameterCount, {"sin", "1", "2"}},
    {"OperatorNaN", "1/0", kDecimal, MessageKind::kOperatorNaN, {"/"}},
    {"FaultTravelsAsFault", "rec[0]", kDecimal, std::nullopt, {}},
    {"InsideAGraphRun", "1/(x-5)", kDecimal, MessageKind::kOperatorNaN, {"/"}},
    {"RefusedConversion", "2^48", kHexadecimal, MessageKind::kMax48Bit, {}},
    {"LargestConversion", "2^47", kHexadecimal, std::nullopt, {}},
};

INSTANTIATE_TEST_SUITE_P(Rows, CalculatorSolveFailure, testing::ValuesIn(kFailureRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A fault must not leave the calculator unusable: the very next solve answers normally.
TEST(CalculatorSolve, AfterAFaultTheNextSolveWorks) {
  TempWorkdir dir;
  Calculator calculator(dir.root());
  RecordingNotifier notifier;
  ASSERT_TRUE(calculator.StartUp(notifier));
  EXPECT_TRUE(calculator.Solve("rec[0]").fault.has_value());
  EXPECT_EQ(calculator.Solve("2+3").answer, "= 5");
}

TEST(ExpressionLog, WrittenAtEverySolveWhileLogcheckIsOn) {
  TempWorkdir dir;
  Calculator calculator(dir.root());
  RecordingNotifier notifier;
  ASSERT_TRUE(calculator.StartUp(notifier));
  const std::vector<std::string> list = {"2+3", "4*5"};
  // Solving the item at index 1 writes the whole list to the log, each line ending in CR LF, not
  // only the solved item.
  calculator.Solve(list, 1);
  EXPECT_EQ(dir.Read("bin/log.ini"), "2+3\r\n4*5\r\n");

  GeneralSettings session_general = calculator.general();
  session_general.logcheck = false;
  calculator.UseForThisSession(session_general);
  // With logcheck off for the session, the log keeps what the previous solve wrote.
  calculator.Solve(std::vector<std::string>{"7"}, 0);
  EXPECT_EQ(dir.Read("bin/log.ini"), "2+3\r\n4*5\r\n");
}

TEST(ExpressionLog, LoggedEvenWhenTheSolveFails) {
  TempWorkdir dir;
  Calculator calculator(dir.root());
  RecordingNotifier notifier;
  ASSERT_TRUE(calculator.StartUp(notifier));
  // "{}" fails to solve but is written all the same.
  calculator.Solve(std::vector<std::string>{"{}"}, 0);
  EXPECT_EQ(dir.Read("bin/log.ini"), "{}\r\n");
}

TEST(ExpressionLog, ScriptCalculatorLeavesTheLogAlone) {
  TempWorkdir dir;
  dir.Write("bin/log.ini", "old\r\n");
  // LogWriting::kOff keeps the log untouched even though logcheck is on by default.
  Calculator calculator(dir.root(), LogWriting::kOff);
  RecordingNotifier notifier;
  ASSERT_TRUE(calculator.StartUp(notifier));
  calculator.Solve("2+3");
  EXPECT_EQ(dir.Read("bin/log.ini"), "old\r\n");
}

TEST(ExpressionLog, AFailedWriteIsReportedNotIgnored) {
  TempWorkdir dir;
  Calculator calculator(dir.root());
  RecordingNotifier notifier;
  ASSERT_TRUE(calculator.StartUp(notifier));
  // A directory in the log's place cannot be replaced, whoever runs the test.
  dir.Remove("bin/log.ini");
  std::filesystem::create_directory(dir.File("bin/log.ini"));
  const SolveOutcome outcome = calculator.Solve("2+3");
  // The failed write comes back as the outcome's fault naming log.ini, and the solve counts as
  // failed although 2+3 itself has an answer.
  ASSERT_TRUE(outcome.fault.has_value());
  EXPECT_NE(outcome.fault->find("log.ini"), std::string::npos) << *outcome.fault;
  EXPECT_FALSE(outcome.succeeded);
}

// A writable log in a read-only folder is rewritten in place; a read-only one is not written.
TEST(ExpressionLog, AReadOnlyFolderKeepsAReadOnlyLog) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TempWorkdir dir;
  dir.Write("bin/log.ini", "old\r\n");
  // The log is made read-only before StartUp and the folder after it, so the log can be neither
  // rewritten nor replaced: the solve reports a fault and the old contents stay.
  std::filesystem::permissions(dir.File("bin/log.ini"), std::filesystem::perms::owner_read);
  Calculator calculator(dir.root());
  RecordingNotifier notifier;
  ASSERT_TRUE(calculator.StartUp(notifier));
  std::filesystem::permissions(
      dir.File("bin"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const SolveOutcome outcome = calculator.Solve("2+3");
  EXPECT_TRUE(outcome.fault.has_value());
  EXPECT_EQ(dir.Read("bin/log.ini"), "old\r\n");
}

// A clock that stands still and a host that records the gauge of a graph run.
class StillClock : public Clock {
 public:
  // A fixed tick makes every elapsed time 0 ms, so the run's summary text can be compared exactly.
  uint32_t TickCount() override { return 5000; }
};

class RecordingGraphHost : public GraphHost {
 public:
  // Agrees to a long run without asking, so no run stops for confirmation.
  bool ConfirmLongRun() override { return true; }
  void SetGaugeMaximum(int maximum) override { gauge_maximum = maximum; }
  void SetGaugePosition(int) override {}
  void ShowGauge() override {}
  // A value of -1 means the run never set a maximum.
  int gauge_maximum = -1;
};

struct GraphCalculator {
  TempWorkdir dir;
  // Members are built in declaration order, so dir exists before calculator takes its root.
  Calculator calculator{dir.root(), LogWriting::kOff};
  StillClock clock;
  RecordingGraphHost host;
  GraphCalculator() {
    RecordingNotifier notifier;
    EXPECT_TRUE(calculator.StartUp(notifier));
    // The seams are attached after StartUp, for the graph runs that follow.
    calculator.SetClock(&clock);
    calculator.SetGraphHost(&host);
  }
};

TEST(CalculatorGraphRun, CompletesThroughTheHostAndLeavesItsStateForTheWindows) {
  GraphCalculator g;
  VariableStore variables = g.calculator.variables();
  // Only after b is replaced by x*2 does the item "b+1" contain x, which makes it a graph run.
  variables.declarations = {"b"};
  variables.assignments = {"x*2"};
  g.calculator.UseForThisSession(variables);
  const std::vector<std::string> list = {"7", "b+1"};
  const SolveOutcome outcome = g.calculator.Solve(list, 1);
  EXPECT_TRUE(outcome.graph_run);
  EXPECT_TRUE(outcome.succeeded);
  // The default range 1 to 10 with step 1 gives 10 points, and the still clock makes both times 0
  // ms.
  EXPECT_EQ(outcome.answer, "10 calculation(s) done in 0 ms (0 ms per calculation)");
  EXPECT_FALSE(outcome.bits.has_value());
  EXPECT_TRUE(outcome.steps.empty());
  EXPECT_EQ(outcome.graph_points, 10u);
  // The formula shows the item as written, before the variable was spliced in.
  EXPECT_EQ(outcome.graph_formula, "f(x) = b+1 , xE[1;10]");
  EXPECT_EQ(g.calculator.graph_window().formula, "f(x) = b+1 , xE[1;10]");
  EXPECT_TRUE(g.calculator.graph_window().table_enabled);
  EXPECT_TRUE(outcome.GraphWindowDue());
  EXPECT_EQ(g.host.gauge_maximum, 10);
  EXPECT_EQ(g.calculator.chart().line().PointCount(), 10u);
  // At x = 10, b+1 = 10*2+1 = 21, the largest value, which is also left in ans.
  EXPECT_EQ(g.calculator.table().maxvalue, "21");
  EXPECT_EQ(g.calculator.ans(), 21);

  // An ordinary solve afterwards is unaffected, and sees ans from the run.
  EXPECT_EQ(g.calculator.Solve("ans+1").answer, "= 22");
}

// Points is the number of points reached before the run failed.
struct GraphFailureRow {
  const char* name;
  const char* expression;
  std::string answer;
  std::optional<std::string> fault;
  size_t points;
};

class CalculatorGraphFailure : public testing::TestWithParam<GraphFailureRow> {};

TEST_P(CalculatorGraphFailure, IsReportedWithThePointsSoFar) {
  const GraphFailureRow& row = GetParam();
  GraphCalculator g;
  SolveOutcome outcome;
  // A failing graph run must return an outcome, not throw.
  ASSERT_NO_THROW(outcome = g.calculator.Solve(row.expression));
  EXPECT_TRUE(outcome.graph_run);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.answer, row.answer);
  EXPECT_EQ(outcome.fault, row.fault);
  EXPECT_EQ(outcome.graph_points, row.points);
  // After a failure no graph window is due and its formula stays empty.
  EXPECT_FALSE(outcome.GraphWindowDue());
  EXPECT_EQ(g.calculator.graph_window().formula, "");
}

// With x stepping from 1 by 1, 1/(x-5) fails at x = 5 after 4 points, and rec[x-3] faults at x = 3
// after 2.
const GraphFailureRow kGraphFailureRows[] = {
    {"EngineMessage", "1/(x-5)", "Error syntax, position before or after (/) is NaN", std::nullopt,
     4},
    {"FaultInsideAFormula", "rec[x-3]", "", "Floating point division by zero", 2},
};

INSTANTIATE_TEST_SUITE_P(Rows, CalculatorGraphFailure, testing::ValuesIn(kGraphFailureRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Without SetClock or SetGraphHost the run still completes; only the summary's prefix is checked
// because the time comes from the real clock.
TEST(CalculatorGraphRun, WithoutSeamsRunsHeadless) {
  TempWorkdir dir;
  Calculator calculator(dir.root(), LogWriting::kOff);
  RecordingNotifier notifier;
  ASSERT_TRUE(calculator.StartUp(notifier));
  const SolveOutcome outcome = calculator.Solve("sin[x]");
  EXPECT_TRUE(outcome.succeeded);
  // Rfind from position 0 returning 0 is a prefix test.
  EXPECT_EQ(outcome.answer.rfind("10 calculation(s) done in ", 0), 0u) << outcome.answer;
}

}  // namespace
}  // namespace quorvex

namespace quorvex {
namespace {

TEST(PasteAnswer, NumberBecomesAnsAndIsShown) {
  testing_support::TempWorkdir dir;
  Calculator calculator(dir.root());
  // This runs without StartUp; "12,5" is taken with a decimal comma, shown as typed, and becomes
  // ans, so ans*2 gives 25.
  SolveOutcome outcome = calculator.PasteAnswer("12,5");
  EXPECT_TRUE(outcome.succeeded);
  EXPECT_EQ(outcome.answer, "= 12,5");
  EXPECT_EQ(outcome.bits, "4 bit");
  EXPECT_EQ(calculator.Solve("ans*2").answer, "= 25");

  // Text that is no number is refused, with no bits, and ans keeps the 25 from the previous solve.
  outcome = calculator.PasteAnswer("abc");
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.answer, "Could not paste 'abc' to ans");
  EXPECT_FALSE(outcome.bits.has_value());
  EXPECT_EQ(calculator.ans(), 25);
}

TEST(PasteAnswer, ShownInTheChosenNumberSystem) {
  testing_support::TempWorkdir dir;
  Calculator calculator(dir.root());
  GeneralSettings session_general = calculator.general();
  session_general.numbersys = kBinary;
  calculator.UseForThisSession(session_general);
  // In Binary the pasted value is shown in that system's layout, without the "= " prefix.
  EXPECT_EQ(calculator.PasteAnswer("5").answer, "0  101");
}

}  // namespace
}  // namespace quorvex
