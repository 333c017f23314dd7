// A solve whose expression log cannot be written reports the fault for the general error report
// and never success, and the old log stays whole.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/calculator.h"
#include "gtest/gtest.h"
#include "support/fault_sandbox.h"
#include "support/temp_workdir.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;
using testing_support::FileBytes;
using testing_support::FileFault;
using testing_support::RunUnderFault;
using testing_support::SandboxResult;
using testing_support::TempWorkdir;

// Both message channels are dropped, so the test judges only what Solve returns and what it leaves
// in log.ini, not what start-up shows.
class SilentNotifier : public Notifier {
 public:
  void ShowMessage(const Message&) override {}
  void ShowErrorReport(std::string_view) override {}
};

// The log's bytes before the faulted solve, with CRLF line ends; afterwards the file must still
// match them byte for byte.
constexpr char kOldLog[] = "2*3\r\npi\r\n";

class SolveLogFaultTest : public ::testing::TestWithParam<FileFault> {};

TEST_P(SolveLogFaultTest, FaultReportedAndOldLogKept) {
  TempWorkdir dir;
  const fs::path bin = dir.File("bin");
  // The first lambda fills bin with the defaults and the old log. The second runs the solve and
  // returns its problems joined into one string, which stays empty when every check holds.
  const SandboxResult result = RunUnderFault(
      GetParam(), bin,
      [&]() -> std::string {
        for (const auto& entry : fs::directory_iterator(QUORVEX_DEFAULT_BIN)) {
          fs::copy_file(entry.path(), bin / entry.path().filename());
        }
        // This is written after the copy, so it replaces any default log.ini with kOldLog.
        std::ofstream(bin / "log.ini", std::ios::binary) << kOldLog;
        return "";
      },
      [&]() -> std::string {
        Calculator calculator(dir.root());
        SilentNotifier notifier;
        if (!calculator.StartUp(notifier)) return "start-up failed";
        // With logcheck off the solve would not write the log and would never reach the fault, so
        // that is reported as a problem rather than passing.
        if (!calculator.general().logcheck) return "the default general.ini has logcheck off";
        const std::vector<std::string> list = {"2*3", "1+1"};
        const SolveOutcome outcome = calculator.Solve(list, 1);
        std::string problems;
        if (outcome.succeeded) problems += "solve succeeded; ";
        // find accepts any text around the path of log.ini in the fault message.
        const std::string expected = "Could not write '" + (bin / "log.ini").string() + "'";
        if (!outcome.fault || outcome.fault->find(expected) == std::string::npos) {
          problems += "fault text: " + outcome.fault.value_or("<none>") + "; ";
        }
        if (!outcome.answer.empty()) problems += "answer: " + outcome.answer + "; ";
        if (FileBytes(bin / "log.ini") != kOldLog) problems += "log changed; ";
        return problems;
      });
  // A host where the sandbox cannot set up the fault skips the test instead of failing it.
  if (result.kind == SandboxResult::kUnavailable) GTEST_SKIP() << result.text;
  EXPECT_EQ(result.kind, SandboxResult::kPassed) << result.text;
}

INSTANTIATE_TEST_SUITE_P(EveryFault, SolveLogFaultTest,
                         ::testing::Values(FileFault::kReadOnlyFolder, FileFault::kDiskFull,
                                           FileFault::kFileSizeLimit),
                         [](const auto& info) {
                           return std::string(testing_support::FileFaultName(info.param));
                         });

}  // namespace
}  // namespace quorvex
