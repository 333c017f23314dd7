#pragma once

#include <string>
#include <string_view>

namespace quorvex {

std::string Cp1252ToUtf8(std::string_view text);
// The same appended to out, for many texts into one buffer.
void AppendCp1252AsUtf8(std::string_view text, std::string& out);

// Characters that Windows-1252 cannot hold, and malformed UTF-8, become "?".
std::string Utf8ToCp1252(std::string_view text);

}  // namespace quorvex
