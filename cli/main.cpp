// quorvex-cli: solves expressions over one Calculator, as one run of the window program would.
// Its options, JSON keys and exit statuses are a contract: change them only by adding.
//
// The arguments (options.h) name the data folder or let data_folder.h find one, and may carry
// settings for this run (overrides.h). Each expression comes from the arguments, from
// standard input (input_lines.h, in bounded memory) or from the terminal (interactive.h); it
// is normalised from typographic UTF-8, converted to Windows-1252, solved, and printed
// (output.h).
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <string>

#include "app/calculator.h"
#include "cli/completion.h"
#include "cli/data_folder.h"
#include "cli/exponent_hint.h"
#include "cli/input_lines.h"
#include "cli/interactive.h"
#include "cli/interrupt.h"
#include "cli/listing.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/overrides.h"
#include "common/cp1252.h"
#include "common/messages.h"
#include "common/typographic_input.h"

namespace quorvex::cli {
namespace {

// The start-up's messages. A data file that cannot be read is said in one line that names the
// folder and the file; the closing notice and the files after it add nothing here, as the run
// ends at once.
class StderrNotifier : public Notifier {
 public:
  explicit StderrNotifier(const std::filesystem::path& folder)
      : folder_(std::filesystem::absolute(folder).lexically_normal()) {}

  void ShowMessage(const Message& message) override {
    if (message.kind == MessageKind::kWillBeClosed) return;
    std::string file;
    if (message.kind == MessageKind::kCouldNotOpen) {
      const std::optional<MessageMatch> match = MatchMessage(message.text);
      if (match && !match->values.empty()) file = match->values[0];
    } else if (message.kind == MessageKind::kVariableFilesMissing) {
      file = "bin/vara.ini or bin/vard.ini";
    } else {
      std::cerr << Cp1252ToUtf8(message.text) << '\n';
      return;
    }
    if (reported_) return;
    reported_ = true;
    std::cerr << MessageText(MessageKind::kCliDataFileUnusable,
                             {folder_.string(), Cp1252ToUtf8(file)})
              << '\n';
  }
  void ShowErrorReport(std::string_view text) override {
    std::cerr << Cp1252ToUtf8(MessageText(MessageKind::kCliError, {text})) << '\n';
  }

 private:
  std::filesystem::path folder_;
  bool reported_ = false;
};

// The line editor keeps only the characters of the locale's character type, and the program
// reads every text as UTF-8: the user's locale when it is UTF-8, else C.UTF-8 (under LC_ALL=C,
// too), so that typed and pasted characters reach the expression whole.
void SetCharacterTypeLocale() {
  if (std::setlocale(LC_CTYPE, "") != nullptr && std::string_view(nl_langinfo(CODESET)) == "UTF-8")
    return;
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "C");
}

// Exponent notation reads as a product with Euler's number; the answer stands, with a hint.
void HintExponent(const std::string& expression) {
  if (const std::optional<std::string> hint = ExponentHint(expression)) {
    std::cerr << Cp1252ToUtf8(*hint) << '\n';
  }
}

// A character that reaches the calculation as "?" explains a message about an operator the
// user never typed; name it before the answer.
void HintUnreadable(const std::string& utf8) {
  const std::optional<UnreadableCharacter> found = FirstUnreadableCharacter(utf8);
  if (!found) return;
  const std::string column = std::to_string(found->column);
  if (found->code_point == 0) {
    std::cerr << MessageText(MessageKind::kCliUnreadableByte, {column}) << '\n';
    return;
  }
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(found->code_point));
  std::cerr << MessageText(MessageKind::kCliUnreadableCharacter, {column, found->text, code})
            << '\n';
}

// errno of the first failed write to standard output, or -1 when none failed.
int FlushOutput(int failed_errno) {
  if (failed_errno >= 0) return failed_errno;
  errno = 0;
  std::cout.flush();
  return std::cout.good() && std::ferror(stdout) == 0 ? -1 : errno;
}

// The status of a run that only wrote a text (--help, --version, a listing): a failed write
// makes it 1, after a line on standard error.
int StatusAfterWrite(int status) {
  // A write that failed on the way left its reason in errno.
  const int failed = std::cout.good() ? FlushOutput(-1) : errno;
  if (failed < 0) return status;
  std::cerr << MessageText(MessageKind::kCliOutputFailed,
                           {std::strerror(failed > 0 ? failed : EIO)})
            << '\n';
  return kSomeFailed;
}

// Standard input that is no stream of lines (a folder) or cannot be read ends the run as
// unusable: an empty answer would pass for success.
bool ReadableInput() {
  struct stat info {};
  if (fstat(STDIN_FILENO, &info) == 0 && S_ISDIR(info.st_mode)) {
    std::cerr << MessageText(MessageKind::kCliInputFailed, {std::strerror(EISDIR)}) << '\n';
    return false;
  }
  return true;
}

