#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/messages.h"

namespace quorvex {

// The longest line taken from the log: no solve takes a longer expression (the engine's
// kMaxExpressionLength), so a longer line is skipped instead of filling the list with an item
// that could never be solved.
inline constexpr size_t kMaxLogLineLength = 64 * 1024;

// The most items the log brings into a list. Far more than anyone scrolls through, and it keeps
// Insert log and the viewer under a second; a 64 MiB log of short lines holds 22 million.
inline constexpr size_t kMaxLogItems = 100000;

// What a read of the log left out, for the message that says so.
struct LogShortfall {
  size_t kept = 0;                // items read
  bool more = false;              // the log holds items past kMaxLogItems, left unread
  std::uintmax_t bytes_read = 0;  // of the log, up to the last item read
  std::uintmax_t file_size = 0;
  size_t too_long = 0;  // lines longer than kMaxLogLineLength, skipped
  bool any() const { return more || too_long > 0; }
};

// The message after a read that left lines out (any() true): how much was read, and why.
Message LogShortfallMessage(const LogShortfall& shortfall);

// Replaces the log with the whole expression list, one line per item. Throws FileWriteError.
void WriteExpressionLog(const std::filesystem::path& file,
                        const std::vector<std::string>& expressions);

// Insert log: reads the file first (false when it cannot be opened, and nothing is inserted);
// only an empty list receives the lines, and empty lines are skipped (lines of blanks are not).
// At most kMaxLogItems lines of at most kMaxLogLineLength are taken; shortfall, when given,
// tells what was left out.
bool InsertExpressionLog(const std::filesystem::path& file, std::vector<std::string>& evaluate,
                         LogShortfall* shortfall = nullptr);

// The lines of the log, empty ones included, for the options dialog's viewer, within the same
// limits; nullopt when the file cannot be opened.
std::optional<std::vector<std::string>> ReadLogViewer(const std::filesystem::path& file,
                                                      LogShortfall* shortfall = nullptr);

// The Clear button: with an empty viewer nothing happens; otherwise the log is emptied and the
// viewer reloaded from it. False when the reload fails; throws FileWriteError from the write.
bool ClearExpressionLog(const std::filesystem::path& file, std::vector<std::string>& viewer);

}  // namespace quorvex
