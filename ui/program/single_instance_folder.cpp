#include "ui/program/single_instance_folder.h"

#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex {
namespace {

// Names tried in the shared temporary folder before giving up; another user can take some.
constexpr int kFallbackNames = 16;

std::string AbsoluteVariable(const char* name) {
  const char* value = ::getenv(name);
  if (value == nullptr || value[0] != '/') return {};
  return value;
}

}  // namespace

bool IsPrivateFolder(const std::string& path) {
  struct stat status;
  return !path.empty() && ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

std::string PrivateSocketFolder() {
  const std::string runtime = AbsoluteVariable("XDG_RUNTIME_DIR");
  if (IsPrivateFolder(runtime)) return runtime;

  std::string base = AbsoluteVariable("TMPDIR");
  if (base.empty()) base = "/tmp";
  const std::string stem = base + "/quorvex-" + std::to_string(::getuid());
  for (int attempt = 0; attempt < kFallbackNames; ++attempt) {
    const std::string folder = attempt == 0 ? stem : stem + "-" + std::to_string(attempt);
    // Made with no rights for others; one that already exists counts only when it passes the
    // same check, so a folder or link another user placed there is passed over.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) continue;
    if (IsPrivateFolder(folder)) return folder;
  }
  return {};
}

}  // namespace quorvex
