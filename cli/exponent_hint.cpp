#include "cli/exponent_hint.h"

#include "common/messages.h"

namespace quorvex::cli {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Letters, digits and "_" continue a name: "sqrt2e3" and "x1e5" hold no number with an
// exponent.
bool ContinuesName(char c) {
  return IsDigit(c) || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::optional<std::string> ExponentHint(std::string_view text) {
  int braces = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{') ++braces;
    if (c == '}' && braces > 0) --braces;
    if (braces > 0 || !IsDigit(c) || (i > 0 && ContinuesName(text[i - 1]))) continue;
    // A number: digits with at most one decimal point or comma.
    size_t end = i;
    bool separator = false;
    while (end < text.size() &&
           (IsDigit(text[end]) || (!separator && (text[end] == '.' || text[end] == ',')))) {
      if (!IsDigit(text[end])) separator = true;
      ++end;
    }
    const bool exponent = end + 1 < text.size() && (text[end] == 'e' || text[end] == 'E') &&
                          (IsDigit(text[end + 1]) || text[end + 1] == '+' || text[end + 1] == '-');
    size_t stop = end + 2;
    while (stop < text.size() && IsDigit(text[stop])) ++stop;
    if (!exponent || !IsDigit(text[stop - 1])) {
      i = end;
      continue;
    }
    const std::string mantissa(text.substr(i, end - i));
    const std::string power(text.substr(end + 1, stop - end - 1));
    std::string read = mantissa;
    for (char& m : read) {
      if (m == '.') m = ',';
    }
    // The product is shown with a middle dot (Windows-1252 0xB7); a sign stays an operator.
    read += "\xB7";
    read += text[end];
    read += IsDigit(power[0]) ? "\xB7" + power : power;
    std::string braced = mantissa;
    for (char& m : braced) {
      if (m == ',') m = '.';
    }
    braced += "E" + power;
    return MessageText(MessageKind::kCliExponentHint, {text.substr(i, stop - i), read, braced});
  }
  return std::nullopt;
}

}  // namespace quorvex::cli
