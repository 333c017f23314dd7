#pragma once

#include <optional>

#include "common/messages.h"

namespace quorvex {

// The launcher's failures, worded and shown by the window program so that a user who started
// Quorvex from the menu, with no terminal to read, sees them too. The launcher runs
// "<program> --launch-failure <what> <values...>": "folder" with the folder and the system's
// reason, "copy" with the default file, the target and the reason. nullopt for any other
// command line.
std::optional<Message> LaunchFailureMessage(int argc, const char* const argv[]);

// Writes the message to stderr and, when stderr is no terminal and a display is at hand, shows
// it in a message box. The exit status: 0 once the message is on stderr.
int ReportLaunchFailure(int argc, char* argv[], const Message& message);

}  // namespace quorvex
