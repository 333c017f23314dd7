// The messages only quorvex-cli writes, each through a real run, checked on standard error with
// the kind's text; the rows must reach exactly the kinds that the core's catalogue test leaves
// to the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/messages.h"
#include "support/message_reach.h"
#include "tests/cli/run_cli.h"

namespace quorvex {
namespace {

using testing_support::CliRun;
using testing_support::RunCli;
using testing_support::TempWorkdir;

struct CliMessageRow {
  const char* name;
  MessageKind kind;
  std::vector<std::string> args;
  std::string first_error_line;
};

void PrintTo(const CliMessageRow& row, std::ostream* out) { *out << row.name; }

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
};

class CliMessageTest : public ::testing::TestWithParam<CliMessageRow> {};

TEST_P(CliMessageTest, WritesItsKindsText) {
  const CliMessageRow& row = GetParam();
  TempWorkdir dir;
  const CliRun run = RunCli(dir, row.args);
  EXPECT_NE(run.status, 0);
  EXPECT_EQ(run.err.substr(0, run.err.find('\n')), row.first_error_line);
  // The text is the kind's own, whatever value went in.
  const std::string_view pattern = MessageTemplate(row.kind);
  const std::string fixed(pattern.substr(0, pattern.find('%')));
  EXPECT_EQ(row.first_error_line.substr(0, fixed.size()), fixed);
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
