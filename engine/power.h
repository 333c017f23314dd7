#pragma once

#include "library/portable_math.h"

namespace quorvex {

// base^exponent for the cycles and the graph replay alike, so that replay on and off agree.
inline long double RaisePower(long double base, long double exponent) {
  return PortablePow(base, exponent);
}

}  // namespace quorvex
