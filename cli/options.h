#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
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
  std::optional<std::array<std::string, 3>> range;  // start, stop, inc, decimal comma
  // --let: name and expression of variables declared for this run, ahead of the stored ones.
  std::vector<std::pair<std::string, std::string>> variables;
};

// What --functions or --constants asked for: the list, or one entry by name (UTF-8).
struct Listing {
  enum Kind { kFunctions, kConstants };
  Kind kind = kFunctions;
  std::optional<std::string> name;
};

struct Options {
  std::optional<std::string> dir;  // as given; empty when the data folder is to be found
  bool json = false;
  bool table = false;
  bool answer_only = false;
  bool plain = false;  // the answer alone as a number with a decimal point
  std::optional<Listing> listing;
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
