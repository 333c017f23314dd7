#pragma once

#include <string>
#include <string_view>

#include "settings/expression_log.h"

namespace quorvex {

// The start-up messages of the data files; the app shows them, the windows reuse them.

// "Quorvex could not find or open '" + file + "'".
inline std::string CouldNotOpenMessage(std::string_view file) {
  std::string text = "Quorvex could not find or open '";
  text += file;
  text += "'";
  return text;
}

// Shown after any could-not-open message, just before the program ends.
inline constexpr std::string_view kWillBeClosed = "Quorvex will now be closed";

// A second window on a working folder that a running window already uses; the two messages
// that follow end the second one before it can overwrite what the first saves.
inline constexpr std::string_view kFolderInUseMessage =
    "Quorvex is already open in this folder. Use that window: a second one could overwrite what "
    "the first one saves";

// A window on a bin/ that it cannot open for reading (or lock) could neither keep a second
// window out nor tidy what stopped saves left: it does not start.
inline constexpr std::string_view kFolderNotLockableMessage =
    "Quorvex could not open the folder 'bin' for reading. It must be readable, so that a second "
    "window cannot overwrite what the first one saves";

// The one message for either variable file, whichever of the two is missing.
inline constexpr std::string_view kVariableFilesMessage =
    "Quorvex could not find or open 'bin/vara.ini' or 'bin/vard.ini'";

// Shown after Insert log or the log viewer read a log that held more than they take.
inline std::string LogShortfallMessage(const LogShortfall& shortfall) {
  std::string text;
  if (shortfall.more) {
    text += "Quorvex read only the first " + std::to_string(shortfall.kept) +
            " expressions of 'bin/log.ini' (" + std::to_string(shortfall.bytes_read) + " of its " +
            std::to_string(shortfall.file_size) + " bytes): a list holds at most " +
            std::to_string(kMaxLogItems) + ".";
  }
  if (shortfall.too_long > 0) {
    if (!text.empty()) text += " ";
    text += "Quorvex skipped " + std::to_string(shortfall.too_long) +
            (shortfall.too_long == 1 ? " line" : " lines") + " of 'bin/log.ini' longer than " +
            std::to_string(kMaxLogLineLength) + " characters: no expression can be that long.";
  }
  return text;
}

// The refusal of a declaration line (line is 1-based).
inline std::string DeclarationInUseMessage(int line, std::string_view text) {
  std::string message = "Error: Declaration line[";
  message += std::to_string(line);
  message += "]. '";
  message += text;
  message += "' is used by Quorvex";
  return message;
}

}  // namespace quorvex
