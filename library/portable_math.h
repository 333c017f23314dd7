#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "common/checked_float.h"
#include "common/number_text.h"

namespace quorvex {

// The same 15-digit text on every processor. glibc computes the long double logarithms,
// exponentials, powers, inverse circular and hyperbolic functions with x87 instructions whose
// last bit differs between x86-64 processors; +, -, *, / and sqrt are correctly rounded
// everywhere. A formula is therefore written once over a maths policy:
//   LibmMath   glibc, fast, its last bit depends on the processor;
//   ExactMath  each routine correctly rounded by MPFR, the same everywhere;
//   SelectivelyNudgedMath  glibc with some of its results moved one unit in the last place.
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

// Counts the routine calls of one evaluation and nudges one of them, or all, by a few units:
// the evaluations of a formula with a single call nudged measure that call's own effect.
class CallNudge {
 public:
  static constexpr int kEveryCall = -1;
  static constexpr int kNoCall = -2;
  // `units` units away from zero (positive) or toward it (negative).
  CallNudge(int units, int nudged_call) : units_(units), nudged_call_(nudged_call) {}
  long double Apply(long double result) {
    const int call = calls_++;
    if (nudged_call_ != kEveryCall && call != nudged_call_) return result;
    for (int unit = 0; unit < std::abs(units_); ++unit) {
      result = NudgeLastBit(result, units_ > 0 ? 1 : -1);
    }
    return result;
  }
  int calls() const { return calls_; }

 private:
  int units_;
  int nudged_call_;
  int calls_ = 0;
};

// glibc's routines, each result passed through a CallNudge.
struct SelectivelyNudgedMath {
  CallNudge* nudge;
  long double Log(long double x) const { return nudge->Apply(std::log(x)); }
  long double Log1p(long double x) const { return nudge->Apply(std::log1p(x)); }
  long double Log2(long double x) const { return nudge->Apply(std::log2(x)); }
  long double Exp(long double x) const { return nudge->Apply(std::exp(x)); }
  long double Expm1(long double x) const { return nudge->Apply(std::expm1(x)); }
  long double Pow(long double x, long double y) const { return nudge->Apply(std::pow(x, y)); }
  long double Atan(long double x) const { return nudge->Apply(std::atan(x)); }
  long double Atan2(long double y, long double x) const { return nudge->Apply(std::atan2(y, x)); }
  long double Asin(long double x) const { return nudge->Apply(std::asin(x)); }
  long double Acos(long double x) const { return nudge->Apply(std::acos(x)); }
  long double Sinh(long double x) const { return nudge->Apply(std::sinh(x)); }
  long double Cosh(long double x) const { return nudge->Apply(std::cosh(x)); }
  long double Tanh(long double x) const { return nudge->Apply(std::tanh(x)); }
};

// glibc's routines are within 3 units in the last place of the correctly rounded value
// (measured: tanh 3, log1p, expm1 and the hyperbolic functions 2, the others 1), another
// processor one unit from glibc here, and a correctly rounded operation after the routine adds
// half a unit. The window is the distance, in units of the last place, within which a value is
// computed again exactly.
inline constexpr uint32_t kSingleCallWindow = 6;

// How far the routines of an amplifying formula are moved to measure it: as far as another
// processor's routines may be from glibc's.
inline constexpr int kMeasuringUnits = 4;

// The window of a formula whose value moved by at most `spread` when its routines were moved
// kMeasuringUnits units: twice that, since the operations after a routine round its move up
// or down to whole units of their own.
uint32_t AmplifiedWindow(long double value, long double spread);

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
// growth factor, a cancelling difference, an iteration. Another processor's routines err each
// in its own direction, and two errors that cancel when both move the same way add up when
// they move apart (efut's 100 * (e^y - 1) / r - 1000 * e^y near its zero). The amplification
// is therefore measured each time, per routine call: the formula is evaluated again with every
// call alone moved kMeasuringUnits units either way; the spread is the sum of each call's
// larger move, to first order the most any choice of directions can move the value. A call is
// moved both ways because the operation after it may round a move of one way back to where it
// was.
//
// An iteration that converges on its own (Newton) corrects the moves of its early rounds, so
// only its last `measured_calls` calls need measuring one by one.
template <typename Formula>
long double SettleAmplified(const Formula& formula, int measured_calls = INT_MAX) {
  // glibc's own results, with the calls counted.
  CallNudge counted(0, CallNudge::kEveryCall);
  const long double value = formula(SelectivelyNudgedMath{&counted});
  if (!std::isfinite(value) || value == 0) return value;
  long double spread = 0;
  try {
    auto moved_by = [&](int units, int call) {
      CallNudge nudge(units, call);
      return std::fabs(formula(SelectivelyNudgedMath{&nudge}) - value);
    };
    auto larger_move = [&](int call) {
      return std::max(moved_by(kMeasuringUnits, call), moved_by(-kMeasuringUnits, call));
    };
    const int calls = counted.calls();
    if (calls <= 1) {
      spread = larger_move(CallNudge::kEveryCall);
    } else {
      // Each call alone, which to first order bounds every joint move too.
      for (int call = std::max(0, calls - measured_calls); call < calls; ++call) {
        spread += larger_move(call);
      }
    }
  } catch (const UntrappedFault&) {
    // A fault only a nudged routine meets: the value is on an edge, take the exact one.
    return ExactOr(formula, value);
  }
  if (!NearGeneralRoundingBoundary(value, AmplifiedWindow(value, spread))) return value;
  return ExactOr(formula, value);
}

// base ^ exponent, the power operator. A square is one correctly rounded product, the same
// on every processor without a check.
inline long double PortablePow(long double base, long double exponent) {
  if (exponent == 2) return base * base;
  const long double value = SettleSingle([&](auto math) { return math.Pow(base, exponent); });
  if (std::isfinite(value)) return value;
  // A library whose power goes through a logarithm can stray past the largest value near the
  // top of the range ({1,18973149535723176502E4932}^1): where a power exists, the correctly
  // rounded one decides whether it overflows.
  const bool defined = base > 0 || (base < 0 && exponent == std::trunc(exponent));
  if (std::isfinite(base) && std::isfinite(exponent) && defined) {
    return ExactMath::Pow(base, exponent);
  }
  return value;
}

}  // namespace quorvex
