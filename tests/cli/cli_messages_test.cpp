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
  kWorkdir,
  kNoDataFolder,  // no --dir, in an empty folder, with an empty data home
  kFullOutput,    // standard output on /dev/full
};

struct CliMessageRow {
  const char* name;
  MessageKind kind;
  std::vector<std::string> args;
  std::string error_line;  // {root} stands for the run's folder, {share} for the installed one
  size_t line = 0;         // which line of standard error
  Setting setting = Setting::kWorkdir;
};

void PrintTo(const CliMessageRow& row, std::ostream* out) { *out << row.name; }

CliRun RunIn(const TempWorkdir& dir, const CliMessageRow& row) {
  if (row.setting == Setting::kWorkdir) return RunCli(dir, row.args);
  const std::string err = Quote(dir.File("stderr.txt").string());
  std::string command;
  if (row.setting == Setting::kNoDataFolder) {
    fs::create_directory(dir.File("empty"));
    command = "cd " + Quote(dir.File("empty").string()) +
              " && XDG_DATA_HOME=" + Quote(dir.File("data").string()) + " " + QUORVEX_CLI;
  } else {
    command = std::string(QUORVEX_CLI) + " --dir " + Quote(dir.root().string());
  }
  for (const std::string& arg : row.args) command += " " + Quote(arg);
  command += " </dev/null 2>" + err;
  if (row.setting == Setting::kFullOutput) command += " >/dev/full";
  CliRun run;
  const int status = std::system(command.c_str());
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = dir.Read("stderr.txt");
  return run;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
  return text;
}

std::string LineOf(const std::string& text, size_t n) {
  size_t start = 0;
  for (size_t i = 0; i < n && start != std::string::npos; ++i) {
    start = text.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return "(no line " + std::to_string(n) + ")";
  return text.substr(start, text.find('\n', start) - start);
}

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
     "quorvex-cli: --range: The x range holds no x value. See (Tools/Graph options/Calculations)"},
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
};

class CliMessageTest : public ::testing::TestWithParam<CliMessageRow> {};

TEST_P(CliMessageTest, WritesItsKindsText) {
  const CliMessageRow& row = GetParam();
  TempWorkdir dir;
  const CliRun run = RunIn(dir, row);
  EXPECT_NE(run.status, 0);
  const fs::path share =
      (fs::canonical(QUORVEX_CLI).parent_path() / ".." / "share" / "quorvex").lexically_normal();
  const std::string expected =
      Replace(Replace(row.error_line, "{root}", dir.root().string()), "{share}", share.string());
  EXPECT_EQ(LineOf(run.err, row.line), expected) << run.err;
  // The text is the kind's own, whatever value went in.
  const std::string_view pattern = MessageTemplate(row.kind);
  const std::string fixed(pattern.substr(0, pattern.find('%')));
  EXPECT_EQ(row.error_line.substr(0, fixed.size()), fixed);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CliMessageTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CliMessages, TheRowsReachEveryKindLeftToTheCommandLine) {
  for (const MessageKind kind : testing_support::kCliMessageKinds) {
    EXPECT_EQ(std::count_if(std::begin(kRows), std::end(kRows),
                            [&](const CliMessageRow& row) { return row.kind == kind; }),
              1)
        << static_cast<int>(kind);
  }
  EXPECT_EQ(std::size(kRows), testing_support::kCliMessageKinds.size());
}

}  // namespace
}  // namespace quorvex
