// Streaming line reads: a chunk at a time, so a large file of short lines, or one huge line,
// costs no more memory than the lines that are kept, and reading ends once they are read.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "common/line_file.h"
#include "common/line_file_parts.h"

namespace quorvex {

using namespace line_file_parts;

namespace {

class LineCollector {
 public:
  LineCollector(const LineReadLimits& limits, std::uintmax_t file_size) : limits_(limits) {
    result_.file_size = file_size;
  }

  // Takes the next bytes of the file; false once nothing more is wanted.
  bool Feed(const char* begin, const char* end) {
    const char* p = begin;
    while (p < end) {
      if (pending_cr_) {
        pending_cr_ = false;
        if (*p == '\n') {
          // The LF of a kept line's CR LF counts as read.
          const std::uintmax_t at = offset_ + static_cast<std::uintmax_t>(p - begin);
          if (result_.bytes_read == at && !result_.lines.empty()) ++result_.bytes_read;
          ++p;
          continue;
        }
      }
      const char* stop = p;
      while (stop < end && *stop != '\r' && *stop != '\n') ++stop;
      Append(p, stop);
      if (stop == end) break;
      pending_cr_ = *stop == '\r';
      p = stop + 1;
      if (!EndLine(offset_ + static_cast<std::uintmax_t>(p - begin))) return false;
    }
    offset_ += static_cast<std::uintmax_t>(end - begin);
    return true;
  }

  void Finish() {
    if (length_ > 0) EndLine(offset_);
  }

  BoundedLines Take() { return std::move(result_); }
  bool Done() const { return Full() && !limits_.note_more; }

 private:
  bool Full() const { return result_.lines.size() >= limits_.max_lines; }

  void Append(const char* begin, const char* end) {
    const size_t size = static_cast<size_t>(end - begin);
    if (size == 0) return;
    length_ += size;
    if (length_ <= limits_.max_line_length && !Full()) current_.append(begin, size);
  }

  // Ends the current line at offset (just past its line end); false when the read may stop.
  bool EndLine(std::uintmax_t offset) {
    bool keep = false;
    if (length_ > limits_.max_line_length) {
      ++result_.too_long;
      keep = limits_.blank_too_long;
      current_.clear();
    } else {
      keep = length_ > 0 || !limits_.skip_empty;
    }
    if (keep && Full()) {
      result_.more = true;
    } else if (keep) {
      result_.lines.push_back(std::move(current_));
      result_.bytes_read = offset;
    }
    current_.clear();
    length_ = 0;
    return !Full() || (limits_.note_more && !result_.more);
  }

  const LineReadLimits& limits_;
  BoundedLines result_;
  std::string current_;
  size_t length_ = 0;
  std::uintmax_t offset_ = 0;
  bool pending_cr_ = false;
};

}  // namespace

std::optional<BoundedLines> ReadLineFileBounded(const fs::path& path,
                                                const LineReadLimits& limits) {
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) return std::nullopt;
  struct stat status;
  if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0 ||
      static_cast<std::uintmax_t>(status.st_size) > kMaxLineFileSize) {
    return std::nullopt;
  }
  LineCollector collector(limits, static_cast<std::uintmax_t>(status.st_size));
  if (collector.Done()) return collector.Take();
  char buffer[65536];
  std::uintmax_t total = 0;
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;
    // A file that grows while it is read is held to the same limit.
    total += static_cast<std::uintmax_t>(got);
    if (total > kMaxLineFileSize) return std::nullopt;
    if (!collector.Feed(buffer, buffer + got)) return collector.Take();
  }
  collector.Finish();
  return collector.Take();
}

std::optional<std::vector<std::string>> ReadLineFileHead(const fs::path& path, size_t max_lines,
                                                         size_t max_line_length) {
  LineReadLimits limits;
  limits.max_lines = max_lines;
  limits.max_line_length = max_line_length;
  limits.blank_too_long = true;
  std::optional<BoundedLines> read = ReadLineFileBounded(path, limits);
  if (!read) return std::nullopt;
  return std::move(read->lines);
}

}  // namespace quorvex
