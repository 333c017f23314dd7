/*
 * Holds the chart's state: a ChartSeries of points kept in x order, or, with KeepPoints off, only
 * their count and extremes, plus two ChartAxis objects. ChartModel derives each axis's DataRange
 * from the series and passes it to the axis on every query and change. An automatic axis therefore
 * shows the data's extent while there are points, and its stored limits while the series is empty.
 */
#include "graph/chart_model.h"

#include <algorithm>
#include <cstddef>

namespace quorvex {

void ChartSeries::AddPoint(double x, double y, PointLook look) {
  if (!keeps_points_) {
    CountPoint(x, y);
    return;
  }
  if (points_.empty()) {
    min_y_ = y;
    max_y_ = y;
  } else {
    min_y_ = std::min(min_y_, y);
    max_y_ = std::max(max_y_, y);
  }
  // The first non-default look fills looks_ with default looks for all earlier points, keeping one
  // entry per point from then on.
  if (looks_.empty() && !look.IsDefault()) looks_.resize(points_.size());
  if (looks_.empty() && (points_.empty() || !(x < points_.back().x))) {
    points_.push_back(ChartPoint{x, y});
    return;
  }
  size_t place = points_.size();
  // upper_bound places the point after any points with an equal x, so equal x values keep their
  // order of arrival.
  if (!points_.empty() && x < points_.back().x) {
    place = static_cast<size_t>(
        std::upper_bound(points_.begin(), points_.end(), x,
                         [](double value, const ChartPoint& p) { return value < p.x; }) -
        points_.begin());
  }
  points_.insert(points_.begin() + static_cast<std::ptrdiff_t>(place), ChartPoint{x, y});
  if (!looks_.empty()) {
    looks_.insert(looks_.begin() + static_cast<std::ptrdiff_t>(place), std::move(look));
  }
}

void ChartSeries::Clear() {
  // Swapping with empty vectors releases their capacity, which clear() would keep.
  std::vector<ChartPoint>().swap(points_);
  std::vector<PointLook>().swap(looks_);
  min_y_ = 0;
  max_y_ = 0;
  counted_ = 0;
  min_x_ = 0;
  max_x_ = 0;
}

void ChartSeries::KeepPoints(bool on) {
  // Kept points and counted extremes cannot stand in for each other, so a change of mode starts an
  // empty series.
  if (on == keeps_points_) return;
  Clear();
  keeps_points_ = on;
}

void ChartSeries::CountPoint(double x, double y) {
  if (counted_ == 0) {
    min_x_ = max_x_ = x;
    min_y_ = max_y_ = y;
  } else {
    min_x_ = std::min(min_x_, x);
    max_x_ = std::max(max_x_, x);
    min_y_ = std::min(min_y_, y);
    max_y_ = std::max(max_y_, y);
  }
  ++counted_;
}

double ChartSeries::MinX() const {
  // Kept points are sorted by x, so the front and back are the x extremes.
  if (!keeps_points_) return min_x_;
  return points_.empty() ? 0 : points_.front().x;
}

double ChartSeries::MaxX() const {
  if (!keeps_points_) return max_x_;
  return points_.empty() ? 0 : points_.back().x;
}

size_t ChartSeries::BytesHeld() const {
  size_t bytes = points_.capacity() * sizeof(ChartPoint) + looks_.capacity() * sizeof(PointLook);
  for (const PointLook& look : looks_) {
    // A label whose capacity exceeds 15 is counted as holding capacity plus one further bytes;
    // shorter labels add nothing beyond the PointLook itself.
    if (look.label.capacity() > 15) bytes += look.label.capacity() + 1;
  }
  return bytes;
}

double ChartAxis::CurrentMinimum(const DataRange& data) const {
  // With no data, even an automatic axis reports its stored limit.
  return automatic_ && data ? data->first : minimum_;
}

double ChartAxis::CurrentMaximum(const DataRange& data) const {
  return automatic_ && data ? data->second : maximum_;
}

void ChartAxis::SetAutomatic(bool on, const DataRange& data) {
  if (automatic_ && !on) {
    // The shown range becomes the fixed limits, so the view does not jump; turning automatic on
    // leaves the stored limits untouched.
    minimum_ = CurrentMinimum(data);
    maximum_ = CurrentMaximum(data);
  }
  automatic_ = on;
}

bool ChartAxis::SetMaximum(double value, const DataRange& data) {
  // While automatic, the check uses the data minimum: over data 2 to 8, SetMaximum(1) is refused,
  // and SetMaximum(5) is stored but not shown until automatic is off.
  if (value < CurrentMinimum(data)) return false;
  maximum_ = value;
  return true;
}

bool ChartAxis::SetMinimum(double value, const DataRange& data) {
  if (value > CurrentMaximum(data)) return false;
  minimum_ = value;
  return true;
}

bool ChartAxis::SetLimits(double minimum, double maximum) {
  if (minimum > maximum) return false;
  minimum_ = minimum;
  maximum_ = maximum;
  return true;
}

bool ChartAxis::SetLogarithmic(bool on, const DataRange& data) {
  // A range starting at exactly 0 is accepted, and turning logarithmic off is never refused.
  if (on && (CurrentMinimum(data) < 0 || CurrentMaximum(data) < 0)) return false;
  logarithmic_ = on;
  return true;
}

bool ChartModel::Set3DPercent(int percent) {
  if (percent < 1 || percent > 100) return false;
  percent_3d_ = percent;
  return true;
}

DataRange ChartModel::XDataRange() const {
  // A series that only counts reports its counted x extremes here.
  if (line_.PointCount() == 0) return std::nullopt;
  return std::pair(line_.MinX(), line_.MaxX());
}

DataRange ChartModel::YDataRange() const {
  if (line_.PointCount() == 0) return std::nullopt;
  return std::pair(line_.MinY(), line_.MaxY());
}

}  // namespace quorvex
