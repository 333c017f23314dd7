#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/messages.h"

namespace quorvex {

// No data file is larger: a bigger file, or anything that is no regular file (a FIFO, a device,
// a folder), reads as one that cannot be opened, so no reader waits or runs out of memory.
inline constexpr std::uintmax_t kMaxLineFileSize = 64ull * 1024 * 1024;

// The lines of a text file; CR LF, LF and lone CR all end a line, and a final line end adds no
// empty line. nullopt when the file cannot be opened for reading, is no regular file or is
// larger than kMaxLineFileSize. The open never blocks.
std::optional<std::vector<std::string>> ReadLineFile(const std::filesystem::path& path);

// What a bounded read keeps. The file is streamed and reading ends once the lines are kept, so
// memory and time follow what is kept, not the size of the file or the number of its lines.
struct LineReadLimits {
  size_t max_lines = SIZE_MAX;
  // Longer lines are skipped and counted, never held whole.
  size_t max_line_length = SIZE_MAX;
  // Longer lines are kept as empty lines instead, so that the lines after them keep their place.
  bool blank_too_long = false;
  bool skip_empty = false;
  // Reads on past max_lines until one more line that would be kept shows there is more.
  bool note_more = false;
};

struct BoundedLines {
  std::vector<std::string> lines;
  size_t too_long = 0;            // lines skipped for their length, among those read
  bool more = false;              // with note_more: a further line would have been kept
  std::uintmax_t bytes_read = 0;  // up to the end of the last kept line
  std::uintmax_t file_size = 0;
};

// The lines of a text file as ReadLineFile splits them, within the limits; nullopt in the same
// cases as ReadLineFile.
std::optional<BoundedLines> ReadLineFileBounded(const std::filesystem::path& path,
                                                const LineReadLimits& limits);

// The first max_lines lines of a file, for a record that uses no more: the rest is not read.
// A line longer than max_line_length, more than its field can use, reads as empty and is never
// held whole.
std::optional<std::vector<std::string>> ReadLineFileHead(const std::filesystem::path& path,
                                                         size_t max_lines,
                                                         size_t max_line_length = SIZE_MAX);

// A save that failed: "Could not write '<path>': <detail>", followed by ": <the system's reason>"
// when error is not 0. The detail's kind tells callers and tests why without reading the text.
class FileWriteError : public std::runtime_error {
 public:
  FileWriteError(const std::filesystem::path& path, MessageKind detail, int error = 0,
                 std::initializer_list<std::string_view> values = {});
  MessageKind detail_kind() const { return detail_kind_; }

 private:
  MessageKind detail_kind_;
};

// Writes every line with CR LF into a temporary file beside the target and renames it over the
// target, so a failed or killed write leaves the old file whole. A symbolic link is kept: the
// file it names is replaced, in that file's folder. Where no temporary file can be made (a
// folder without write permission) the save is refused and the old file kept. Throws
// FileWriteError, before touching anything when a line holds CR or LF or the file would
// exceed kMaxLineFileSize; also at the file-size limit: the SIGXFSZ of that write is held back
// and taken, so it ends no process. Temporary files that dead processes left beside the target
// are removed.
void WriteLineFile(const std::filesystem::path& path, const std::vector<std::string>& lines);

// Removes what killed saves of this file left beside it: temporary files of processes that no
// longer run. Only the folder's one writer calls it for files it may still be writing.
void RemoveStaleTemporaries(const std::filesystem::path& path);

// One file of a group that changes together.
struct LineFileContent {
  std::filesystem::path path;
  std::vector<std::string> lines;
};

// Replaces every file of the group so that readers of ReadLineFileGroup see either all old or
// all new contents, whatever fails or stops the save. Each new content is first written whole
// beside its target; only then does the commit file appear, the contents are renamed into
// place and the commit file goes. A commit file found later means those contents are complete:
// readers take them, and the next save finishes moving them into place. Throws FileWriteError;
// the group is then as it was. A folder that takes no new files refuses the save: unlike a
// single file, a group cannot be rewritten in place without a moment where it is mixed.
void WriteLineFileGroup(const std::vector<LineFileContent>& files,
                        const std::filesystem::path& commit_file);

// Brings a group that a stopped save left behind to its last complete state: a committed save
// is moved into place, the new contents of one that never committed are removed. For the
// folder's one writer, at start; false when a committed save could not be moved.
bool SettleLineFileGroup(const std::vector<std::filesystem::path>& files,
                         const std::filesystem::path& commit_file);

// The lines of every file of the group, as the last complete save left them; nullopt when any
// of them cannot be read.
std::optional<std::vector<std::vector<std::string>>> ReadLineFileGroup(
    const std::vector<std::filesystem::path>& files, const std::filesystem::path& commit_file);
// The same within limits for each file, so that memory follows what is kept.
std::optional<std::vector<BoundedLines>> ReadLineFileGroupBounded(
    const std::vector<std::filesystem::path>& files, const std::filesystem::path& commit_file,
    const LineReadLimits& limits);

}  // namespace quorvex
