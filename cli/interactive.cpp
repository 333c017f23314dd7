#include "cli/interactive.h"

#include <editline/readline.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

#include "cli/completion.h"
#include "cli/input_lines.h"
#include "cli/interrupt.h"
#include "common/messages.h"

namespace quorvex::cli {
namespace {

namespace fs = std::filesystem;

constexpr int kHistoryLines = 1000;
constexpr int kReplacementCharacter = 0xFFFD;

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

// One byte of the terminal; EOF at the end of input, on an error, and after Ctrl+C.
int ReadByte() {
  for (;;) {
    if (InterruptPending()) return EOF;
    pollfd waits[2] = {{STDIN_FILENO, POLLIN, 0}, {InterruptWaitFd(), POLLIN, 0}};
    const nfds_t count = waits[1].fd >= 0 ? 2 : 1;
    if (::poll(waits, count, -1) < 0) {
      if (errno == EINTR) continue;
      return EOF;
    }
    if (InterruptPending()) return EOF;
    if (waits[0].revents == 0) continue;
    unsigned char byte = 0;
    const ssize_t n = ::read(STDIN_FILENO, &byte, 1);
    if (n == 1) return byte;
    if (n < 0 && errno == EINTR) continue;
    return EOF;
  }
}

// The line editor's key reader. It hands over whole code points, so typed and pasted UTF-8
// reaches the line intact, and it returns EOF when Ctrl+C interrupts the wait for a key, which
// ends the line (the editor itself would wait for the next key).
int ReadKey(FILE*) {
  const int lead = ReadByte();
  if (lead == EOF || lead < 0x80) return lead;
  int more = 0;
  int code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
    code = lead & 0x07;
  } else {
    return kReplacementCharacter;
  }
  for (; more > 0; --more) {
    const int next = ReadByte();
    if (next == EOF) return EOF;
    if ((next & 0xC0) != 0x80) return kReplacementCharacter;
    code = (code << 6) | (next & 0x3F);
  }
  return code;
}

// The callbacks of the line editor take no context of their own.
const std::vector<std::string>* completion_names = nullptr;

char* NextCompletion(const char* text, int state) {
  static std::vector<std::string> found;
  static size_t next = 0;
  if (state == 0) {
    found = NamesStartingWith(*completion_names, text);
    next = 0;
  }
  if (next >= found.size()) return nullptr;
  return strdup(found[next++].c_str());
}

char** CompleteName(const char* text, int, int) {
  rl_attempted_completion_over = 1;  // never file names
  return rl_completion_matches(text, NextCompletion);
}

void SetUpLineEditor(const std::vector<std::string>& names) {
  rl_readline_name = "quorvex-cli";  // for the sections of ~/.editrc
  rl_getc_function = ReadKey;
  rl_catch_signals = 0;  // Ctrl+C is handled here, not by ending the program
  completion_names = &names;
  rl_attempted_completion_function = CompleteName;
  // Operators and brackets end a name; the names themselves may hold > < = ! _.
  rl_basic_word_break_characters = " \t\n()[];+-*/^{},%&|";
  rl_completer_word_break_characters = const_cast<char*>(rl_basic_word_break_characters);
  rl_completion_append_character = '\0';  // a function's candidate ends in its "["
}

}  // namespace

void RunInteractive(const std::function<bool(const std::string&)>& solve,
                    std::vector<std::string> names) {
  SetUpLineEditor(names);
  CatchInterrupts();
  using_history();
  stifle_history(kHistoryLines);
  const fs::path history = HistoryFile();
  if (!history.empty()) read_history(history.c_str());

  bool warned = false;
  for (;;) {
    std::cout.flush();
    ClearInterrupt();
    const std::unique_ptr<char, FreeLine> raw(readline("> "));
    if (!raw) {
      std::cout << '\n';                 // the end of input leaves the cursor after the prompt
      if (InterruptPending()) continue;  // Ctrl+C: the line is dropped, a new prompt follows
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
    // A Ctrl+C pressed from here on stops the run of this line.
    if (!solve(line)) break;
  }
  completion_names = nullptr;
}

}  // namespace quorvex::cli
