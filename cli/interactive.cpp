#include "cli/interactive.h"

#include <editline/readline.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

#include "cli/input_lines.h"
#include "common/messages.h"

namespace quorvex::cli {
namespace {

namespace fs = std::filesystem;

constexpr int kHistoryLines = 1000;

// The history file; empty when no state folder is known or it cannot be made.
fs::path HistoryFile() {
  fs::path state;
  const char* given = std::getenv("XDG_STATE_HOME");
  if (given && fs::path(given).is_absolute()) {
    state = given;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    state = fs::path(home) / ".local" / "state";
  } else {
    return {};
  }
  const fs::path folder = state / "quorvex";
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    std::cerr << MessageText(MessageKind::kCliHistoryFolderFailed,
                             {folder.string(), error.message()})
              << '\n';
    return {};
  }
  return folder / "history";
}

// Frees what readline returned.
struct FreeLine {
  void operator()(char* line) const { std::free(line); }
};

}  // namespace

void RunInteractive(const std::function<bool(const std::string&)>& solve) {
  rl_readline_name = "quorvex-cli";  // for the sections of ~/.editrc
  using_history();
  stifle_history(kHistoryLines);
  const fs::path history = HistoryFile();
  if (!history.empty()) read_history(history.c_str());

  bool warned = false;
  for (;;) {
    std::cout.flush();
    const std::unique_ptr<char, FreeLine> raw(readline("> "));
    if (!raw) {
      std::cout << '\n';  // the end of input leaves the cursor after the prompt
      break;
    }
    const std::string line = raw.get();
    if (IsSkippedLine(line)) continue;
    add_history(line.c_str());
    // Saved at once: an interrupted session keeps what it was asked.
    if (!history.empty() && write_history(history.c_str()) != 0 && !warned) {
      std::cerr << MessageText(MessageKind::kCliHistoryNotSaved, {history.string()}) << '\n';
      warned = true;
    }
    if (!solve(line)) break;
  }
}

}  // namespace quorvex::cli
