#include "cli/data_folder.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "common/messages.h"
#include "settings/data_files.h"

namespace quorvex::cli {
namespace {

namespace fs = std::filesystem;

// An unrelated bin/ (a project's programs) holds none of them and is passed over; one that
// holds some is a calculator folder, whose missing files the start-up then names.
bool HoldsAnyDataFile(const fs::path& folder) {
  std::error_code error;
  for (const std::string_view file : {kGeneralFile, kOtherFile, kMaskFile, kGraphFile,
                                      kDeclarationsFile, kAssignmentsFile, kLogFile}) {
    if (fs::exists(folder / file, error)) return true;
  }
  return false;
}

// An XDG base folder: the variable when it names an absolute path, else the default under
// HOME; empty when neither is known.
fs::path XdgFolder(const char* variable, const char* home_relative) {
  const char* given = std::getenv(variable);
  if (given && fs::path(given).is_absolute()) return given;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  return fs::path(home) / home_relative;
}

// The installation's share/quorvex, found from where this executable lies (prefix/bin).
fs::path InstalledDefaults() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return (exe.parent_path() / ".." / "share" / "quorvex").lexically_normal();
}

bool IsFolder(const fs::path& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

}  // namespace

std::optional<fs::path> FindDataFolder(const std::optional<std::string>& given, std::ostream& err) {
  if (given) return fs::path(*given);
  if (HoldsAnyDataFile(".")) return fs::path(".");
  std::vector<std::string> tried = {"./bin"};
  const fs::path data_home = XdgFolder("XDG_DATA_HOME", ".local/share");
  if (!data_home.empty()) {
    const fs::path user = data_home / "quorvex";
    if (IsFolder(user / "bin")) return user;
    tried.push_back((user / "bin").string());
  }
  const fs::path installed = InstalledDefaults();
  if (!installed.empty()) {
    if (IsFolder(installed / "bin")) return installed;
    tried.push_back((installed / "bin").string());
  }
  std::string folders;
  for (size_t i = 0; i < tried.size(); ++i) {
    folders += (i == 0 ? "" : i + 1 == tried.size() ? " or " : ", ") + tried[i];
  }
  err << MessageText(MessageKind::kCliNoDataFiles, {folders}) << '\n';
  return std::nullopt;
}

}  // namespace quorvex::cli
