/*
 * Turns argv into Options in one left-to-right pass. ArgumentReader keeps its position in i_,
 * which Value, --functions, --constants and --range advance to consume the arguments that follow
 * them. A lone "-", anything not starting with "-", single-dash arguments other than -q, -h and
 * -V, and everything after "--" become expressions. Values for --let, --base, --mask and --range
 * are checked here, so a bad one ends the run with status 2 before any data folder is read. --help
 * and --version print at once and end with 0.
 */
#include "cli/options.h"

#include <string_view>

#include "cli/usage.h"
#include "cli/wording.h"
#include "common/cp1252.h"
#include "common/messages.h"
#include "graph/graph_range.h"
#include "settings/general_settings.h"
#include "settings/variable_store.h"

namespace quorvex::cli {
namespace {

// The number system list's position for a radix.
std::optional<int> NumberSystemOfBase(std::string_view base) {
  // Only these exact texts match, so "016" or "0x10" gives nullopt and --base refuses it.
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

// A range value typed with a decimal point, as expressions allow, becomes the graph options'
// decimal comma.
std::string RangeValue(const char* typed) {
  // Conversion comes first, then each '.' becomes ','. For example, "-2.5" becomes "-2,5"; a comma
  // already typed stays as it is.
  std::string text = Utf8ToCp1252(typed);
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

// Options given in their short form; any other argument that begins with a single "-" is an
// expression ("-5+2").
bool IsShortOption(std::string_view arg) { return arg == "-q" || arg == "-h" || arg == "-V"; }

// Options whose value may follow an "=".
bool TakesAttachedValue(std::string_view name) {
  // Every other option written with "=" is refused as taking no value. This includes --range,
  // whose three values must be separate arguments.
  return name == "--dir" || name == "--base" || name == "--mask" || name == "--let" ||
         name == "--functions" || name == "--constants";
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
      // "-5+2" is an expression here, but "--5" starts with "--" and so is refused as an unknown
      // option.
      if (options_ended || arg == "-" || !arg.starts_with("-") ||
          (!arg.starts_with("--") && !IsShortOption(arg))) {
        options.expressions.push_back(arg);  // "-5+2" is an expression
        continue;
      }
      // The name ends at the first '='. For example, "--let=a=1" gives the name "--let" and the
      // attached value "a=1", so the variable's own '=' survives.
      const size_t equals = arg.find('=');
      const std::string name = arg.substr(0, equals);
      std::optional<std::string> attached;
      if (equals != std::string::npos) attached = arg.substr(equals + 1);
      if (attached && !TakesAttachedValue(name)) {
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
      } else if (name == "--plain") {
        options.plain = true;
      } else if (name == "--functions" || name == "--constants") {
        Listing listing;
        listing.kind = name == "--functions" ? Listing::kFunctions : Listing::kConstants;
        // The name is optional: a following argument that is no option is taken for it.
        if (attached) {
          listing.name = *attached;
        } else if (i_ + 1 < argc_ && !std::string_view(argv_[i_ + 1]).starts_with("-")) {
          listing.name = argv_[++i_];
        }
        // A later --functions or --constants replaces an earlier one.
        options.listing = listing;
      } else if (name == "--let") {
        const std::optional<std::string> let = Value(attached);
        // The split is at the first '='. For example, "x=y=2" declares x with the expression
        // "y=2", while "=2" has an empty name and is refused.
        const size_t split = let ? let->find('=') : std::string::npos;
        if (split == std::string::npos || split == 0) {
          return Usage(MessageText(MessageKind::kCliLetNeedsValue));
        }
        // Each side is one line, as in the variables' files.
        if (HoldsLineBreak(*let)) return Usage(MessageText(MessageKind::kCliLetNeedsValue));
        VariableStore declared;
        declared.declarations.push_back(Utf8ToCp1252(let->substr(0, split)));
        // Refused as the variables dialog refuses a declaration.
        if (ValidateDeclarations(declared)) {
          return Refused(MessageText(MessageKind::kCliLetRefused, {let->substr(0, split)}));
        }
        // Repeated --let options accumulate, in the order given.
        options.overrides.variables.emplace_back(declared.declarations[0],
                                                 Utf8ToCp1252(let->substr(split + 1)));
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
        // Three more arguments must follow. For example, with --range at index 1 and argc 5, the
        // values are indices 2, 3 and 4.
        if (i_ + 3 >= argc_) return Usage(MessageText(MessageKind::kCliRangeNeedsValues));
        std::array<std::string, 3> range;
        // The values are taken even when they begin with "-", so "--range -5 5 0.5" is accepted.
        for (std::string& text : range) text = RangeValue(argv_[++i_]);
        // Refused here as a graph run would refuse it, before anything is calculated.
        if (const std::optional<MessageKind> refusal =
                GraphRangeRefusal(range[0], range[1], range[2])) {
          return Refused(MessageText(MessageKind::kCliRangeRefused,
                                     {Cp1252ToUtf8(RangeRefusalText(*refusal))}));
        }
        options.overrides.range = range;
      } else if (name == "--help" || name == "-h") {
        // The return comes at once, so arguments after --help are never read, while an earlier bad
        // option has already ended the run.
        out_ << kUsage;
        return {std::nullopt, kAllSolved};
      } else if (name == "--version" || name == "-V") {
        out_ << "quorvex-cli " << QUORVEX_VERSION << '\n';
        return {std::nullopt, kAllSolved};
      } else {
        return Usage(MessageText(MessageKind::kCliUnknownOption, {name}));
      }
    }
    // Having no expressions and no listing still counts as success here; main.cpp then reads
    // standard input or the terminal.
    return {std::move(options), kAllSolved};
  }

 private:
  // The value of an option: after "=", or the next argument.
  std::optional<std::string> Value(const std::optional<std::string>& attached) {
    if (attached) return attached;
    if (i_ + 1 >= argc_) return std::nullopt;
    // The next argument is taken even when it starts with "-". For example, "--dir -x" sets the
    // folder to "-x".
    return std::string(argv_[++i_]);
  }

  ParsedArguments Usage(const std::string& problem) {
    // Both Usage and Refused end with status 2. Only Usage adds the hint to try --help.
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
  // This is a member, so that Value and the option branches can consume arguments and the loop in
  // Read skips past them.
  int i_ = 1;
};

}  // namespace

ParsedArguments ParseArguments(int argc, char** argv, std::ostream& out, std::ostream& err) {
  return ArgumentReader(argc, argv, out, err).Read();
}

}  // namespace quorvex::cli
