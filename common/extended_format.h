#pragma once

// The number code works on the bits and the rounding of the x87 80-bit extended long double
// (x86 and x86-64 Linux): a 64-bit significand with its leading bit explicit, a 15-bit exponent
// biased by 16383. Each place that relies on it asserts kX87Extended, saying what a port to
// another long double (the 128-bit one of aarch64, the double of MSVC) must supply there.

#include <limits>

namespace quorvex {

inline constexpr bool kX87Extended = std::numeric_limits<long double>::digits == 64 &&
                                     std::numeric_limits<long double>::max_exponent == 16384 &&
                                     std::numeric_limits<long double>::min_exponent == -16381 &&
                                     sizeof(long double) >= 10;

}  // namespace quorvex
