/*
 * Splits a descriptor's bytes into lines through one fixed buffer. Next takes bytes up to each LF
 * and calls Fill whenever the buffer is used up.
 */
#include "cli/input_lines.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorvex::cli {

bool LineReader::Fill() {
  if (ended_) return false;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
    if (n > 0) {
      begin_ = 0;
      end_ = static_cast<size_t>(n);
      return true;
    }
    // A read cut short by a signal is tried again; any other failure keeps its errno and then ends
    // the input like end of file.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error_ = errno;
    ended_ = true;  // end of input, or an input that cannot be read further
    return false;
  }
}

bool LineReader::Next(std::string& line, bool& cut) {
  line.clear();
  cut = false;
  bool any = false;
  for (;;) {
    // any stays false only when the input ends before a single byte of this line, so a last line
    // without LF is still returned.
    if (begin_ == end_ && !Fill()) break;
    any = true;
    const char* start = buffer_ + begin_;
    const size_t available = end_ - begin_;
    const void* newline = std::memchr(start, '\n', available);
    const size_t length =
        newline ? static_cast<size_t>(static_cast<const char*>(newline) - start) : available;
    // Never below zero: what is appended is capped at room, so line never passes kMaxLineBytes.
    const size_t room = kMaxLineBytes - line.size();
    if (length > room) cut = true;
    line.append(start, length < room ? length : room);
    // begin_ moves past the whole segment even when only part was kept, so the rest of a long line
    // is dropped.
    begin_ += length;
    if (newline) {
      ++begin_;
      break;
    }
  }
  if (!any) return false;
  // A cut line's last kept byte is not its real end, so its CR stays.
  if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool IsSkippedLine(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t\r");
  return first == std::string_view::npos || line[first] == '#';
}

}  // namespace quorvex::cli
