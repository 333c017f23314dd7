#pragma once

// Which test reaches the message kinds that only a window or quorvex-cli produces, or a folder
// that root could still open. The core's catalogue test reaches every other kind itself and fails
// on a kind that nobody claims; the window and command-line tests each fail unless they reach
// exactly the kinds listed here.

#include <array>

#include "common/messages.h"

namespace quorvex::testing_support {

// Reached by tests/ui/message_kinds_test.cpp.
inline constexpr std::array kWindowMessageKinds = {
    MessageKind::kFunctionNotFound, MessageKind::kConstantNotFound, MessageKind::kCouldNotSave,
    MessageKind::kNoEmailProgram,   MessageKind::kNoWebBrowser,     MessageKind::kLongRunReminder,
    MessageKind::kTableCopied,      MessageKind::kFileSaved,        MessageKind::kAnswerCopied,
    MessageKind::kSolutionCopied,   MessageKind::kGraphCopied,      MessageKind::kNoDisplay,
};

// Reached by tests/app/data_file_guard_test.cpp, whose folder-mode rows drop to an ordinary user
// (root opens any folder).
inline constexpr std::array kFolderModeMessageKinds = {MessageKind::kFolderNotLockable};

// Reached by tests/ui/command_line_test.cpp: the launcher's failures, which the window program
// words for it.
inline constexpr std::array kLauncherMessageKinds = {MessageKind::kLaunchFolderFailed,
                                                     MessageKind::kLaunchCopyFailed};

// Reached by tests/cli/cli_messages_test.cpp.
inline constexpr std::array kCliMessageKinds = {
    MessageKind::kCliError,
    MessageKind::kCliDirNeedsValue,
    MessageKind::kCliUnknownOption,
    MessageKind::kCliTryHelp,
    MessageKind::kCliTakesNoValue,
    MessageKind::kCliBaseNeedsValue,
    MessageKind::kCliBaseRefused,
    MessageKind::kCliMaskNeedsValue,
    MessageKind::kCliMaskRefused,
    MessageKind::kCliRangeNeedsValues,
    MessageKind::kCliRangeRefused,
    MessageKind::kCliSciNeedsDecimal,
    MessageKind::kCliNoDataFiles,
    MessageKind::kCliUnreadableCharacter,
    MessageKind::kCliUnreadableByte,
    MessageKind::kCliOutputFailed,
    MessageKind::kCliNotAFunction,
    MessageKind::kCliVariableLoop,
    MessageKind::kCliTooLongSubstituted,
    MessageKind::kCliRangeErrors,
    MessageKind::kCliEmptyRange,
    MessageKind::kCliIncrementTooSmall,
    MessageKind::kCliExponentHint,
    MessageKind::kCliLetNeedsValue,
    MessageKind::kCliLetRefused,
    MessageKind::kCliDataFileUnusable,
    MessageKind::kCliInputFailed,
    MessageKind::kCliNoSuchFunction,
    MessageKind::kCliNoSuchConstant,
};

// Reached by tests/cli/cli_interactive_test.cpp: only a session at a terminal keeps a history.
inline constexpr std::array kCliTerminalMessageKinds = {
    MessageKind::kCliHistoryFolderFailed,
    MessageKind::kCliHistoryNotSaved,
};

}  // namespace quorvex::testing_support
