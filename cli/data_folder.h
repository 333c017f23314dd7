#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace quorvex::cli {

// The working folder whose bin/ the run reads. A folder given with --dir is taken as it is.
// Otherwise, in this order: the current folder when its bin/ holds any data file; the window
// program's per-user folder ($XDG_DATA_HOME/quorvex, by default ~/.local/share/quorvex) when
// its bin/ exists; the installed defaults (share/quorvex beside the executable's bin/). When
// none is usable: nullopt after one line on err naming the folders tried and --dir.
std::optional<std::filesystem::path> FindDataFolder(const std::optional<std::string>& given,
                                                    std::ostream& err);

}  // namespace quorvex::cli
