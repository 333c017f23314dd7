#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvex::cli {

// The most bytes of one standard-input line that are kept: four per character of the longest
// expression (the longest UTF-8 character), so a line cut here is too long in any case.
inline constexpr size_t kMaxLineBytes = 4 * 64 * 1024;

// Reads the lines of a file descriptor in memory bounded by kMaxLineBytes, whatever their
// length: the rest of a longer line is read and dropped as it streams.
class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}

  // The next line without its LF (and a CR before it); false at the end of the input. cut
  // tells that the line went on beyond what line holds.
  bool Next(std::string& line, bool& cut);

  // The errno of a read that failed, or 0 when the input ended normally.
  int error() const { return error_; }

 private:
  bool Fill();

  int fd_;
  char buffer_[64 * 1024];
  size_t begin_ = 0;
  size_t end_ = 0;
  bool ended_ = false;
  int error_ = 0;
};

// Blank lines and comments (the first non-blank character is #) are no expressions.
bool IsSkippedLine(std::string_view line);

}  // namespace quorvex::cli
