// quorvex-cli at a terminal: a prompt, line editing and a history kept outside bin/; the same
// lines through a pipe print no prompt and no escape codes.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/messages.h"
#include "support/message_reach.h"
#include "support/temp_dir.h"
#include "support/temp_workdir.h"
#include "tests/cli/run_cli.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;
using testing_support::Quote;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::TempWorkdir;

constexpr const char* kUp = "\x1b[A";

constexpr const char* kCtrlC = "\x03";

// What a session adds to the usual run: arguments after --dir, and environment variables.
struct SessionSetting {
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> env;
};

// quorvex-cli on the far side of a pseudo-terminal, as a user at a terminal runs it.
class TerminalSession {
 public:
  TerminalSession(const TempWorkdir& dir, const fs::path& state,
                  const SessionSetting& setting = {}) {
    std::vector<std::string> args = {QUORVEX_CLI, "--dir", dir.root().string()};
    args.insert(args.end(), setting.args.begin(), setting.args.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    struct winsize size {};
    size.ws_row = 24;
    size.ws_col = 80;
    child_ = forkpty(&master_, nullptr, nullptr, &size);
    if (child_ == 0) {
      setenv("TERM", "xterm", 1);
      setenv("XDG_STATE_HOME", state.c_str(), 1);
      for (const auto& [name, value] : setting.env) setenv(name.c_str(), value.c_str(), 1);
      execv(QUORVEX_CLI, argv.data());
      _exit(127);
    }
  }
  ~TerminalSession() {
    if (child_ > 0 && !ended_) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  bool started() const { return child_ > 0; }

  void Type(const std::string& keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // Reads until text appears after what earlier waits consumed; false after 10 s.
  bool WaitFor(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      const size_t found = screen_.find(text, consumed_);
      if (found != std::string::npos) {
        consumed_ = found + text.size();
        return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd poll_fd{master_, POLLIN, 0};
      if (poll(&poll_fd, 1, static_cast<int>(left.count())) <= 0) return false;
      char buffer[4096];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) return false;
      screen_.append(buffer, static_cast<size_t>(n));
    }
  }

  // Ctrl+D on an empty line; the exit status, or -1 when the program has not ended within 10 s
  // (it is killed then, so a failing session cannot hang the test).
  int End() {
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::seconds(10);
    auto next_key = start;
    int status = 0;
    for (;;) {
      const pid_t done = waitpid(child_, &status, WNOHANG);
      if (done == child_) break;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (done < 0 || left.count() <= 0) {
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
        ended_ = true;
        return -1;
      }
      // Ctrl+U Ctrl+D again every half second: a Ctrl+D that arrives while the terminal is still
      // in its own line mode (the prompt can come before the line editor takes the terminal) is
      // swallowed there and may leave a stray byte in the editor's line, so the line is emptied
      // before each try.
      if (std::chrono::steady_clock::now() >= next_key) {
        // The program may end between the check above and these keys: a failed write is fine.
        [[maybe_unused]] const ssize_t written = write(master_, "\x15\x04", 2);
        next_key += std::chrono::milliseconds(500);
      }
      // Drain the terminal so the program never blocks on a full buffer.
      pollfd poll_fd{master_, POLLIN, 0};
      if (poll(&poll_fd, 1, 50) > 0) {
        char buffer[4096];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n > 0) screen_.append(buffer, static_cast<size_t>(n));
      }
    }
    ended_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  const std::string& screen() const { return screen_; }

 private:
  int master_ = -1;
  pid_t child_ = -1;
  bool ended_ = false;
  std::string screen_;
  size_t consumed_ = 0;
};

TEST(CliInteractive, UpRecallsAnEarlierExpressionAndTheHistoryOutlivesTheSession) {
  TempWorkdir dir;
  TempDir state;
  {
    TerminalSession session(dir, state.path());
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.WaitFor("> ")) << session.screen();
    // Each line is typed at its prompt, as a user types: keys that arrive while the terminal
    // is between two line reads are read in the terminal's own line mode.
    session.Type("2+3\r");
    ASSERT_TRUE(session.WaitFor("= 5")) << session.screen();
    ASSERT_TRUE(session.WaitFor("> ")) << session.screen();
    session.Type("# a note\r");
    ASSERT_TRUE(session.WaitFor("> ")) << session.screen();
    session.Type("4*5\r");
    ASSERT_TRUE(session.WaitFor("= 20")) << session.screen();
    ASSERT_TRUE(session.WaitFor("> ")) << session.screen();
    session.Type(std::string(kUp) + kUp + "\r");
    EXPECT_TRUE(session.WaitFor("= 5")) << session.screen();
    ASSERT_TRUE(session.WaitFor("> ")) << session.screen();
    EXPECT_EQ(session.End(), 0) << session.screen();
  }
  const std::string history = ReadBytes(state.File("quorvex/history"));
  EXPECT_NE(history.find("4*5"), std::string::npos) << history;
  EXPECT_EQ(history.find("note"), std::string::npos) << history;
  EXPECT_FALSE(fs::exists(dir.File("bin/history")));

  TerminalSession next(dir, state.path());
  ASSERT_TRUE(next.WaitFor("> ")) << next.screen();
  next.Type(std::string(kUp) + "\r");  // the last line of the session before: 2+3
  EXPECT_TRUE(next.WaitFor("= 5")) << next.screen();
  ASSERT_TRUE(next.WaitFor("> ")) << next.screen();
  EXPECT_EQ(next.End(), 0) << next.screen();
}

// The folder of a German UTF-8 locale made for the tests (LOCPATH), or empty when it cannot be
// made here; nothing is installed system-wide.
const TempDir* GermanLocale() {
  static const TempDir folder;
  static const bool made = [] {
    const std::string command = "localedef -i de_DE -f UTF-8 " +
                                Quote(folder.File("de_DE.UTF-8").string()) + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
  }();
  return made ? &folder : nullptr;
}

struct LocaleRow {
  const char* name;
  const char* locale;
};

void PrintTo(const LocaleRow& row, std::ostream* out) { *out << row.name; }

class CliTypedText : public ::testing::TestWithParam<LocaleRow> {};

// The line editor keeps what the character type locale can hold: under C every non-ASCII key
// was dropped, and 6×7 gave 67.
TEST_P(CliTypedText, KeepsTheMultiplicationSign) {
  const LocaleRow& row = GetParam();
  SessionSetting setting{{}, {{"LC_ALL", row.locale}}};
  if (std::string_view(row.locale) == "de_DE.UTF-8") {
    const TempDir* german = GermanLocale();
    if (german == nullptr) GTEST_SKIP() << "localedef could not make de_DE.UTF-8 here";
    setting.env.emplace_back("LOCPATH", german->path().string());
  }
  TempWorkdir dir;
  TempDir state;
  TerminalSession session(dir, state.path(), setting);
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.WaitFor("> ")) << session.screen();
  session.Type("6\u00d77\r");
  EXPECT_TRUE(session.WaitFor("= 42")) << session.screen();
  ASSERT_TRUE(session.WaitFor("> ")) << session.screen();
  EXPECT_EQ(session.End(), 0) << session.screen();
}

