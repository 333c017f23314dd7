// The messages only quorvex-cli writes, each through a real run, checked on standard error with
// the kind's text; the rows must reach exactly the kinds that the core's catalogue test leaves
// to the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/messages.h"
#include "support/message_reach.h"
#include "tests/cli/run_cli.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;
using testing_support::CliRun;
using testing_support::Quote;
using testing_support::RunCli;
using testing_support::TempWorkdir;

// How a row runs the program: on the working folder, or in the situations that the usual run
// cannot make.
enum class Setting {
  // The default setting: RunIn hands the row's arguments straight to RunCli on the prepared
  // working folder, with nothing else changed.
  kWorkdir,
  kNoDataFolder,        // no --dir, in an empty folder, with an empty data home
  kFullOutput,          // standard output on /dev/full
  kFolderInput,         // standard input is a folder
  kBackwardsGraphFile,  // bin/graph.ini holds a range from 10 down to 1
};

// One table row: the run to make, the line it must print and the kind whose template text that
// line must hold after prefix. Rows are aggregate-initialized in field order, so a row that needs
// setting also spells out line, and a row that needs answer or fails also spells out setting and
// prefix.
struct CliMessageRow {
  const char* name;
  MessageKind kind;
  std::vector<std::string> args;
  std::string error_line;  // {root} stands for the run's folder, {share} for the installed one
  // Counted from 0. When answer is set, the line is taken from standard output instead.
  size_t line = 0;         // which line of standard error
  Setting setting = Setting::kWorkdir;
  // The text before the kind's own in the line, where another message holds it.
  std::string prefix = "";
  bool answer = false;  // the line is an answer on standard output, not on standard error
  bool fails = true;    // a hint leaves the run's status 0
};

// gtest finds this overload by argument-dependent lookup when it prints a parameter, so a failing
// row shows its name instead of a dump of its bytes.
void PrintTo(const CliMessageRow& row, std::ostream* out) { *out << row.name; }

// kWorkdir and kBackwardsGraphFile go through RunCli. The other three settings need redirections
// that RunCli does not make, so a shell command is built and run with std::system. Its standard
// error and standard output are caught in files of the working folder and read back into a CliRun.
CliRun RunIn(const TempWorkdir& dir, const CliMessageRow& row) {
  if (row.setting == Setting::kWorkdir) return RunCli(dir, row.args);
  if (row.setting == Setting::kBackwardsGraphFile) {
    // Start and stop are the graph options' first two lines.
    std::string graph = dir.Read("bin/graph.ini");
    // graph.find("\r\n") is the end of the first line, and searching from 2 past it finds the end
    // of the second. The replace therefore swaps the first two lines for 10 and 1 and keeps the
    // second line's CRLF, e.g. "1\r\n10\r\n1\r\n..." becomes "10\r\n1\r\n1\r\n...".
    graph.replace(0, graph.find("\r\n", graph.find("\r\n") + 2), "10\r\n1");
    dir.Write("bin/graph.ini", graph);
    return RunCli(dir, row.args);
  }
  const std::string err = Quote(dir.File("stderr.txt").string());
  std::string command;
  // Running from an empty folder, with XDG_DATA_HOME pointing into the working folder, leaves no
  // ./bin and no {root}/data/quorvex/bin for the program to find.
  if (row.setting == Setting::kNoDataFolder) {
    fs::create_directory(dir.File("empty"));
    command = "cd " + Quote(dir.File("empty").string()) +
              " && XDG_DATA_HOME=" + Quote(dir.File("data").string()) + " " + QUORVEX_CLI;
  } else {
    // The other two shell settings name the working folder with --dir, as RunCli's runs do.
    command = std::string(QUORVEX_CLI) + " --dir " + Quote(dir.root().string());
  }
  // Each argument goes through Quote on its own, so an argument holding a line break, such as the
  // mask row's "0\n0", stays one word of the command.
  for (const std::string& arg : row.args) command += " " + Quote(arg);
  // For kFolderInput, standard input is the working folder itself, so reading it fails with "Is a
  // directory". Every other setting reads an empty /dev/null.
  command +=
      row.setting == Setting::kFolderInput ? " <" + Quote(dir.root().string()) : " </dev/null";
  command += " 2>" + err;
  // /dev/full accepts the redirection but fails each write for lack of space, which drives the
  // output failure message. Nothing is read back from it, so run.out stays empty.
  command += row.setting == Setting::kFullOutput ? " >/dev/full"
                                                 : " >" + Quote(dir.File("stdout.txt").string());
  CliRun run;
  // std::system returns a wait status. WIFEXITED and WEXITSTATUS turn it into the exit code, or -1
  // when the shell did not exit normally.
  const int status = std::system(command.c_str());
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = dir.Read("stderr.txt");
  if (row.setting != Setting::kFullOutput) run.out = dir.Read("stdout.txt");
  return run;
}

// Replaces every occurrence of from, each search starting again at the front, e.g. ("{root}/x",
// "{root}", "/tmp/w") gives "/tmp/w/x".
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
  return text;
}

