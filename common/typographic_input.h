#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvex {

// Text pasted from a web page or typed with a compose key writes the operators and numbers the
// way typesetting does. This maps them to the characters the tokenizer reads, on UTF-8 text
// before it becomes Windows-1252 (several of them have no byte there): × · ⋅ ∙ to "*", ÷ ∕ to
// "/", − – to "-", π to "pi", every Unicode space to a blank, and the full-width forms of
// ASCII to ASCII. Everything else, malformed bytes included, is kept as it is.
std::string NormalizeTypography(std::string_view utf8);

// A character of the text that Windows-1252 cannot hold (it reaches the calculation as "?"), a
// malformed byte or a control character other than a tab.
struct UnreadableCharacter {
  size_t column = 0;    // 1-based, counted in characters
  std::string text;     // the character as UTF-8, or the malformed byte
  char32_t code_point;  // 0 for a malformed byte
};

// The first such character of the text as normalised, with its column in the text as given.
std::optional<UnreadableCharacter> FirstUnreadableCharacter(std::string_view utf8);

}  // namespace quorvex
