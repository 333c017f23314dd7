#pragma once

#include <optional>
#include <string>

#include "app/calculator.h"
#include "common/messages.h"

namespace quorvex::cli {

// The terminal's own kind for a message that points to a window's menu; nullopt for a message
// that reads as well here.
std::optional<MessageKind> TerminalKind(MessageKind kind);

// The answer of a solve as the terminal shows it (Windows-1252): a failure worded for the
// terminal where the window's text names a menu, else the answer as it is.
std::string TerminalAnswer(const SolveOutcome& outcome);

// The text of a refused x range (Windows-1252).
std::string RangeRefusalText(MessageKind refusal);

}  // namespace quorvex::cli
