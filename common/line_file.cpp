/*
 * Saves a list of lines by writing them to a unique temporary file beside the resolved target and
 * renaming it over that target, after serializing first and clearing temporaries that dead
 * processes left. Each failing step reports through Fail with a message kind and the saved errno,
 * and FileWriteError wraps that kind and reason into a "could not write" message for the path.
 * Reading loads the whole file, then splits it into lines.
 */
#include "common/line_file.h"

#include <errno.h>
#include <stdio.h>

#include <system_error>

#include "common/line_file_parts.h"

namespace quorvex {

using namespace line_file_parts;

namespace {

std::string WriteFailureText(const fs::path& path, MessageKind detail, int error,
                             std::initializer_list<std::string_view> values) {
  // The detail text comes first, then the system reason when error is not 0, and both are wrapped
  // with the path.
  std::string what = MessageText(detail, values);
  if (error != 0) what += ": " + std::generic_category().message(error);
  return MessageText(MessageKind::kCouldNotWrite, {path.string(), what});
}

}  // namespace

FileWriteError::FileWriteError(const fs::path& path, MessageKind detail, int error,
                               std::initializer_list<std::string_view> values)
    : std::runtime_error(WriteFailureText(path, detail, error, values)), detail_kind_(detail) {}

std::optional<std::vector<std::string>> ReadLineFile(const fs::path& path) {
  const std::optional<std::string> data = ReadWholeFile(path);
  if (!data) return std::nullopt;
  return SplitLines(*data);
}

void WriteLineFile(const fs::path& path, const std::vector<std::string>& lines) {
  // Serializing comes before any step on disk, so bad lines throw with nothing touched.
  const std::string data = Serialize(path, lines);
  const fs::path target = ResolveLinks(path);
  RemoveStaleTemporariesOf(target);

  // Rewritten in place, a file that a kill stops part way is torn; where the folder takes no
  // new file the old content stays instead.
  TempFile temp;
  if (!temp.CreateUnique(target)) {
    // errno is copied at once, before FolderDenied or Fail can change it.
    const int error = errno;
    Fail(path,
         FolderDenied(error) ? MessageKind::kWriteFolderClosed : MessageKind::kWriteNoTemporary,
         error);
  }
  KeepMode(temp.fd(), target);
  if (!FillTemporary(temp, data)) Fail(path, MessageKind::kWriteFailed, errno);
  if (::rename(temp.path().c_str(), target.c_str()) != 0) {
    const int error = errno;
    Fail(path,
         FolderDenied(error) ? MessageKind::kWriteFolderClosed : MessageKind::kWriteRenameFailed,
         error);
  }
  // The temporary is released only once the rename has succeeded.
  temp.Release();
  SyncFolder(target);
}

void RemoveStaleTemporaries(const fs::path& path) { RemoveStaleTemporariesOf(ResolveLinks(path)); }

}  // namespace quorvex
