#pragma once

namespace quorvex {

// The smallest round step (1, 2, 2,5 or 5 times a power of ten) not below raw; raw itself when
// it is not a positive finite number.
double RoundStep(double raw);

struct AxisLimits {
  double lo = 0;
  double hi = 0;
  double step = 0;  // the round step both limits are multiples of; 0 when left as they were
};

// Limits for an automatic axis over data from lo to hi: padded by a twentieth of the range on
// each side and widened to multiples of a round step, so the data keep clear of the frame and
// both ends carry a label. Data all above 0 (or all below) keep 0 as the farthest limit; a
// constant gets a range around it. Ranges the padding would overflow are left as they are.
AxisLimits NiceLimits(double lo, double hi, int intervals = 5);

}  // namespace quorvex
