/*
 * Wheel zoom and drag panning of a chart's visible rectangle. Each axis is mapped into a working
 * space (log10 of its values on a logarithmic axis, the plain values otherwise), scaled or shifted
 * there, and mapped back. ZoomAbout and PanRange return a changed copy and leave their input
 * untouched. UsableRange tells whether such a result can still be drawn.
 */
#include "ui/graph/chart_zoom.h"

#include <algorithm>
#include <cmath>

namespace quorvex {
namespace {

double Out(double value, bool log) { return log ? std::log10(value) : value; }
double In(double value, bool log) { return log ? std::pow(10.0, value) : value; }

// One axis: [low, high] scaled about centre in the axis's own units.
void ScaleAxis(double& low, double& high, double centre, double factor, bool log) {
  // Example on a log axis: low 1, high 100, centre 10 and factor 0.5 give a=0, b=2 and c=1, so the
  // new edges are 10^0.5 ≈ 3.16 and 10^1.5 ≈ 31.6, and 10 keeps its place.
  const double c = Out(centre, log);
  const double a = Out(low, log);
  const double b = Out(high, log);
  low = In(c + (a - c) * factor, log);
  high = In(c + (b - c) * factor, log);
}

void ShiftAxis(double& low, double& high, double from, double to, bool log) {
  // The shift is from minus to. A linear range [0, 10] dragged from 4 to 6 becomes [-2, 8], and 4
  // now sits at 60% of the width, where 6 was.
  const double shift = Out(from, log) - Out(to, log);
  low = In(Out(low, log) + shift, log);
  high = In(Out(high, log) + shift, log);
}

bool UsableAxis(double low, double high, bool log) {
  // Equal or reversed edges are rejected: a factor of 0 gives low == high == centre, and a
  // negative factor swaps the edges.
  if (!std::isfinite(low) || !std::isfinite(high) || !(low < high)) return false;
  // log10 of a value at or below 0 is not finite, so such an axis cannot be mapped.
  if (log && low <= 0) return false;
  // A range narrower than the doubles can tell apart cannot be drawn.
  return high - low > 1e-12 * std::max(std::abs(low), std::abs(high));
}

}  // namespace

ZoomRect ZoomAbout(const ZoomRect& range, double x, double y, double factor, bool x_log,
                   bool y_log) {
  ZoomRect zoomed = range;
  ScaleAxis(zoomed.x_min, zoomed.x_max, x, factor, x_log);
  ScaleAxis(zoomed.y_min, zoomed.y_max, y, factor, y_log);
  return zoomed;
}

ZoomRect PanRange(const ZoomRect& range, double from_x, double from_y, double to_x, double to_y,
                  bool x_log, bool y_log) {
  ZoomRect moved = range;
  ShiftAxis(moved.x_min, moved.x_max, from_x, to_x, x_log);
  ShiftAxis(moved.y_min, moved.y_max, from_y, to_y, y_log);
  return moved;
}

bool UsableRange(const ZoomRect& range, bool x_log, bool y_log) {
  return UsableAxis(range.x_min, range.x_max, x_log) && UsableAxis(range.y_min, range.y_max, y_log);
}

}  // namespace quorvex
