#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quorvex::cli {

inline constexpr int kAllSolved = 0;
inline constexpr int kSomeFailed = 1;
inline constexpr int kUnusable = 2;

// Settings for this run only: they replace what the data files hold and are written nowhere.
// Texts are Windows-1252, as the records hold them.
struct Overrides {
  std::optional<int> numbersys;  // a position of the number system list
  std::optional<std::string> mask;
  bool sci = false;
  std::optional<std::array<std::string, 3>> range;  // start, stop, inc as typed
};

struct Options {
  std::optional<std::string> dir;  // as given; empty when the data folder is to be found
  bool json = false;
  bool table = false;
  bool answer_only = false;
  Overrides overrides;
  std::vector<std::string> expressions;  // UTF-8 as given
};

// The options, or the status to end with: after --help or --version (0), or after one line on
// err saying what cannot be used (2).
struct ParsedArguments {
  std::optional<Options> options;
  int status = kAllSolved;
};

ParsedArguments ParseArguments(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace quorvex::cli
