#pragma once

#include <cmath>

namespace quorvex {

// base^exponent as the C library's powl gives it, for the cycles and the graph replay alike.
// A square is the one rounded product that powl makes of it, without the cost of the call.
inline long double RaisePower(long double base, long double exponent) {
  if (exponent == 2) return base * base;
  return std::pow(base, exponent);
}

}  // namespace quorvex
