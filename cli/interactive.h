#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quorvex::cli {

// Asks for one line after another at the terminal, with line editing and a history kept in
// $XDG_STATE_HOME/quorvex/history (by default ~/.local/state/quorvex/), and hands each line
// that is no blank line or comment to solve, until the end of input or until solve returns
// false. Only for a terminal: piped input is read without any prompt. Tab completes the names
// (UTF-8); Ctrl+C drops the typed line, or stops a graph run (see interrupt.h), and Ctrl+D on
// an empty line ends the session.
void RunInteractive(const std::function<bool(const std::string&)>& solve,
                    std::vector<std::string> names);

}  // namespace quorvex::cli