// Skips n line breaks to reach line n, counted from 0, and returns it without its break, e.g.
// LineOf("a\nb\n", 1) is "b". When the text has fewer breaks than that, a marker naming n comes
// back, so the comparison fails with a readable value.
std::string LineOf(const std::string& text, size_t n) {
  size_t start = 0;
  for (size_t i = 0; i < n && start != std::string::npos; ++i) {
    start = text.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return "(no line " + std::to_string(n) + ")";
  return text.substr(start, text.find('\n', start) - start);
}

// One row per command-line message kind. The last test checks that each kind of kCliMessageKinds
// is in exactly one row and that the table has as many rows as the list has kinds.
const CliMessageRow kRows[] = {
    {"UntrappedFault",
     MessageKind::kCliError,
     {"rec[0]"},
     "Error: Floating point division by zero"},
    {"DirWithoutValue",
     MessageKind::kCliDirNeedsValue,
     {"--dir"},
     "quorvex-cli: --dir needs a folder"},
    {"UnknownOption",
     MessageKind::kCliUnknownOption,
     {"--bogus"},
     "quorvex-cli: unknown option --bogus"},
    {"HelpHintAfterAnUnusableArgument",
     MessageKind::kCliTryHelp,
     {"--mask"},
     "Try 'quorvex-cli --help'",
     1},
    {"FlagWithAnAttachedValue",
     MessageKind::kCliTakesNoValue,
     {"--table=1", "1"},
     "quorvex-cli: option --table takes no '='"},
    {"BaseWithoutValue",
     MessageKind::kCliBaseNeedsValue,
     {"--base"},
     "quorvex-cli: --base needs 2, 4, 8, 10 or 16"},
    {"BaseNoRadix",
     MessageKind::kCliBaseRefused,
     {"--base=3", "1"},
     "quorvex-cli: --base takes 2, 4, 8, 10 or 16, not '3'"},
    {"MaskWithoutValue",
     MessageKind::kCliMaskNeedsValue,
     {"--mask"},
     "quorvex-cli: --mask needs a digit pattern"},
    {"MaskOverTwoLines",
     MessageKind::kCliMaskRefused,
     {"--mask", "0\n0", "1"},
     "quorvex-cli: --mask takes one line, without a line break"},
    {"RangeShort",
     MessageKind::kCliRangeNeedsValues,
     {"--range", "1", "2"},
     "quorvex-cli: --range needs START STOP STEP"},
    {"RangeBackwards",
     MessageKind::kCliRangeRefused,
     {"--range", "5", "1", "1", "x"},
     "quorvex-cli: --range: The x range holds no x value. See --range START STOP STEP"},
    {"SciOutsideDecimal",
     MessageKind::kCliSciNeedsDecimal,
     {"--sci", "--base", "16", "1"},
     "quorvex-cli: --sci needs the number system Decimal (--base 10)"},
    {"NoDataFolderFound",
     MessageKind::kCliNoDataFiles,
     {"1+1"},
     "quorvex-cli: no data files in ./bin, {root}/data/quorvex/bin or {share}/bin; name the "
     "folder that holds bin/ with --dir DIR",
     0,
     Setting::kNoDataFolder},
    // The hint comes first; the answer to "?-1" is then a failure of its own.
    {"CharacterOutsideWindows1252",
     MessageKind::kCliUnreadableCharacter,
     {"\u2603-1"},
     "quorvex-cli: column 1: '\u2603' (U+2603) is no character of an expression; it is read as "
     "'?'"},
    {"InvalidUtf8Byte",
     MessageKind::kCliUnreadableByte,
     {"2*\xFF"},
     "quorvex-cli: column 3: '?' (byte) is no character of an expression; it is read as '?'"},
    {"OutputOnAFullDevice",
     MessageKind::kCliOutputFailed,
     {"1+1"},
     "quorvex-cli: could not write to standard output: No space left on device",
     0,
     Setting::kFullOutput},
    // The solve's messages that name a window's menu say where to look in a terminal.
    {"NotAFunction",
     MessageKind::kCliNotAFunction,
     {"-q", "Sin[1]"},
     "'Sin' is not a function. See quorvex-cli --functions for a list of all available functions",
     0,
     Setting::kWorkdir,
     "",
     true},
    {"VariableLoop",
     MessageKind::kCliVariableLoop,
     {"-q", "--let", "loop=loop+1", "loop"},
     "Unstoppable variable loop: a variable's expression uses the variable itself. See --let and "
     "the variables of bin/vard.ini and bin/vara.ini",
     0,
     Setting::kWorkdir,
     "",
     true},
    {"TooLongOnceSubstituted",
     MessageKind::kCliTooLongSubstituted,
     {"-q", "--let", "v=" + std::string(30000, '1'), "v+v+v"},
     "Too long expression once its variables are in: at most 65536 characters. See --let and "
     "the variables of bin/vard.ini and bin/vara.ini",
     0,
     Setting::kWorkdir,
     "",
     true},
    {"RangeUnreadable",
     MessageKind::kCliRangeErrors,
     {"--range", "a", "1", "1", "x"},
     "quorvex-cli: --range: The x range cannot be read: START, STOP and STEP are numbers and STEP "
     "is above 0. See --range START STOP STEP",
     0,
     Setting::kWorkdir,
     "quorvex-cli: --range: "},
    {"RangeEmptyInTheGraphOptions",
     MessageKind::kCliEmptyRange,
     {"-q", "x"},
     "The x range holds no x value. See --range START STOP STEP",
     0,
     Setting::kBackwardsGraphFile,
     "",
     true},
    {"IncrementLostInX",
     MessageKind::kCliIncrementTooSmall,
     {"-q", "--range", "1E20", "1E20", "0.5", "x"},
     "The x increment is too small to change x. See --range START STOP STEP",
     0,
     Setting::kWorkdir,
     "",
     true},
    {"ExponentNotation",
     MessageKind::kCliExponentHint,
     {"-q", "6.022e23*2"},
     "6.022e23 is read as 6,022\u00b7e\u00b723; a number with an exponent is written {6.022E23}",
     0,
     Setting::kWorkdir,
     "",
     false,
     false},
    {"LetWithoutEquals",
     MessageKind::kCliLetNeedsValue,
     {"--let", "rate", "1"},
     "quorvex-cli: --let needs NAME=EXPRESSION, on one line"},
    {"LetOfAConstantName",
     MessageKind::kCliLetRefused,
     {"--let", "r=2", "pi*r^2"},
     "quorvex-cli: --let: 'r' is used by Quorvex: ans, x and the names of constants and functions "
     "name no variable"},
    {"DataFolderWithoutFiles",
     MessageKind::kCliDataFileUnusable,
     {"--dir", "/nonexistent-quorvex", "1"},
     "quorvex-cli: cannot use the data folder /nonexistent-quorvex: could not find or open "
     "bin/general.ini"},
    {"FolderAsStandardInput",
     MessageKind::kCliInputFailed,
     {},
     "quorvex-cli: could not read standard input: Is a directory",
     0,
     Setting::kFolderInput},
    {"UnknownFunctionName",
     MessageKind::kCliNoSuchFunction,
     {"--functions", "loan"},
     "quorvex-cli: no function 'loan'; quorvex-cli --functions lists them all"},
    {"UnknownConstantName",
     MessageKind::kCliNoSuchConstant,
     {"--constants", "rydberg"},
     "quorvex-cli: no constant 'rydberg'; quorvex-cli --constants lists them all"},
};

// Value-parameterized over kRows: each row becomes a test of its own.
class CliMessageTest : public ::testing::TestWithParam<CliMessageRow> {};

// Two checks per row. The run's chosen output line must equal the row's text with its placeholders
// filled in. That text must also carry, after prefix, the fixed start of the kind's template.
TEST_P(CliMessageTest, WritesItsKindsText) {
  const CliMessageRow& row = GetParam();
  TempWorkdir dir;
  const CliRun run = RunIn(dir, row);
  // Hint rows set fails to false and expect status 0; every other row expects a nonzero status.
  EXPECT_EQ(run.status != 0, row.fails) << run.status;
  // The installed share folder is worked out from the program's real path, e.g.
  // /opt/q/bin/quorvex-cli gives /opt/q/share/quorvex once lexically_normal removes the "..".
  const fs::path share =
      (fs::canonical(QUORVEX_CLI).parent_path() / ".." / "share" / "quorvex").lexically_normal();
  const std::string expected =
      Replace(Replace(row.error_line, "{root}", dir.root().string()), "{share}", share.string());
  EXPECT_EQ(LineOf(row.answer ? run.out : run.err, row.line), expected) << run.out << run.err;
  // The text is the kind's own, whatever value went in.
  const std::string_view pattern = MessageTemplate(row.kind);
  // The template's text before its first placeholder. With no '%', find gives npos and substr
  // keeps the whole template.
  const std::string fixed(pattern.substr(0, pattern.find('%')));
  // These two checks compare the row's own text, not the program's output: they hold the table to
  // the catalogue, while the check above holds the program to the table.
  EXPECT_EQ(row.error_line.substr(0, row.prefix.size()), row.prefix);
  EXPECT_EQ(row.error_line.substr(row.prefix.size(), fixed.size()), fixed);
}

// The generator turns each row's name into the test's name, so row names must be unique and made
// only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, CliMessageTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CliMessages, TheRowsReachEveryKindLeftToTheCommandLine) {
  for (const MessageKind kind : testing_support::kCliMessageKinds) {
    // Exactly one row per kind: a kind with no row, or one tested twice, fails here and prints the
    // kind's number.
    EXPECT_EQ(std::count_if(std::begin(kRows), std::end(kRows),
                            [&](const CliMessageRow& row) { return row.kind == kind; }),
              1)
        << static_cast<int>(kind);
  }
  // Equal sizes, together with one row per kind, leave no row for a kind outside the list.
  EXPECT_EQ(std::size(kRows), testing_support::kCliMessageKinds.size());
}

}  // namespace
}  // namespace quorvex
