#include "common/typographic_input.h"

#include "common/cp1252.h"
#include "common/utf8.h"

namespace quorvex {
namespace {

// One character of UTF-8 text; a byte that starts no well-formed sequence stands alone, so
// that it is reported by itself and reading resumes at the next byte.
Utf8Character DecodeAt(std::string_view text, size_t i) {
  Utf8Character decoded = DecodeUtf8At(text, i);
  if (!decoded.code_point) decoded.length = 1;
  return decoded;
}

bool IsUnicodeSpace(char32_t c) {
  return c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// The ASCII text a typographic character stands for, or empty when it stands for itself.
std::string_view Replacement(char32_t c) {
  switch (c) {
    case 0x00D7:  // ×
    case 0x00B7:  // ·
    case 0x22C5:  // ⋅
    case 0x2219:  // ∙
      return "*";
    case 0x00F7:  // ÷
    case 0x2215:  // ∕
      return "/";
    case 0x2212:  // −
    case 0x2013:  // –
      return "-";
    case 0x03C0:  // π
      return "pi";
    default:
      break;
  }
  if (IsUnicodeSpace(c)) return " ";
  // The full-width forms of "!" to "~" sit at a fixed distance from ASCII.
  static constexpr char kPrintable[] =
      "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz"
      "{|}~";
  if (c >= 0xFF01 && c <= 0xFF5E) return std::string_view(kPrintable + (c - 0xFF01), 1);
  return {};
}

bool Readable(char32_t c, std::string_view utf8) {
  if (c == '\t') return true;
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
  return c == '?' || Utf8ToCp1252(utf8) != "?";
}

}  // namespace

std::string NormalizeTypography(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const Utf8Character decoded = DecodeAt(utf8, i);
    const std::string_view replacement =
        decoded.code_point ? Replacement(*decoded.code_point) : std::string_view();
    if (replacement.empty()) {
      out.append(utf8.substr(i, decoded.length));
    } else {
      out.append(replacement);
    }
    i += decoded.length;
  }
  return out;
}

std::optional<UnreadableCharacter> FirstUnreadableCharacter(std::string_view utf8) {
  size_t column = 0;
  for (size_t i = 0; i < utf8.size();) {
    ++column;
    const Utf8Character decoded = DecodeAt(utf8, i);
    const std::string_view character = utf8.substr(i, decoded.length);
    i += decoded.length;
    if (!decoded.code_point) return UnreadableCharacter{column, std::string(character), 0};
    if (!Replacement(*decoded.code_point).empty()) continue;
    if (!Readable(*decoded.code_point, character)) {
      return UnreadableCharacter{column, std::string(character), *decoded.code_point};
    }
  }
  return std::nullopt;
}

}  // namespace quorvex
