/*
 * Runs quorvex-cli through RunCli against a prepared working folder and checks its exact output.
 * It covers steps and answers as plain text, one JSON object per expression with --json, exit
 * statuses 0, 1 and 2, ans carried between expressions, hints on standard error, and data files
 * left untouched. The CliGraph tests write bin/graph.ini or bin/general.ini to set the x range and
 * the table options, then check the streamed table rows, the summary keys and their order, and a
 * run cut short by its reader. JsonLines and ExpectLines split the output into lines, so each
 * expression's object is checked on its own.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_workdir.h"
#include "tests/cli/run_cli.h"

namespace quorvex {
namespace {

using testing_support::CliRun;
using testing_support::Quote;
using testing_support::RunCli;
using testing_support::TempWorkdir;

// Arguments are answered in order, each on its own JSON line. One failing expression makes the
// status 1, yet later ones are still solved. A failed line keeps ans from the last good answer:
// 0,999999999999999 after 1/0.
TEST(Cli, JsonLinesCarryStepsAnswersAndMessages) {
  TempWorkdir dir;
  const CliRun run = RunCli(dir, {"--json", "2*3+4", "(1/3)*3", "1/0", "4*(2+3)"});
  EXPECT_EQ(run.status, 1);
  const std::string expected =
      R"j({"expression":"2*3+4","steps":["Step 1: 2*3+4"],"answer":"= 10","bits":"4 bit",)j"
      R"j("ans":"10","fault":null,"graph":null,"value":10.0,"ok":true})j"
      "\n"
      R"j({"expression":"(1/3)*3","steps":["Step 1: (1/3)*3","Step 2: (0,333333333333333)*3"],)j"
      R"j("answer":"= 0,999999999999999","bits":"0 bit","ans":"0,999999999999999","fault":null,"graph":null,)j"
      R"j("value":0.999999999999999,"ok":true})j"
      "\n"
      R"j({"expression":"1/0","steps":["Step 1: 1/0"],)j"
      R"j("answer":"Error syntax, position before or after (/) is NaN","bits":null,)j"
      R"j("ans":"0,999999999999999","fault":null,"graph":null,"value":null,"ok":false})j"
      "\n"
      R"j({"expression":"4*(2+3)","steps":["Step 1: 4*(2+3)","Step 2: 4*(5)"],"answer":"= 20",)j"
      R"j("bits":"5 bit","ans":"20","fault":null,"graph":null,"value":20.0,"ok":true})j"
      "\n";
  // Compared byte for byte, so key order and the comma decimal separator of steps, answer and ans
  // are part of the format, while value is a JSON number.
  EXPECT_EQ(run.out, expected);
}

TEST(Cli, StandardInputLinesArePlainOutput) {
  TempWorkdir dir;
  // With no expression argument, standard input is read line by line. The CRLF of the first line
  // does not reach the expression or its step.
  const CliRun run = RunCli(dir, {}, "2+3\r\n4*(2+3)\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Step 1: 2+3\n= 5\nStep 1: 4*(2+3)\nStep 2: 4*(5)\n= 20\n");
}

TEST(Cli, AnsCarriesOverBetweenExpressions) {
  TempWorkdir dir;
  const CliRun run = RunCli(dir, {"6*7", "ans+1"});
  // ans is replaced by the previous answer before the first step, as "Step 1: 42+1" shows.
  EXPECT_EQ(run.out, "Step 1: 6*7\n= 42\nStep 1: 42+1\n= 43\n");
}

TEST(Cli, BinaryNumberSystem) {
  TempWorkdir dir;
  // The test's own general.ini puts the run in binary, as the expected 11111111 for 255 shows.
  dir.Write("bin/general.ini", "1\r\n4\r\n0\r\n0\r\n1\r\n1\r\n1\r\n");
  const CliRun run = RunCli(dir, {"255"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Step 1: 255\n0  11111111\n");
}

TEST(Cli, FaultGoesToStandardError) {
  TempWorkdir dir;
  // A fault goes to standard error after "Error: " and sets status 1. In JSON it fills fault and
  // leaves answer empty, while a syntax error is an answer text.
  const CliRun run = RunCli(dir, {"rec[0]"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Error: Floating point division by zero\n");
  const CliRun json = RunCli(dir, {"--json", "rec[0]"});
  EXPECT_NE(json.out.find(
                R"j("answer":"","bits":null,"ans":"0","fault":"Floating point division by zero")j"),
            std::string::npos)
      << json.out;
}

TEST(Cli, TextsAreUtf8AtTheEdges) {
  TempWorkdir dir;
  // The expression and its step come back in the JSON as the same UTF-8 é that went in.
  const CliRun run = RunCli(dir, {"--json", "\xC3\xA9+1"});  // "é+1"
  EXPECT_NE(run.out.find(R"j("expression":"é+1")j"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(R"j("steps":["Step 1: é+1"])j"), std::string::npos) << run.out;
}

TEST(Cli, UnreadableDataFileEndsWithStatusTwo) {
  TempWorkdir dir;
  // Without bin/mask.ini the data folder is refused before any expression is solved: nothing goes
  // to standard output, the status is 2, and the message names the folder and the missing file.
  dir.Remove("bin/mask.ini");
  const CliRun run = RunCli(dir, {"2+3"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "quorvex-cli: cannot use the data folder " + dir.root().string() +
                         ": could not find or open bin/mask.ini\n");
}

TEST(Cli, UnusableArgumentsEndWithStatusTwo) {
  TempWorkdir dir;
  // Arguments the program cannot use end with status 2, apart from the status 1 of a failed
  // expression.
  EXPECT_EQ(RunCli(dir, {"--frobnicate"}).status, 2);
  EXPECT_EQ(RunCli(dir, {"--dir"}).status, 2);
  // A leading minus is an expression, not an option.
  EXPECT_EQ(RunCli(dir, {"-5+2"}).out, "Step 1: -5+2\n= -3\n");
}

// -h and -V were solved as expressions (minus Planck's constant, a message).
TEST(Cli, ShortHelpAndVersionAreTheLongOnes) {
  TempWorkdir dir;
  const struct {
    const char* shorter;
    const char* longer;
  } pairs[] = {{"-h", "--help"}, {"-V", "--version"}};
  for (const auto& pair : pairs) {
    // The short form is followed by an expression. Status 0 and output equal to the long form's
    // show that -h was not solved as an expression and that 1+1 was not solved either.
    const CliRun shorter = RunCli(dir, {pair.shorter, "1+1"});
    const CliRun longer = RunCli(dir, {pair.longer});
    EXPECT_EQ(shorter.status, 0) << pair.shorter;
    EXPECT_FALSE(shorter.out.empty()) << pair.shorter;
    EXPECT_EQ(shorter.out, longer.out) << pair.shorter;
  }
  // The help names what a shell user needs to write expressions and find the built-ins.
  const std::string help = RunCli(dir, {"-h"}).out;
  // Each text must appear somewhere in the help, including ';', which separates parameters as in
  // log[8;2].
  for (const char* text : {"--functions", "--constants", "--plain", "--let", "{6.022E23}", ";"}) {
    EXPECT_NE(help.find(text), std::string::npos) << text;
  }
}

// Exponent notation reads as a product with Euler's number and gave wrong answers silently; the
// hint names the first such number, and the answer stays as it was.
TEST(Cli, ExponentNotationGetsAHint) {
  // Each row pairs an expression with the exact hint expected on standard error. The hint copies
  // the number as written, shows with '·' how it is read, and gives the braced form with a decimal
  // point, e.g. 2,5E+3 becomes {2.5E+3}.
  const struct {
    const char* expression;
    std::string hint;  // empty: none
  } rows[] = {
      {"6.022e23*2",
       "6.022e23 is read as 6,022\u00b7e\u00b723; a number with an exponent is "
       "written {6.022E23}"},
      {"1e-300/1e10",
       "1e-300 is read as 1\u00b7e-300; a number with an exponent is written "
       "{1E-300}"},
      {"2,5E+3", "2,5E+3 is read as 2,5\u00b7E+3; a number with an exponent is written {2.5E+3}"},
      {"{6.022E23}*2", ""},  // the way to write it
      {"2*e", ""},           // Euler's number on purpose
      {"3e", ""},            // no digit after it
      {"x1e5+1", ""},        // part of a name
      {"4e-", ""},
  };
  TempWorkdir dir;
  for (const auto& row : rows) {
    // -q leaves the steps out, and standard error must hold the hint alone, or nothing.
    const CliRun with = RunCli(dir, {"-q", row.expression});
    EXPECT_EQ(with.err, row.hint.empty() ? "" : row.hint + "\n") << row.expression;
  }
  // The answer is the one without the hint.
  EXPECT_EQ(RunCli(dir, {"-q", "6.022e23*2"}).out, RunCli(dir, {"-q", "6.022*e*23*2"}).out);
}

TEST(Cli, DataFilesStayByteForByte) {
  TempWorkdir dir;
  // log.ini is given known content first so that it can be compared with the other six files.
  dir.Write("bin/log.ini", "kept\r\n");
  std::vector<std::string> before;
  const char* files[] = {"general", "other", "mask", "graph", "vard", "vara", "log"};
  for (const char* name : files) before.push_back(dir.Read(std::string("bin/") + name + ".ini"));
  // Good answers, a syntax error and a fault must leave each of the seven files with the bytes it
  // had.
  RunCli(dir, {"2+3", "1/0", "rec[0]"});
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(dir.Read(std::string("bin/") + files[i] + ".ini"), before[i]) << files[i];
  }
}

// Parses each output line as one JSON value. parse throws on a line that is not JSON, which fails
// the calling test.
std::vector<nlohmann::json> JsonLines(const std::string& out) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(CliGraph, JsonTableOfSinOverTheDefaultRange) {
  TempWorkdir dir;
  // Without --range the range comes from the folder's graph.ini: x from 1 to 10, as the formula
  // shows.
  const CliRun run = RunCli(dir, {"--json", "--table", "sin[x]"});
  EXPECT_EQ(run.status, 0);
  const std::vector<nlohmann::json> lines = JsonLines(run.out);
  ASSERT_EQ(lines.size(), 1u);
  const nlohmann::json& line = lines[0];
  // rfind at position 0 checks only that the answer starts with the count; the time after it
  // varies.
  EXPECT_EQ(line["answer"].get<std::string>().rfind("10 calculation(s) done in ", 0), 0u);
  EXPECT_TRUE(line["bits"].is_null());
  // ans is the value at the last x, sin 10.
  EXPECT_EQ(line["ans"], "-0,54402111088937");
  const nlohmann::json& graph = line["graph"];
  EXPECT_EQ(graph["formula"], "f(x) = sin[x] , xE[1;10]");
  EXPECT_EQ(graph["points"], 10);
  ASSERT_EQ(graph["table"].size(), 10u);
  EXPECT_EQ(graph["table"][0], "x: 1 <=> f(x): = 0,841470984807897");
  EXPECT_EQ(graph["table"][9], "x: 10 <=> f(x): = -0,54402111088937");
  EXPECT_EQ(graph["count"], "10");
  EXPECT_EQ(graph["maxvalue"], "0,989358246623382");
  EXPECT_EQ(graph["minvalue"], "-0,958924274663138");
  EXPECT_EQ(graph["sum"], "1,41118837121802");
  EXPECT_EQ(graph["area"], "6,48951512933675");
  // top holds the rows above both neighbours, x 2 and 8, and max only the highest of them. bottom
  // and min both hold x 5 here.
  EXPECT_EQ(graph["top"], nlohmann::json::parse(R"(["x: 2 <=> f(x): = 0,909297426825682",
                                                    "x: 8 <=> f(x): = 0,989358246623382"])"));
  EXPECT_EQ(graph["tcount"], "2");
  EXPECT_EQ(graph["max"], nlohmann::json::parse(R"(["x: 8 <=> f(x): = 0,989358246623382"])"));
  EXPECT_EQ(graph["maxcount"], "1");
  EXPECT_EQ(graph["bottom"], nlohmann::json::parse(R"(["x: 5 <=> f(x): = -0,958924274663138"])"));
  EXPECT_EQ(graph["bcount"], "1");
  EXPECT_EQ(graph["min"], graph["bottom"]);
  EXPECT_EQ(graph["mincount"], "1");
  // zero names the x interval where the sign changes between two rows, e.g. 0,141 at x 3 and
  // -0,757 at x 4 give 3<x<4.
  EXPECT_EQ(graph["zero"], nlohmann::json::parse(R"(["x: 3<x<4 <=> f(x): = 0",
                                                     "x: 6<x<7 <=> f(x): = 0",
                                                     "x: 9<x<10 <=> f(x): = 0"])"));
  EXPECT_EQ(graph["zcount"], "3");
  // The rows stream first, as they are calculated; the other keys follow in the window's order.
  const std::vector<std::string> order = {"table",    "formula",  "points", "count",  "maxvalue",
                                          "minvalue", "sum",      "area",   "top",    "tcount",
                                          "max",      "maxcount", "bottom", "bcount", "min",
                                          "mincount", "zero",     "zcount", "steps",  "answer"};
  const std::string raw = run.out;
  size_t at = 0;
  for (const std::string& key : order) {
    // Each key is searched from where the one before it was found, so a key that appears only
    // earlier in the text is not found and the assertion names it.
    const size_t found = raw.find("\"" + key + "\":", at);
    ASSERT_NE(found, std::string::npos) << key;
    at = found;
  }
}

TEST(CliGraph, GraphKeyForEveryKindOfSolve) {
  TempWorkdir dir;
  // Three solves: one with no x, x*2 over the whole range, and 1/(x-5), which fails at x 5 after
  // four points.
  const CliRun run = RunCli(dir, {"--json", "2+3", "x*2", "1/(x-5)"});
  EXPECT_EQ(run.status, 1);
  const std::vector<nlohmann::json> lines = JsonLines(run.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].contains("graph"));
  EXPECT_TRUE(lines[0]["graph"].is_null());
  // Without --table the graph object holds only the formula and the point count.
  EXPECT_EQ(lines[1]["graph"],
            nlohmann::json::parse(R"({"formula":"f(x) = x*2 , xE[1;10]","points":10})"));
  EXPECT_EQ(lines[2]["answer"], "Error syntax, position before or after (/) is NaN");
  // A failed graph has no formula but counts the points made before it failed, x 1 to 4.
  EXPECT_EQ(lines[2]["graph"], nlohmann::json::parse(R"({"formula":null,"points":4})"));
}

TEST(CliGraph, TableBoxesAreNullWhenTheWindowCouldNotShowThem) {
  TempWorkdir dir;
  dir.Write("bin/general.ini", "1\r\n1\r\n0\r\n0\r\n1\r\n1\r\n0\r\n");  // tscheck off
  // Even with --table, the points are made but table, sum and zcount are null when general.ini
  // turns the table boxes off.
  const CliRun run = RunCli(dir, {"--json", "--table", "x"});
  EXPECT_EQ(run.status, 0);
  const nlohmann::json graph = JsonLines(run.out).at(0)["graph"];
  EXPECT_EQ(graph["points"], 10);
  EXPECT_TRUE(graph["table"].is_null());
  EXPECT_TRUE(graph["sum"].is_null());
  EXPECT_TRUE(graph["zcount"].is_null());
}

// The rows go out as they are calculated, so they come before the answer line they lead to.
TEST(CliGraph, PlainTablePrintsTheRowsBeforeTheAnswer) {
  TempWorkdir dir;
  // This graph.ini sets the range to 1 to 3 by 1, so three rows are made.
  dir.Write("bin/graph.ini",
            "1\r\n3\r\n1\r\n1\r\n0\r\n0\r\n0\r\n10\r\n1\r\n0\r\n0\r\n0\r\n10\r\n0\r\n0\r\n0\r\n"
            "0\r\n15102720\r\n16777215\r\n13158600\r\n13158600\r\n0\r\n10\r\n");
  const CliRun table = RunCli(dir, {"--table", "x^2", "2+3"});
  EXPECT_EQ(table.status, 0);
  // Rows 1, 4 and 9 come before the count line. The next expression's steps come after that
  // answer.
  EXPECT_EQ(table.out.rfind("x: 1 <=> f(x): = 1\nx: 2 <=> f(x): = 4\nx: 3 <=> f(x): = 9\n"
                            "3 calculation(s) done in ",
                            0),
            0u)
      << table.out;
  EXPECT_TRUE(table.out.ends_with(" per calculation)\nStep 1: 2+3\n= 5\n")) << table.out;

  // Without --table only the count line is written, and no row.
  const CliRun plain = RunCli(dir, {"x^2"});
  EXPECT_EQ(plain.out.find("x: "), std::string::npos) << plain.out;
  EXPECT_EQ(plain.out.rfind("3 calculation(s) done in ", 0), 0u) << plain.out;
}

// The command line runs the same loop as the window: every x of [start; stop], none beyond, and
// a range without x reported as such.
TEST(CliGraph, RangesEndAtStop) {
  // Each row sets start, stop and step in graph.ini and names the line that starts the answer and
  // the last row before it. 0 to 2 by 0,01 gives 201 x values, the last exactly 2, where sqrt[2-x]
  // is 0. 1,5 to 10 by 1 ends at 9,5. 10,5 to 10 holds no x and fails.
  const struct {
    const char* start;
    const char* stop;
    const char* inc;
    const char* expression;
    int status;
    std::string first_line;
    std::string last_row;
  } rows[] = {
      {"0", "2", "0,01", "sqrt[2-x]", 0, "201 calculation(s) done in ", "x: 2 <=> f(x): = 0"},
      {"1,5", "10", "1", "x", 0, "9 calculation(s) done in ", "x: 9,5 <=> f(x): = 9,5"},
      {"10,5", "10", "1", "x", 1, "The x range holds no x value. See --range START STOP STEP", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.start) + ".." + row.stop);
    TempWorkdir dir;
    dir.Write("bin/graph.ini",
              std::string(row.start) + "\r\n" + row.stop + "\r\n" + row.inc +
                  "\r\n1\r\n0\r\n0\r\n0\r\n10\r\n1\r\n0\r\n0\r\n0\r\n10\r\n0\r\n0\r\n0\r\n"
                  "0\r\n15102720\r\n16777215\r\n13158600\r\n13158600\r\n0\r\n10\r\n");
    const CliRun run = RunCli(dir, {"--table", row.expression});
    EXPECT_EQ(run.status, row.status);
    // The answer line follows the last row.
    const std::string before = row.last_row.empty() ? "" : row.last_row + "\n";
    // The answer must follow the last row directly and must be the output's last line: the first
    // line break after it is the final character.
    const size_t answer = run.out.find(before + row.first_line);
    ASSERT_NE(answer, std::string::npos) << run.out;
    EXPECT_EQ(run.out.find('\n', answer + before.size()), run.out.size() - 1) << run.out;
    if (row.last_row.empty()) {
      // With no x no row is written, so the message is the whole output.
      EXPECT_EQ(answer, 0u) << run.out;
    }
  }
}

// A run that fails half way has written the rows it calculated; the JSON line still parses,
// with the rows so far and the boxes the window could not show as null.
TEST(CliGraph, RowsOfARunThatFailsAreThoseCalculated) {
  TempWorkdir dir;
  // Rows for x 1 to 4 are written before 1/(x-5) fails at x 5, and the error line follows them.
  const CliRun text = RunCli(dir, {"--table", "-q", "1/(x-5)"});
  EXPECT_EQ(text.status, 1);
  EXPECT_EQ(text.out,
            "x: 1 <=> f(x): = -0,25\nx: 2 <=> f(x): = -0,333333333333333\n"
            "x: 3 <=> f(x): = -0,5\nx: 4 <=> f(x): = -1\n"
            "Error syntax, position before or after (/) is NaN\n");
  const CliRun json = RunCli(dir, {"--json", "--table", "1/(x-5)", "2+3"});
  const std::vector<nlohmann::json> lines = JsonLines(json.out);
  ASSERT_EQ(lines.size(), 2u) << json.out;
  EXPECT_EQ(lines[0]["expression"], "1/(x-5)");
  EXPECT_EQ(lines[0]["graph"]["table"].size(), 4u);
  EXPECT_EQ(lines[0]["graph"]["points"], 4);
  // count is null because the run stopped before the summary boxes were filled.
  EXPECT_TRUE(lines[0]["graph"]["count"].is_null());
  EXPECT_EQ(lines[0]["answer"], "Error syntax, position before or after (/) is NaN");
  // The expression after the failed graph is still solved.
  EXPECT_EQ(lines[1]["value"], 5);
}

// The rows of a range of 2^31 x values start at once and a reader that has seen enough ends
// the run: nothing is kept while they stream, so nothing must be calculated in full first.
TEST(CliGraph, TableOfTheLargestRangeStreamsAndEndsWithItsReader) {
  TempWorkdir dir;
  for (const char* format : {"", "--json"}) {
    SCOPED_TRACE(format);
    // bash provides PIPESTATUS. head stops reading after 60 bytes, and timeout would end a program
    // still running with status 124. The rows must therefore start at once, and the program must
    // stop once its output pipe is closed, long before the range of 0 to 2147483646 is done.
    const std::string command = "timeout 120 " + std::string(QUORVEX_CLI) + " --dir " +
                                Quote(dir.root().string()) + " " + format +
                                " --range 0 2147483646 1 --table x | head -c 60; "
                                "echo; echo status ${PIPESTATUS[0]}";
    // popen captures everything the command prints, including the two echo lines.
    FILE* pipe = popen(("bash -c " + Quote(command)).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[256];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
    // format is "" for plain text, so *format tests its first character.
    const std::string first = *format ? "{\"expression\":\"x\",\"graph\":{\"table\":[\"x: 0"
                                      : "x: 0 <=> f(x): = 0\nx: 1 <=> f(x): = 1\nx: ";
    EXPECT_EQ(out.rfind(first, 0), 0u) << out;
    EXPECT_EQ(out.find("status 124"), std::string::npos) << "the run went on: " << out;
  }
}

TEST(CliGraph, SettingsErrorsEndWithStatusOne) {
  TempWorkdir dir;
  // A step of 0 makes the range unreadable. The message is the whole standard output and the
  // status is 1.
  dir.Write("bin/graph.ini",
            "1\r\n10\r\n0\r\n1\r\n0\r\n0\r\n0\r\n10\r\n1\r\n0\r\n0\r\n0\r\n10\r\n0\r\n0\r\n0\r\n"
            "0\r\n15102720\r\n16777215\r\n13158600\r\n13158600\r\n0\r\n10\r\n");  // inc 0
  const CliRun run = RunCli(dir, {"x"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "The x range cannot be read: START, STOP and STEP are numbers and STEP is above 0. See "
            "--range START STOP STEP\n");
}

}  // namespace
}  // namespace quorvex

namespace quorvex {
namespace {

// The parts of a JSON line that ExpectLines compares. fault stays JSON null unless a row names a
// fault.
struct CliLine {
  std::vector<std::string> steps;
  std::string answer;
  nlohmann::json fault = nullptr;
};

// Requires one JSON line per expected entry, in order, and compares only steps, answer and fault.
// An extra line stops the test at ASSERT_LT; a missing line fails the count at the end.
void ExpectLines(const std::string& out, const std::vector<CliLine>& expected) {
  std::istringstream stream(out);
  std::string text;
  size_t i = 0;
  for (; std::getline(stream, text); ++i) {
    ASSERT_LT(i, expected.size()) << text;
    const nlohmann::json line = nlohmann::json::parse(text);
    EXPECT_EQ(line["steps"], nlohmann::json(expected[i].steps)) << i;
    EXPECT_EQ(line["answer"], expected[i].answer) << i;
    EXPECT_EQ(line["fault"], expected[i].fault) << i;
  }
  EXPECT_EQ(i, expected.size());
}

TEST(CliExamples, FunctionCallsMessagesAndFaults) {
  TempWorkdir dir;
  // sqrt and log show steps. sin[1;2] shows the parameter count check. foo and Sin show the
  // unknown name message, the case of the name mattering. rec[0] shows a fault, and sqrt[-1] a NAN
  // step.
  const CliRun run = RunCli(dir, {"--json", "sqrt[9+7]*2", "log[8;2]", "sin[1;2]", "foo[1]",
                                  "Sin[0]", "rec[0]", "sqrt[-1]"});
  EXPECT_EQ(run.status, 1);
  const std::string not_a_function =
      "' is not a function. See quorvex-cli --functions for a list of all available functions";
  ExpectLines(run.out, {
                           {{"Step 1: sqrt[9+7]*2", "Step 2: sqrt[16]*2", "Step 3: 4*2"}, "= 8"},
                           {{"Step 1: log[8;2]", "Step 2: 3"}, "= 3"},
                           {{"Step 1: sin[1;2]"}, "Function 'sin' need 1 parameter(s), got 2"},
                           {{"Step 1: foo[1]"}, "'foo" + not_a_function},
                           {{"Step 1: Sin[0]"}, "'Sin" + not_a_function},
                           {{"Step 1: rec[0]"}, "", "Floating point division by zero"},
                           {{"Step 1: sqrt[-1]", "Step 2: NAN"},
                            "Error syntax, position 1 or first position after ( or [ is NaN"},
                       });
}

TEST(CliExamples, DeclaredVariables) {
  TempWorkdir dir;
  // Names in vard.ini pair line by line with expressions in vara.ini: b is 1+1, rad is 2 and area
  // is pi*rad^2.
  dir.Write("bin/vard.ini", "b\r\nrad\r\narea\r\n");
  dir.Write("bin/vara.ini", "1+1\r\n2\r\npi*rad^2\r\n");
  const CliRun run = RunCli(dir, {"--json", "b*3", "(b)*3", "area", "ans*2"});
  EXPECT_EQ(run.status, 0);
  // A variable goes in as its text without brackets, so b*3 becomes 1+1*3 = 4 while (b)*3 gives 6.
  // rad inside area is also put in before the first step.
  ExpectLines(run.out, {
                           {{"Step 1: 1+1*3"}, "= 4"},
                           {{"Step 1: (1+1)*3", "Step 2: (2)*3"}, "= 6"},
                           {{"Step 1: 3,14159265358979*2^2"}, "= 12,5663706143592"},
                           {{"Step 1: 12,5663706143592*2"}, "= 25,1327412287184"},
                       });
}

TEST(CliExamples, MissingVariableFileEndsWithItsMessages) {
  TempWorkdir dir;
  // With vard.ini gone, the data folder is refused with status 2, and the message names both
  // variable files.
  dir.Remove("bin/vard.ini");
  const CliRun run = RunCli(dir, {"2"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "quorvex-cli: cannot use the data folder " + dir.root().string() +
                         ": could not find or open bin/vara.ini or bin/vard.ini\n");
}

}  // namespace
}  // namespace quorvex
