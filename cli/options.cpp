#include "cli/options.h"

#include <string_view>

#include "cli/usage.h"
#include "common/cp1252.h"
#include "common/messages.h"
#include "graph/graph_range.h"
#include "settings/general_settings.h"

namespace quorvex::cli {
namespace {

// The number system list's position for a radix.
std::optional<int> NumberSystemOfBase(std::string_view base) {
  if (base == "2") return kBinary;
  if (base == "4") return kQuaternary;
  if (base == "8") return kOctal;
  if (base == "10") return kDecimal;
  if (base == "16") return kHexadecimal;
  return std::nullopt;
}

bool HoldsLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

class ArgumentReader {
 public:
  ArgumentReader(int argc, char** argv, std::ostream& out, std::ostream& err)
      : argc_(argc), argv_(argv), out_(out), err_(err) {}

  ParsedArguments Read() {
    Options options;
    bool options_ended = false;
    for (i_ = 1; i_ < argc_; ++i_) {
      const std::string arg = argv_[i_];
      if (options_ended || arg == "-" || !arg.starts_with("-") ||
          (!arg.starts_with("--") && arg != "-q")) {
        options.expressions.push_back(arg);  // "-5+2" is an expression
        continue;
      }
      const size_t equals = arg.find('=');
      const std::string name = arg.substr(0, equals);
      std::optional<std::string> attached;
      if (equals != std::string::npos) attached = arg.substr(equals + 1);
      if (attached && name != "--dir" && name != "--base" && name != "--mask") {
        return Usage(MessageText(MessageKind::kCliTakesNoValue, {name}));
      }

      if (arg == "--") {
        options_ended = true;
      } else if (name == "--json") {
        options.json = true;
      } else if (name == "--table") {
        options.table = true;
      } else if (name == "--answer" || name == "-q") {
        options.answer_only = true;
      } else if (name == "--sci") {
        options.overrides.sci = true;
      } else if (name == "--dir") {
        const std::optional<std::string> dir = Value(attached);
        if (!dir) return Usage(MessageText(MessageKind::kCliDirNeedsValue));
        options.dir = *dir;
      } else if (name == "--base") {
        const std::optional<std::string> base = Value(attached);
        if (!base) return Usage(MessageText(MessageKind::kCliBaseNeedsValue));
        options.overrides.numbersys = NumberSystemOfBase(*base);
        if (!options.overrides.numbersys) {
          return Refused(MessageText(MessageKind::kCliBaseRefused, {*base}));
        }
      } else if (name == "--mask") {
        const std::optional<std::string> mask = Value(attached);
        if (!mask) return Usage(MessageText(MessageKind::kCliMaskNeedsValue));
        // The mask's edit box keeps one line: a break would shift the lines of mask.ini.
        if (HoldsLineBreak(*mask)) return Refused(MessageText(MessageKind::kCliMaskRefused));
        options.overrides.mask = Utf8ToCp1252(*mask);
      } else if (name == "--range") {
        if (i_ + 3 >= argc_) return Usage(MessageText(MessageKind::kCliRangeNeedsValues));
        std::array<std::string, 3> range;
        for (std::string& text : range) text = Utf8ToCp1252(argv_[++i_]);
        // Refused here as a graph run would refuse it, before anything is calculated.
        if (const std::optional<MessageKind> refusal =
                GraphRangeRefusal(range[0], range[1], range[2])) {
          return Refused(MessageText(MessageKind::kCliRangeRefused,
                                     {Cp1252ToUtf8(MessageTemplate(*refusal))}));
        }
        options.overrides.range = range;
      } else if (name == "--help") {
        out_ << kUsage;
        return {std::nullopt, kAllSolved};
      } else if (name == "--version") {
        out_ << "quorvex-cli " << QUORVEX_VERSION << '\n';
        return {std::nullopt, kAllSolved};
      } else {
        return Usage(MessageText(MessageKind::kCliUnknownOption, {name}));
      }
    }
    return {std::move(options), kAllSolved};
  }

 private:
  // The value of an option: after "=", or the next argument.
  std::optional<std::string> Value(const std::optional<std::string>& attached) {
    if (attached) return attached;
    if (i_ + 1 >= argc_) return std::nullopt;
    return std::string(argv_[++i_]);
  }

  ParsedArguments Usage(const std::string& problem) {
    err_ << problem << '\n' << MessageTemplate(MessageKind::kCliTryHelp) << '\n';
    return {std::nullopt, kUnusable};
  }

  ParsedArguments Refused(const std::string& message) {
    err_ << message << '\n';
    return {std::nullopt, kUnusable};
  }

  int argc_;
  char** argv_;
  std::ostream& out_;
  std::ostream& err_;
  int i_ = 1;
};

}  // namespace

ParsedArguments ParseArguments(int argc, char** argv, std::ostream& out, std::ostream& err) {
  return ArgumentReader(argc, argv, out, err).Read();
}

}  // namespace quorvex::cli