const LocaleRow kLocales[] = {
    {"C", "C"},
    {"CUtf8", "C.UTF-8"},
    {"GermanUtf8", "de_DE.UTF-8"},
};

INSTANTIATE_TEST_SUITE_P(Locales, CliTypedText, ::testing::ValuesIn(kLocales),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CliInteractive, CtrlCAtThePromptDropsTheLineAndKeepsTheSession) {
  TempWorkdir dir;
  TempDir state;
  TerminalSession session(dir, state.path());
  ASSERT_TRUE(session.WaitFor("> ")) << session.screen();
  session.Type("6*7\r");
  ASSERT_TRUE(session.WaitFor("= 42")) << session.screen();
  ASSERT_TRUE(session.WaitFor("> ")) << session.screen();
  session.Type("12+3");
  ASSERT_TRUE(session.WaitFor("12+3")) << session.screen();
  session.Type(kCtrlC);
  ASSERT_TRUE(session.WaitFor("> ")) << session.screen();
  session.Type("ans\r");
  EXPECT_TRUE(session.WaitFor("= 42")) << session.screen();
  ASSERT_TRUE(session.WaitFor("> ")) << session.screen();
  EXPECT_EQ(session.End(), 0) << session.screen();
  EXPECT_EQ(session.screen().find("= 15"), std::string::npos) << session.screen();
}

// A run of a billion points that only Ctrl+C ends in time: it stops as Stop at the reminder
// stops it, and the next line reads the ans the run left.
TEST(CliInteractive, CtrlCDuringAGraphRunStopsItAndTheSessionGoesOn) {
  TempWorkdir dir;
  TempDir state;
  TerminalSession session(dir, state.path(), {{"--range", "1", "1E9", "1"}, {}});
  ASSERT_TRUE(session.WaitFor("> ")) << session.screen();
  session.Type("x*0+7\r");
  ASSERT_TRUE(session.WaitFor("x*0+7")) << session.screen();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  session.Type(kCtrlC);
  ASSERT_TRUE(session.WaitFor(std::string(MessageTemplate(MessageKind::kCanceled))))
      << session.screen();
  ASSERT_TRUE(session.WaitFor("> ")) << session.screen();
  session.Type("ans*6\r");
  EXPECT_TRUE(session.WaitFor("= 42")) << session.screen();
  ASSERT_TRUE(session.WaitFor("> ")) << session.screen();
  EXPECT_EQ(session.End(), 1) << session.screen();  // the stopped run is a failed line
}

