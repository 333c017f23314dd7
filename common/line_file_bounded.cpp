// Streaming line reads: a chunk at a time, so a large file of short lines, or one huge line,
// costs no more memory than the lines that are kept.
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
  explicit LineCollector(const LineReadLimits& limits) : limits_(limits) {}

  // False once nothing more is wanted.
  bool Feed(const char* begin, const char* end) {
    const char* p = begin;
    while (p < end) {
      if (Full()) {
        CountRest(p, end);
        return true;
      }
      if (pending_cr_) {
        pending_cr_ = false;
        if (*p == '\n') {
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
      if (!EndLine()) return false;
    }
    return true;
  }

  void Finish() {
    if (length_ > 0) EndLine();
  }

  BoundedLines Take() { return std::move(result_); }
  bool Full() const { return result_.lines.size() >= limits_.max_lines; }

 private:
  // Past the cap lines are only counted: one tight pass over the bytes, no line is built.
  void CountRest(const char* p, const char* end) {
    for (; p < end; ++p) {
      const char c = *p;
      if (c != '\r' && c != '\n') {
        pending_cr_ = false;
        ++length_;
      } else if (c == '\n' && pending_cr_) {
        pending_cr_ = false;
      } else {
        pending_cr_ = c == '\r';
        if (length_ > limits_.max_line_length) {
          ++result_.too_long;
        } else if (length_ > 0 || !limits_.skip_empty) {
          ++result_.left_out;
        }
        length_ = 0;
      }
    }
  }

  void Append(const char* begin, const char* end) {
    const size_t size = static_cast<size_t>(end - begin);
    if (size == 0) return;
    length_ += size;
    if (length_ <= limits_.max_line_length && !Full()) current_.append(begin, size);
  }

  bool EndLine() {
    if (length_ > limits_.max_line_length) {
      ++result_.too_long;
    } else if (length_ == 0 && limits_.skip_empty) {
    } else if (!Full()) {
      result_.lines.push_back(std::move(current_));
    } else {
      ++result_.left_out;
    }
    current_.clear();
    length_ = 0;
    return limits_.count_rest || !Full();
  }

  const LineReadLimits& limits_;
  BoundedLines result_;
  std::string current_;
  size_t length_ = 0;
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
  LineCollector collector(limits);
  if (collector.Full() && !limits.count_rest) return collector.Take();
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

std::optional<std::vector<std::string>> ReadLineFileHead(const fs::path& path, size_t max_lines) {
  LineReadLimits limits;
  limits.max_lines = max_lines;
  std::optional<BoundedLines> read = ReadLineFileBounded(path, limits);
  if (!read) return std::nullopt;
  return std::move(read->lines);
}

}  // namespace quorvex
