/*
 * Reads, writes and clears the expression log as a list of lines, holding at most kMaxLogItems
 * lines of at most kMaxLogLineLength characters each. ReadLog streams the file through the bounded
 * line reader and, when a LogShortfall is passed, records what was kept and skipped.
 * InsertExpressionLog and ReadLogViewer reset that record before each read, and
 * LogShortfallMessage turns it into the text shown to the user.
 */
#include "settings/expression_log.h"

#include "common/line_file.h"

namespace quorvex {

namespace {

// Streams the log and stops past the items kept: a log of millions of lines costs what a list
// can hold.
std::optional<std::vector<std::string>> ReadLog(const std::filesystem::path& file, bool skip_empty,
                                                LogShortfall* shortfall) {
  LineReadLimits limits;
  limits.max_lines = kMaxLogItems;
  limits.max_line_length = kMaxLogLineLength;
  limits.skip_empty = skip_empty;
  limits.note_more = true;
  std::optional<BoundedLines> read = ReadLineFileBounded(file, limits);
  if (!read) return std::nullopt;
  // Filled positionally as kept, more, bytes read, file size and too long, so this order has to
  // follow the fields of LogShortfall.
  if (shortfall != nullptr) {
    *shortfall = {read->lines.size(), read->more, read->bytes_read, read->file_size,
                  read->too_long};
  }
  return std::move(read->lines);
}

}  // namespace

void WriteExpressionLog(const std::filesystem::path& file,
                        const std::vector<std::string>& expressions) {
  WriteLineFile(file, expressions);
}

// Fills evaluate from the log only when it is empty, dropping empty lines; returns false when the
// file cannot be read.
bool InsertExpressionLog(const std::filesystem::path& file, std::vector<std::string>& evaluate,
                         LogShortfall* shortfall) {
  if (shortfall != nullptr) *shortfall = {};
  // The file is read even when nothing will be inserted, so a missing log is always reported;
  // then its first line is enough.
  if (!evaluate.empty()) return ReadLineFileHead(file, 0).has_value();
  std::optional<std::vector<std::string>> lines = ReadLog(file, true, shortfall);
  if (!lines) return false;
  evaluate = std::move(*lines);
  return true;
}

std::optional<std::vector<std::string>> ReadLogViewer(const std::filesystem::path& file,
                                                      LogShortfall* shortfall) {
  if (shortfall != nullptr) *shortfall = {};
  return ReadLog(file, false, shortfall);
}

// The file is emptied and read back, so the viewer shows what is on disk; an empty viewer leaves
// the file untouched.
bool ClearExpressionLog(const std::filesystem::path& file, std::vector<std::string>& viewer) {
  if (viewer.empty()) return true;
  WriteLineFile(file, {});
  std::optional<std::vector<std::string>> lines = ReadLogViewer(file);
  if (!lines) return false;
  viewer = std::move(*lines);
  return true;
}

Message LogShortfallMessage(const LogShortfall& shortfall) {
  const std::string longest = std::to_string(kMaxLogLineLength);
  std::string skipped;
  if (shortfall.too_long == 1) skipped = MessageText(MessageKind::kLogLineSkipped, {longest});
  if (shortfall.too_long > 1) {
    skipped =
        MessageText(MessageKind::kLogLinesSkipped, {std::to_string(shortfall.too_long), longest});
  }
  // Without a cap the message is the skipped-lines text alone, with the singular kind only for
  // exactly one line.
  if (!shortfall.more) {
    return {shortfall.too_long == 1 ? MessageKind::kLogLineSkipped : MessageKind::kLogLinesSkipped,
            skipped};
  }
  std::string text =
      MessageText(MessageKind::kLogItemsCapped,
                  {std::to_string(shortfall.kept), std::to_string(shortfall.bytes_read),
                   std::to_string(shortfall.file_size), std::to_string(kMaxLogItems)});
  // With both a cap and skipped lines, the cap text comes first and the skipped text follows.
  if (!skipped.empty()) text += " " + skipped;
  return {MessageKind::kLogItemsCapped, std::move(text)};
}

}  // namespace quorvex