TEST(CliInteractive, TabCompletesNamesAndListsTheCandidatesOnASecondTab) {
  TempWorkdir dir;
  TempDir state;
  TerminalSession session(dir, state.path(), {{"--let", "myvar=5"}, {}});
  ASSERT_TRUE(session.WaitFor("> ")) << session.screen();
  // "sq" is the start of a constant and a function: the second Tab lists both.
  session.Type("sq\t\t");
  ASSERT_TRUE(session.WaitFor("sqrice")) << session.screen();
  ASSERT_TRUE(session.WaitFor("sqrt[")) << session.screen();
  // One candidate left each time: the function with its bracket, then the variable.
  session.Type("t\t9]+my\t\r");
  EXPECT_TRUE(session.WaitFor("Step 1: sqrt[9]+5")) << session.screen();
  EXPECT_TRUE(session.WaitFor("= 8")) << session.screen();
  ASSERT_TRUE(session.WaitFor("> ")) << session.screen();
  EXPECT_EQ(session.End(), 0) << session.screen();
}

TEST(CliInteractive, PipedInputShowsNoPromptAndNoEscapeCodes) {
  TempWorkdir dir;
  const std::string command = "printf '2+3\\n4*5\\n" + std::string(kUp) + "\\n' | " + QUORVEX_CLI +
                              " -q --dir " + Quote(dir.root().string());
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  // The escape sequence is no key here: it is an expression, answered with its message.
  EXPECT_EQ(out, "= 5\n= 20\nOne or more [ ] function parentheses are unbalanced\n");
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

// A history that cannot be kept costs a warning, never the session.
struct HistoryFaultRow {
  const char* name;
  MessageKind kind;
  // Spoils the state folder; returns what XDG_STATE_HOME names.
  std::function<fs::path(const TempDir&)> spoil;
  std::string warning;  // {state} stands for the state folder
};

void PrintTo(const HistoryFaultRow& row, std::ostream* out) { *out << row.name; }

const HistoryFaultRow kHistoryFaults[] = {
    {"StateHomeIsAFile", MessageKind::kCliHistoryFolderFailed,
     [](const TempDir& state) {
       std::FILE* file = std::fopen(state.File("plain").c_str(), "w");
       if (file) std::fclose(file);
       return state.File("plain");
     },
     "quorvex-cli: no history: cannot create {state}/plain/quorvex: Not a directory"},
    {"HistoryFileIsAFolder", MessageKind::kCliHistoryNotSaved,
     [](const TempDir& state) {
       fs::create_directories(state.File("quorvex/history"));
       return state.path();
     },
     "quorvex-cli: history not saved to {state}/quorvex/history"},
};

class CliHistoryFault : public ::testing::TestWithParam<HistoryFaultRow> {};

TEST_P(CliHistoryFault, WarnsAndSolvesOn) {
  const HistoryFaultRow& row = GetParam();
  TempWorkdir dir;
  TempDir state;
  std::string warning = row.warning;
  warning.replace(warning.find("{state}"), 7, state.path().string());
  TerminalSession session(dir, row.spoil(state));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.WaitFor("> ")) << session.screen();
  session.Type("1+1\r");
  EXPECT_TRUE(session.WaitFor("= 2")) << session.screen();
  ASSERT_TRUE(session.WaitFor("> ")) << session.screen();
  EXPECT_EQ(session.End(), 0) << session.screen();
  EXPECT_NE(session.screen().find(warning), std::string::npos) << session.screen();
  // The text is the kind's own, whatever value went in.
  const std::string_view pattern = MessageTemplate(row.kind);
  const std::string fixed(pattern.substr(0, pattern.find('%')));
  EXPECT_EQ(row.warning.substr(0, fixed.size()), fixed);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CliHistoryFault, ::testing::ValuesIn(kHistoryFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CliHistoryFault, TheRowsReachEveryKindLeftToTheTerminal) {
  for (const MessageKind kind : testing_support::kCliTerminalMessageKinds) {
    EXPECT_EQ(std::count_if(std::begin(kHistoryFaults), std::end(kHistoryFaults),
                            [&](const HistoryFaultRow& row) { return row.kind == kind; }),
              1)
        << static_cast<int>(kind);
  }
  EXPECT_EQ(std::size(kHistoryFaults), testing_support::kCliTerminalMessageKinds.size());
}

}  // namespace
}  // namespace quorvex
