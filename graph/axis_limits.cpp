/*
 * Picks round steps and padded limits for automatic axes. NiceLimits asks RoundStep for a step
 * near a fifth of the padded span and moves both ends outward to its multiples. For example, data
 * 10 to 100 give step 20 and limits 0 to 120.
 */
#include "graph/axis_limits.h"

#include <cmath>
#include <utility>

namespace quorvex {

double RoundStep(double raw) {
  if (!(raw > 0) || !std::isfinite(raw)) return raw;
  // Raw 30 gives magnitude 10 and step 50, because 25 is below 30; raw 70 exceeds 5 times 10 and
  // falls through to 100.
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
    // The rounding of log10 and pow may leave raw a hair above a round value.
    if (factor * magnitude >= raw * (1 - 1e-12)) return factor * magnitude;
  }
  return 10 * magnitude;
}

AxisLimits NiceLimits(double lo, double hi, int intervals) {
  const AxisLimits unchanged{lo, hi, 0};
  if (!std::isfinite(lo) || !std::isfinite(hi) || intervals < 1) return unchanged;
  if (lo > hi) std::swap(lo, hi);
  if (lo == hi) {
    // A constant 0 becomes -1 to 1, and a constant 50 becomes 45 to 55.
    const double spread = lo == 0 ? 1 : std::abs(lo) * 0.1;
    lo -= spread;
    hi += spread;
  }
  const double span = hi - lo;
  const double pad = span / 20;
  const double step = RoundStep((span + 2 * pad) / intervals);
  if (!std::isfinite(span) || !(step > 0) || !std::isfinite(step)) return unchanged;
  double nice_lo = std::floor((lo - pad) / step) * step;
  double nice_hi = std::ceil((hi + pad) / step) * step;
  if (lo > 0 && nice_lo < 0) nice_lo = 0;
  if (hi < 0 && nice_hi > 0) nice_hi = 0;
  if (!std::isfinite(nice_lo) || !std::isfinite(nice_hi) || !(nice_lo < nice_hi)) return unchanged;
  return {nice_lo, nice_hi, step};
}

}  // namespace quorvex
