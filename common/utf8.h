// One UTF-8 character read at a position, shared by every reader of UTF-8 text so that they
// all refuse the same byte sequences: overlong forms, surrogates and code points above
// U+10FFFF.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace quorvex {

struct Utf8Character {
  // None when the bytes at the position start no well-formed sequence.
  std::optional<char32_t> code_point;
  // The bytes read: the whole sequence, or for a malformed one the lead byte and the
  // continuation bytes that fitted before the offending byte (always at least 1).
  size_t length = 1;
};

// The character at i, which must be below text.size(). Kept inline and reading the bytes
// through a pointer: the Windows-1252 conversion calls it for every byte above 0x7F.
inline Utf8Character DecodeUtf8At(std::string_view text, size_t i) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data()) + i;
  const size_t available = text.size() - i;
  const auto byte = [&](size_t k) { return bytes[k]; };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  size_t length = 0;
  char32_t code_point = 0;
  // Allowed range of the second byte, which rules out overlong forms, surrogates and
  // code points above U+10FFFF.
  unsigned char second_low = 0x80;
  unsigned char second_high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0F;
    if (lead == 0xE0) second_low = 0xA0;
    if (lead == 0xED) second_high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07;
    if (lead == 0xF0) second_low = 0x90;
    if (lead == 0xF4) second_high = 0x8F;
  } else {
    return {std::nullopt, 1};
  }
  for (size_t k = 1; k < length; ++k) {
    if (k >= available) return {std::nullopt, k};
    const unsigned char low = k == 1 ? second_low : 0x80;
    const unsigned char high = k == 1 ? second_high : 0xBF;
    if (byte(k) < low || byte(k) > high) return {std::nullopt, k};
    code_point = (code_point << 6) | (byte(k) & 0x3F);
  }
  return {code_point, length};
}

}  // namespace quorvex
