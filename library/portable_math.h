#pragma once

#include <cmath>

#include "common/checked_float.h"
#include "common/number_text.h"

namespace quorvex {

// The same 15-digit text on every processor. glibc computes the long double logarithms,
// exponentials, powers, inverse circular and hyperbolic functions with x87 instructions whose
// last bit differs between x86-64 processors; +, -, *, / and sqrt are correctly rounded
// everywhere. A formula is therefore written once over a maths policy:
//   LibmMath   glibc, fast, its last bit depends on the processor;
//   ExactMath  each routine correctly rounded by MPFR, the same everywhere;
//   NudgedMath glibc moved one unit in the last place away from zero (+1) or toward it (-1).
// A formula's value is computed with LibmMath, and only where it lies so near a point halfway
// between two 15-digit decimals that another processor could write other digits is it
// computed again with ExactMath. Both ways agree on the text: far from such a point a
// difference of a few units cannot cross it, and near it every processor takes ExactMath.

struct LibmMath {
  static long double Log(long double x) { return std::log(x); }
  static long double Log1p(long double x) { return std::log1p(x); }
  static long double Log2(long double x) { return std::log2(x); }
  static long double Exp(long double x) { return std::exp(x); }
  static long double Expm1(long double x) { return std::expm1(x); }
  static long double Pow(long double x, long double y) { return std::pow(x, y); }
  static long double Atan(long double x) { return std::atan(x); }
  static long double Atan2(long double y, long double x) { return std::atan2(y, x); }
  static long double Asin(long double x) { return std::asin(x); }
  static long double Acos(long double x) { return std::acos(x); }
  static long double Sinh(long double x) { return std::sinh(x); }
  static long double Cosh(long double x) { return std::cosh(x); }
  static long double Tanh(long double x) { return std::tanh(x); }
};

struct ExactMath {
  static long double Log(long double x);
  static long double Log1p(long double x);
  static long double Log2(long double x);
  static long double Exp(long double x);
  static long double Expm1(long double x);
  static long double Pow(long double x, long double y);
  static long double Atan(long double x);
  static long double Atan2(long double y, long double x);
  static long double Asin(long double x);
  static long double Acos(long double x);
  static long double Sinh(long double x);
  static long double Cosh(long double x);
  static long double Tanh(long double x);
};

// Frees what MPFR keeps for the calling thread (its constant caches); a thread that may have
// computed with ExactMath calls it before it ends, or the memory is lost with the thread.
void ReleaseExactMathCaches();

// One unit in the last place away from zero (direction +1) or toward it (-1). Zero,
// infinities, NaN and results with a short significand stay: every processor gets those exact.
long double NudgeLastBit(long double value, int direction);

template <int kDirection>
struct NudgedMath {
  static long double Log(long double x) { return NudgeLastBit(std::log(x), kDirection); }
  static long double Log1p(long double x) { return NudgeLastBit(std::log1p(x), kDirection); }
  static long double Log2(long double x) { return NudgeLastBit(std::log2(x), kDirection); }
  static long double Exp(long double x) { return NudgeLastBit(std::exp(x), kDirection); }
  static long double Expm1(long double x) { return NudgeLastBit(std::expm1(x), kDirection); }
  static long double Pow(long double x, long double y) {
    return NudgeLastBit(std::pow(x, y), kDirection);
  }
  static long double Atan(long double x) { return NudgeLastBit(std::atan(x), kDirection); }
  static long double Atan2(long double y, long double x) {
    return NudgeLastBit(std::atan2(y, x), kDirection);
  }
  static long double Asin(long double x) { return NudgeLastBit(std::asin(x), kDirection); }
  static long double Acos(long double x) { return NudgeLastBit(std::acos(x), kDirection); }
  static long double Sinh(long double x) { return NudgeLastBit(std::sinh(x), kDirection); }
  static long double Cosh(long double x) { return NudgeLastBit(std::cosh(x), kDirection); }
  static long double Tanh(long double x) { return NudgeLastBit(std::tanh(x), kDirection); }
};

// glibc's routines are within 3 units in the last place of the correctly rounded value
// (measured: tanh 3, log1p, expm1 and the hyperbolic functions 2, the others 1), another
// processor one unit from glibc here, and a correctly rounded operation after the routine adds
// half a unit. The window is the distance, in units of the last place, within which a value is
// computed again exactly.
inline constexpr uint32_t kSingleCallWindow = 6;

// The window of a formula whose value moved by at most `spread` units when every routine's
// result was nudged one unit: the routines may be off by up to 4 units on another processor.
uint32_t AmplifiedWindow(long double value, long double up, long double down);

// The formula with correctly rounded routines; where only that evaluation meets a fault (an
// overflow at the edge of the range), the value as computed stays: refusals do not move.
template <typename Formula>
long double ExactOr(const Formula& formula, long double value) {
  try {
    return formula(ExactMath{});
  } catch (const UntrappedFault&) {
    return value;
  }
}

// A formula of one maths routine, followed at most by a few correctly rounded operations.
template <typename Formula>
long double SettleSingle(const Formula& formula) {
  const long double value = formula(LibmMath{});
  if (!NearGeneralRoundingBoundary(value, kSingleCallWindow)) return value;
  return ExactOr(formula, value);
}

// A formula that may amplify a one-unit change of its routines: several routines, a power of a
// growth factor, a cancelling difference, an iteration. The amplification is measured each
// time by evaluating it again with every routine's result nudged one unit either way.
template <typename Formula>
long double SettleAmplified(const Formula& formula) {
  const long double value = formula(LibmMath{});
  if (!std::isfinite(value) || value == 0) return value;
  long double up = 0;
  long double down = 0;
  try {
    up = formula(NudgedMath<1>{});
    down = formula(NudgedMath<-1>{});
  } catch (const UntrappedFault&) {
    // A fault only a nudged routine meets: the value is on an edge, take the exact one.
    return ExactOr(formula, value);
  }
  if (!NearGeneralRoundingBoundary(value, AmplifiedWindow(value, up, down))) return value;
  return ExactOr(formula, value);
}

// base ^ exponent, the power operator. A square is one correctly rounded product, the same
// on every processor without a check.
inline long double PortablePow(long double base, long double exponent) {
  if (exponent == 2) return base * base;
  return SettleSingle([&](auto math) { return math.Pow(base, exponent); });
}

}  // namespace quorvex
