#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvex::cli {

// The hint for the first number typed as exponent notation outside braces ("6.022e23": a digit,
// then e or E, then a digit or a sign), which reads as a product with Euler's number; nullopt
// when there is none. Windows-1252.
std::optional<std::string> ExponentHint(std::string_view expression);

}  // namespace quorvex::cli