int Run(int argc, char** argv) {
  SetCharacterTypeLocale();
  const ParsedArguments parsed = ParseArguments(argc, argv, std::cout, std::cerr);
  if (!parsed.options) {
    return parsed.status == kAllSolved ? StatusAfterWrite(kAllSolved) : parsed.status;
  }
  const Options& options = *parsed.options;
  if (options.listing)
    return StatusAfterWrite(PrintListing(*options.listing, std::cout, std::cerr));

  const std::optional<std::filesystem::path> folder = FindDataFolder(options.dir, std::cerr);
  if (!folder) return kUnusable;
  Calculator calculator(*folder, LogWriting::kOff);
  StderrNotifier notifier(*folder);
  if (!calculator.StartUp(notifier)) return kUnusable;
  if (!ApplyOverrides(options.overrides, calculator, std::cerr)) return kUnusable;
  const bool interactive = options.expressions.empty() && isatty(STDIN_FILENO);
  if (options.expressions.empty() && !interactive && !ReadableInput()) return kUnusable;
  SteadyClock clock;
  HeadlessGraphHost headless;            // no reminder, no gauge, no window
  InterruptibleGraphHost interruptible;  // at a terminal, Ctrl+C stops a run
  calculator.SetClock(&clock);
  calculator.SetGraphHost(interactive ? static_cast<GraphHost*>(&interruptible) : &headless);
  // Nothing here draws, and the table's rows are written, not kept: a run of any length keeps
  // no points. Without --table no row is wanted at all.
  calculator.SetChartKeepsPoints(false);
  if (!options.table) {
    GeneralSettings general = calculator.general();
    general.tscheck = false;
    calculator.UseForThisSession(general);
  }

  int status = kAllSolved;
  int write_errno = -1;
  Printer printer(options, std::cout, std::cerr);
  if (options.table) calculator.SetRowSink(&printer.rows());
  // Only the expression log reads the rest of the list, and this run never writes it: each
  // expression is solved alone, so input of any length runs in constant memory. False once
  // standard output failed, which ends the run.
  auto solve = [&](const std::string& utf8) {
    HintUnreadable(utf8);
    const std::string expression = Utf8ToCp1252(NormalizeTypography(utf8));
    HintExponent(expression);
    printer.Begin(utf8);
    SolveOutcome outcome;
    try {
      outcome = calculator.Solve(expression);
      printer.Print(utf8, outcome, calculator);
    } catch (const TableStreamClosed&) {
      write_errno = printer.rows().failed_errno();
      return false;
    } catch (const std::bad_alloc&) {
      // Past what the run itself catches (printing its lists): the output may be cut, so the
      // run ends here, with the message rather than the allocator's text.
      std::cout << std::endl;
      std::cerr << MessageText(MessageKind::kCliError,
                               {MessageText(MessageKind::kGraphOutOfMemory,
                                            {std::to_string(outcome.graph_points)})})
                << '\n';
      status = kSomeFailed;
      return false;
    }
    if (!Printer::Succeeded(outcome)) status = kSomeFailed;
    if (!std::cout.fail()) return true;
    write_errno = errno;
    return false;
  };

  if (!options.expressions.empty()) {
    for (const std::string& expression : options.expressions) {
      if (!solve(expression)) break;
    }
  } else if (interactive) {
    RunInteractive(solve, CompletionNames(calculator.variables()));
  } else {
    LineReader reader(STDIN_FILENO);
    std::string line;
    bool cut = false;
    while (reader.Next(line, cut)) {
      if (!cut && IsSkippedLine(NormalizeTypography(line))) continue;
      if (!solve(line)) break;
    }
    if (reader.error() != 0) {
      std::cerr << MessageText(MessageKind::kCliInputFailed, {std::strerror(reader.error())})
                << '\n';
      status = kUnusable;
    }
  }
  write_errno = FlushOutput(write_errno);
  // The reader went away (| head): nothing is left to say, and no one to say it to.
  if (write_errno == EPIPE) return kSomeFailed;
  if (write_errno >= 0) {
    // A failed stream that left no errno still failed to write its bytes out.
    const int reason = write_errno > 0 ? write_errno : EIO;
    std::cerr << MessageText(MessageKind::kCliOutputFailed, {std::strerror(reason)}) << '\n';
    return kSomeFailed;
  }
  return status;
}

}  // namespace
}  // namespace quorvex::cli

int main(int argc, char** argv) { return quorvex::cli::Run(argc, argv); }
