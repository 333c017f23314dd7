/*
 * Paints a line chart, flat or with a pseudo-3D depth, into a rectangle of a QPainter. PaintChart
 * takes a visible range, such as the one VisibleRange derives from the model's zoom or data, and
 * LayoutChart turns it into a frame, two AxisScales and tick labels that fit. The drawing order is
 * walls, grid, axis labels, the line, then markers. AxisScale maps values to pixels linearly or in
 * log10 space, and its Mapper folds that map into one multiply-add per point. BuildLine thins
 * dense data to at most four points per pixel column, and LineBuilder clips every segment to the
 * frame, so huge pixel values never reach Qt.
 */
#include "ui/graph/chart_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "common/number_text.h"
#include "graph/axis_limits.h"
#include "ui/widgets/contrast.h"

namespace quorvex {
namespace {

// Stands for a value with no pixel, such as a non-positive value on a log axis; later steps treat
// it as a gap in the line.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// LayoutChart reserves the tick length and label gap below the frame and to the left of it, and
// DrawAxes places labels with the same sizes.
constexpr double kTickLength = 4;
constexpr double kLabelGap = 3;
// A 3 x 3 fill inside a one-pixel border; the data area keeps this far from the frame.
constexpr double kMarkerInset = 3;
// Radius of the disc that shows a point with no line to draw to.
constexpr double kLonePointRadius = 3;
// Grey side and bottom walls and a white back wall, used only in the 3D view; kWallPen also
// strokes the flat frame and every tick mark.
const QColor kWallColor(0xC8, 0xC8, 0xC8);
const QColor kWallPen(0x80, 0x80, 0x80);
const QColor kBackWall(Qt::white);

// A cosmetic pen (quick to stroke) width logical pixels wide: at 200 % it takes twice the device
// pixels, so lines look the same as at 100 % instead of turning into hairlines.
QPen LogicalPen(const QPainter& painter, const QColor& color, double width = 1,
                Qt::PenStyle style = Qt::SolidLine) {
  // QPainter::device() is null for a painter that is not active, so the ratio then falls back to
  // 1.
  const QPaintDevice* device = painter.device();
  const double scale = device != nullptr ? device->devicePixelRatioF() : 1;
  QPen pen(color, width * scale, style, Qt::SquareCap, Qt::MiterJoin);
  pen.setCosmetic(true);
  return pen;
}

double Transform(double value, bool log) {
  if (!log) return value;
  // Zero and negative values have no place in log space and come back as NaN.
  return value > 0 ? std::log10(value) : kNaN;
}

QString NumberLabel(double value) { return QString::fromLatin1(FormatGeneral(value)); }

double LabelExtent(const QString& label, bool by_width, const QFontMetricsF& metrics) {
  return by_width ? metrics.horizontalAdvance(label) : metrics.height();
}

// Adjacent labels keep a gap of their own extent apart.
bool TicksFit(const std::vector<AxisTick>& ticks, const AxisScale& scale, bool by_width,
              const QFontMetricsF& metrics) {
  // About a digit pair between x labels and half a line between y labels: closer reads as one.
  const double gap =
      by_width ? metrics.horizontalAdvance(QStringLiteral("00")) : metrics.height() / 2;
  // Worked example: x labels 30 and 20 px wide, with a "00" gap of 14 px, need (30 + 20) / 2 + 14
  // = 39 px between tick centres.
  for (size_t i = 1; i < ticks.size(); ++i) {
    const double distance =
        std::abs(scale.ToPixel(ticks[i].value) - scale.ToPixel(ticks[i - 1].value));
    const double needed = (LabelExtent(ticks[i].label, by_width, metrics) +
                           LabelExtent(ticks[i - 1].label, by_width, metrics)) /
                              2 +
                          gap;
    // The test is negated so that a NaN distance, from a tick that cannot be mapped, counts as not
    // fitting.
    if (!(distance >= needed)) return false;
  }
  return true;
}

// Returns the smallest of 1, 2, 5 or 10 times the power of ten at or below raw that still covers
// raw. For example, 0.3 has magnitude 0.1, and the result is 0.5. The tiny tolerance lets a raw
// value just above a round step keep that step.
double NiceStep(double raw) {
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (factor * magnitude >= raw * (1 - 1e-12)) return factor * magnitude;
  }
  return 10 * magnitude;
}

double NextNiceStep(double step) {
  // The 1e-9 keeps an exact power such as 1000, whose log10 may come out just under 3, in its own
  // decade. Steps go 1 → 2 → 5 → 10 within a decade; for example, 0.5 becomes 1.
  const double magnitude = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  const double factor = std::round(step / magnitude);
  if (factor < 2) return 2 * magnitude;
  if (factor < 5) return 5 * magnitude;
  return 10 * magnitude;
}

// Ticks are the multiples of step between lo and hi inclusive, and the 1e-9 slack keeps ends that
// are missed only by rounding. For example, lo 1, hi 10 and step 2 give 2, 4, 6, 8, 10. An empty
// list comes back for 1000 or more steps, or for a NaN count.
std::vector<AxisTick> LinearTicks(double lo, double hi, double step) {
  std::vector<AxisTick> ticks;
  const double first = std::ceil(lo / step - 1e-9);
  const double last = std::floor(hi / step + 1e-9);
  if (!(last - first < 1000)) return ticks;
  for (double k = first; k <= last; ++k) {
    double value = k * step;
    // Snaps a near-zero product to 0, including the -0 that ceil gives for a slightly negative
    // quotient, so the label reads 0.
    if (std::abs(value) < step * 1e-9) value = 0;
    ticks.push_back({value, NumberLabel(value)});
  }
  return ticks;
}

// First guesses a tick count from label size: the wider end label plus 8 px per tick across, or
// two lines per tick upward. Then it widens the nice step until the labels fit. For example, with
// a length of 400, a guess of 50 and a span of 9, the count is 8 and the first step is
// NiceStep(1.125) = 2.
std::vector<AxisTick> FittingLinearTicks(const AxisScale& scale, double length, bool by_width,
                                         const QFontMetricsF& metrics) {
  const double span = scale.hi - scale.lo;
  const double guess = by_width ? std::max(metrics.horizontalAdvance(NumberLabel(scale.lo)),
                                           metrics.horizontalAdvance(NumberLabel(scale.hi))) +
                                      8
                                : metrics.height() * 2;
  // The max calls keep the count at 1 or more, even for a zero guess or a short axis. The span is
  // positive here because AxisTicks rejects empty ranges.
  const double count = std::max(1.0, std::floor(length / std::max(guess, 1.0)));
  double step = NiceStep(span / count);
  std::vector<AxisTick> ticks;
  for (int attempt = 0; attempt < 40; ++attempt) {
    ticks = LinearTicks(scale.lo, scale.hi, step);
    // A logarithmic axis has no place for 0 and below.
    if (scale.log) {
      std::erase_if(ticks, [](const AxisTick& tick) { return tick.value <= 0; });
    }
    if (TicksFit(ticks, scale, by_width, metrics)) return ticks;
    step = NextNiceStep(step);
  }
  // When no step fits within 40 tries, one label is shown instead of labels that overlap.
  return ticks.size() > 1 ? std::vector<AxisTick>{ticks.front()} : ticks;
}

bool OnStep(double value, double step) {
  const double steps = value / step;
  // The tolerance is relative to the number of steps, so large multiples are not rejected for
  // rounding noise.
  return std::abs(steps - std::round(steps)) <= 1e-6 * std::max(1.0, std::abs(steps));
}

// ticks, or when they leave an end of the axis without a label although both ends lie on a
// round step, the ticks of the nearest such step that fit. The automatic value axis ends on
// round multiples, and a label at each end tells the range at a glance (a constant's axis
// would otherwise be labelled only inside).
std::vector<AxisTick> WithEndLabels(std::vector<AxisTick> ticks, const AxisScale& scale,
                                    const QFontMetricsF& metrics) {
  const double span = scale.hi - scale.lo;
  // Only a linear axis is adjusted, and only when it has at least two ticks and a finite,
  // non-empty span.
  if (scale.log || ticks.size() < 2 || !(span > 0) || !std::isfinite(span)) return ticks;
  // Ticks from LinearTicks are evenly spaced, so the first pair gives the step.
  const double step = ticks[1].value - ticks[0].value;
  const double tolerance = step * 1e-6;
  if (std::abs(ticks.front().value - scale.lo) <= tolerance &&
      std::abs(ticks.back().value - scale.hi) <= tolerance) {
    return ticks;
  }
  // Candidates grow through the values RoundStep returns, each asked for something just above the
  // previous one, until they pass the span. A non-positive or infinite candidate ends the search.
  for (double candidate = RoundStep(step); candidate <= span * (1 + 1e-9);
       candidate = RoundStep(candidate * (1 + 1e-6))) {
    if (!(candidate > 0) || !std::isfinite(candidate)) break;
    // Both ends must be multiples of the candidate so that ticks land on them. For example, with a
    // range of -3 to 12, a candidate of 3 would give -3, 0, 3 … 12.
    if (!OnStep(scale.lo, candidate) || !OnStep(scale.hi, candidate)) continue;
    std::vector<AxisTick> aligned = LinearTicks(scale.lo, scale.hi, candidate);
    // The candidate is checked by height only, since LayoutChart calls this for the value axis
    // alone.
    if (aligned.size() >= 2 && TicksFit(aligned, scale, false, metrics)) return aligned;
  }
  return ticks;
}

// Covers every decade from the one at or below lo to the one at or above hi and keeps only values
// within the range. For example, lo 3 and hi 400 with 2 and 5 give 5, 10, 20, 50, 100, 200.
// Negative exponents also pass the decade_step test, since -2 % 2 is 0 in C++.
std::vector<AxisTick> DecadeTicks(const AxisScale& scale, int decade_step, bool with_2_and_5) {
  std::vector<AxisTick> ticks;
  const int first = static_cast<int>(std::floor(std::log10(scale.lo)));
  const int last = static_cast<int>(std::ceil(std::log10(scale.hi)));
  for (int decade = first; decade <= last; ++decade) {
    if (decade % decade_step != 0) continue;
    for (const double factor : {1.0, 2.0, 5.0}) {
      if (factor != 1 && !with_2_and_5) continue;
      const double value = factor * std::pow(10.0, decade);
      if (value >= scale.lo * (1 - 1e-12) && value <= scale.hi * (1 + 1e-12)) {
        ticks.push_back({value, NumberLabel(value)});
      }
    }
  }
  return ticks;
}

// Where the segment p-q lies inside box; false when it misses the box.
bool ClipSegment(QPointF& p, QPointF& q, const QRectF& box, bool& p_kept, bool& q_kept) {
  // This is parametric clipping: t0 and t1 are the fractions of the way from p to q where the
  // segment enters and leaves the box.
  double t0 = 0;
  double t1 = 1;
  const double dx = q.x() - p.x();
  const double dy = q.y() - p.y();
  const std::array<double, 4> ps = {-dx, dx, -dy, dy};
  const std::array<double, 4> qs = {p.x() - box.left(), box.right() - p.x(), p.y() - box.top(),
                                    box.bottom() - p.y()};
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to this edge misses the box if it starts outside it.
    if (ps[i] == 0) {
      if (qs[i] < 0) return false;
      continue;
    }
    const double t = qs[i] / ps[i];
    if (ps[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  // An end whose parameter was not moved is the real point, not a cut, and LineBuilder uses this
  // to join runs.
  p_kept = t0 == 0;
  q_kept = t1 == 1;
  const QPointF start = p;
  p = start + QPointF(dx, dy) * t0;
  q = start + QPointF(dx, dy) * t1;
  return true;
}

// Collects the visible parts of polylines; segments are clipped to the box, so huge pixel
// values never reach the painter.
class LineBuilder {
 public:
  explicit LineBuilder(const QRectF& box) : box_(box) {}

  // Each point pairs with the previous finite point, even one outside the box, so lines that cross
  // the plot from outside still appear.
  void Add(QPointF point) {
    if (!std::isfinite(point.x()) || !std::isfinite(point.y())) {
      Break();
      return;
    }
    if (has_last_) {
      QPointF p = last_;
      QPointF q = point;
      bool p_kept = false;
      bool q_kept = false;
      if (ClipSegment(p, q, box_, p_kept, q_kept)) {
        // A new run starts unless the last run ended on this very point, unclipped. In that case
        // consecutive visible segments join into one polyline.
        if (!(p_kept && open_)) {
          runs_.emplace_back();
          runs_.back().append(p);
        }
        runs_.back().append(q);
        // The run stays open only when it ends on the real point; a segment cut at the box edge
        // closes it.
        open_ = q_kept;
      } else {
        open_ = false;
      }
    } else if (box_.contains(point)) {
      // A single visible point still shows as a dot.
      runs_.emplace_back();
      runs_.back().append(point);
      open_ = true;
    }
    last_ = point;
    has_last_ = true;
  }

  void Break() {
    has_last_ = false;
    open_ = false;
  }

  const std::vector<QPolygonF>& runs() const { return runs_; }

 private:
  QRectF box_;
  std::vector<QPolygonF> runs_;
  // The last finite point added, whether inside the box or not; it is forgotten when Break clears
  // has_last_.
  QPointF last_;
  bool has_last_ = false;
  bool open_ = false;
};

// A half-open range [begin, end) of point indices.
struct VisibleSlice {
  size_t begin = 0;
  size_t end = 0;
};

// The points inside the visible x range and one neighbour on each side, so that lines enter
// and leave the plot.
VisibleSlice SliceVisible(const std::vector<ChartPoint>& points, const ZoomRect& visible) {
  // The binary searches need points sorted by x.
  const auto lower =
      std::lower_bound(points.begin(), points.end(), visible.x_min,
                       [](const ChartPoint& point, double value) { return point.x < value; });
  const auto upper =
      std::upper_bound(points.begin(), points.end(), visible.x_max,
                       [](double value, const ChartPoint& point) { return value < point.x; });
  VisibleSlice slice{static_cast<size_t>(lower - points.begin()),
                     static_cast<size_t>(upper - points.begin())};
  if (slice.begin > 0) --slice.begin;
  if (slice.end < points.size()) ++slice.end;
  return slice;
}

// The line as polylines. With more points than pixel columns, each column contributes its
// first, lowest, highest and last point only, which draws the same picture.
std::vector<QPolygonF> BuildLine(const ChartModel& model, const ChartLayout& layout,
                                 const VisibleSlice& slice) {
  const std::vector<ChartPoint>& points = model.line().points();
  const bool stairs = model.stairs();
  const AxisScale::Mapper to_x = layout.x.MakeMapper();
  const AxisScale::Mapper to_y = layout.y.MakeMapper();
  // The clip box is one pixel larger than the frame, matching the clip rectangle in DrawLine, so a
  // line along the frame keeps its edge.
  LineBuilder builder(layout.front.adjusted(-1, -1, 1, 1));
  const size_t count = slice.end - slice.begin;
  // With up to two points per pixel column, every point is drawn as it is; for example, a data
  // area 300 px wide allows 600 points.
  if (count <= static_cast<size_t>(std::max(2.0, layout.data.width() * 2))) {
    double previous_y = kNaN;
    for (size_t i = slice.begin; i < slice.end; ++i) {
      const QPointF pixel(to_x(points[i].x), to_y(points[i].y));
      // In stairs mode, a corner at the new x and the previous y makes each change a horizontal
      // run followed by a vertical one.
      if (stairs && std::isfinite(previous_y)) builder.Add(QPointF(pixel.x(), previous_y));
      builder.Add(pixel);
      // An unmappable x clears the carried y, so no step bridges a gap.
      previous_y = std::isfinite(pixel.x()) ? pixel.y() : kNaN;
    }
    return builder.runs();
  }

  // index is the floor of the pixel x; the other fields are pixel y values seen in that column.
  struct Column {
    double index = 0;
    double first = 0;
    double low = 0;
    double high = 0;
    double last = 0;
  };
  bool open = false;
  Column column;
  double carried = kNaN;  // stairs: the y the step carries into the column
  // Emits the column at its centre, skipping repeated values. For example, first 10, low 5, high
  // 20 and last 20 give 10, 5, 20.
  auto flush = [&] {
    if (!open) return;
    const double x = column.index + 0.5;
    if (stairs && std::isfinite(carried)) builder.Add(QPointF(x, carried));
    builder.Add(QPointF(x, column.first));
    if (column.low != column.first) builder.Add(QPointF(x, column.low));
    if (column.high != column.low) builder.Add(QPointF(x, column.high));
    if (column.last != column.high) builder.Add(QPointF(x, column.last));
    carried = column.last;
    open = false;
  };
  for (size_t i = slice.begin; i < slice.end; ++i) {
    const double px = to_x(points[i].x);
    const double py = to_y(points[i].y);
    // A point that cannot be mapped ends both the line and the stair step.
    if (!std::isfinite(px) || !std::isfinite(py)) {
      flush();
      builder.Break();
      carried = kNaN;
      continue;
    }
    const double index = std::floor(px);
    if (open && index == column.index) {
      column.low = std::min(column.low, py);
      column.high = std::max(column.high, py);
      column.last = py;
      continue;
    }
    flush();
    column = Column{index, py, py, py, py};
    open = true;
  }
  flush();
  return builder.runs();
}

void DrawMarkers(QPainter& painter, const ChartModel& model, const ChartLayout& layout,
                 const VisibleSlice& slice) {
  const std::vector<ChartPoint>& points = model.line().points();
  const QRectF& area = layout.data;
  // One extra cell in each direction holds points on the right and bottom edges.
  const int width = std::max(1, static_cast<int>(std::ceil(area.width())) + 1);
  const int height = std::max(1, static_cast<int>(std::ceil(area.height())) + 1);
  // Many points fall onto the same pixel; each pixel gets one marker.
  std::vector<bool> taken(static_cast<size_t>(width) * static_cast<size_t>(height), false);
  std::vector<QRectF> rects;
  const AxisScale::Mapper to_x = layout.x.MakeMapper();
  const AxisScale::Mapper to_y = layout.y.MakeMapper();
  for (size_t i = slice.begin; i < slice.end; ++i) {
    const double px = to_x(points[i].x);
    const double py = to_y(points[i].y);
    // Half a pixel of slack keeps points that lie exactly on the data edge.
    if (!(px >= area.left() - 0.5 && px <= area.right() + 0.5 && py >= area.top() - 0.5 &&
          py <= area.bottom() + 0.5)) {
      continue;
    }
    // Points are rounded to the nearest cell, and the clamp keeps rounding at the edges inside the
    // grid.
    const int column = std::clamp(static_cast<int>(px - area.left() + 0.5), 0, width - 1);
    const int row = std::clamp(static_cast<int>(py - area.top() + 0.5), 0, height - 1);
    const size_t key = static_cast<size_t>(row) * static_cast<size_t>(width) + column;
    if (taken[key]) continue;
    taken[key] = true;
    const double left = std::round(px) - 2;
    const double top = std::round(py) - 2;
    rects.emplace_back(left, top, 4, 4);
  }
  // With antialiasing off, the squares stay crisp on whole pixels.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(LogicalPen(painter, Qt::black));
  painter.setBrush(ToQColor(model.marker_fill_color()));
  painter.drawRects(rects.data(), static_cast<int>(rects.size()));
}

// Order matters: infinite ends are replaced first, then the ends are swapped, then degenerate and
// log cases are fixed. A linear 5..5 becomes 4.5..5.5, and 0..0 becomes -1..1. A log range of
// -2..50 without positive data becomes 0.05..50, and a log 5..5 becomes 0.5..50.
void FixRange(double& lo, double& hi, bool log, double positive_min) {
  if (!std::isfinite(lo) || !std::isfinite(hi)) {
    // A missing end is set one unit from the other; with both ends missing, the range becomes
    // 0..1.
    lo = std::isfinite(lo) ? lo : (std::isfinite(hi) ? hi - 1 : 0);
    hi = std::isfinite(hi) ? hi : lo + 1;
  }
  if (lo > hi) std::swap(lo, hi);
  if (log) {
    if (hi <= 0) {
      lo = 1;
      hi = 10;
      return;
    }
    if (lo <= 0) lo = positive_min > 0 && positive_min < hi ? positive_min : hi / 1000;
    if (lo == hi) {
      lo /= 10;
      hi *= 10;
    }
    return;
  }
  if (lo == hi) {
    const double spread = lo == 0 ? 1 : std::abs(lo) * 0.1;
    lo -= spread;
    hi += spread;
  }
}

void DrawGrid(QPainter& painter, const ChartModel& model, const ChartLayout& layout) {
  const QRectF& front = layout.front;
  const QPointF depth = layout.depth;
  // layout.depth is (d, -d), so the back wall sits up and to the right of the front.
  const bool view_3d = !depth.isNull();
  const QRectF back = front.translated(depth);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
  if (model.y_axis().grid_visible()) {
    painter.setPen(LogicalPen(painter, ToQColor(model.y_axis().grid_color()), 1, Qt::DotLine));
    for (const AxisTick& tick : layout.y_ticks) {
      // Positions are rounded as in DrawAxes, so grid lines and tick marks fall on the same pixel
      // row.
      const double y = std::round(layout.y.ToPixel(tick.value));
      // In 3D, each value line runs across the back wall and along the left wall, back to the
      // front edge. Each x line crosses the back wall and the floor.
      if (view_3d) {
        painter.drawLine(QPointF(back.left(), y + depth.y()), QPointF(back.right(), y + depth.y()));
        painter.drawLine(QPointF(front.left(), y), QPointF(back.left(), y + depth.y()));
      } else {
        painter.drawLine(QPointF(front.left(), y), QPointF(front.right(), y));
      }
    }
  }
  if (model.x_axis().grid_visible()) {
    painter.setPen(LogicalPen(painter, ToQColor(model.x_axis().grid_color()), 1, Qt::DotLine));
    for (const AxisTick& tick : layout.x_ticks) {
      const double x = std::round(layout.x.ToPixel(tick.value));
      if (view_3d) {
        painter.drawLine(QPointF(x + depth.x(), back.top()), QPointF(x + depth.x(), back.bottom()));
        painter.drawLine(QPointF(x, front.bottom()), QPointF(x + depth.x(), back.bottom()));
      } else {
        painter.drawLine(QPointF(x, front.top()), QPointF(x, front.bottom()));
      }
    }
  }
}

void DrawWalls(QPainter& painter, const ChartLayout& layout) {
  const QRectF& front = layout.front;
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(LogicalPen(painter, kWallPen));
  if (layout.depth.isNull()) {
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(front);
    return;
  }
  // The walls are painted before the grid, which PaintChart draws next, so the grid lies on them.
  const QRectF back = front.translated(layout.depth);
  painter.setBrush(kBackWall);
  painter.drawRect(back);
  painter.setBrush(kWallColor);
  const QPolygonF left_wall(
      {front.topLeft(), back.topLeft(), back.bottomLeft(), front.bottomLeft()});
  painter.drawPolygon(left_wall);
  const QPolygonF bottom_wall(
      {front.bottomLeft(), back.bottomLeft(), back.bottomRight(), front.bottomRight()});
  painter.drawPolygon(bottom_wall);
}

void DrawAxes(QPainter& painter, const ChartLayout& layout, const QColor& label_color) {
  const QRectF& front = layout.front;
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
  const QFontMetricsF metrics(painter.font());
  for (const AxisTick& tick : layout.y_ticks) {
    const double y = std::round(layout.y.ToPixel(tick.value));
    painter.setPen(LogicalPen(painter, kWallPen));
    painter.drawLine(QPointF(front.left() - kTickLength, y), QPointF(front.left() - 1, y));
    painter.setPen(label_color);
    const double width = metrics.horizontalAdvance(tick.label);
    // The label box ends tick length plus gap to the left of the frame and is centred on the
    // tick's row.
    const QRectF box(front.left() - kTickLength - kLabelGap - width - 2, y - metrics.height() / 2,
                     width + 2, metrics.height());
    painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, tick.label);
  }
  for (const AxisTick& tick : layout.x_ticks) {
    const double x = std::round(layout.x.ToPixel(tick.value));
    painter.setPen(LogicalPen(painter, kWallPen));
    painter.drawLine(QPointF(x, front.bottom() + 1), QPointF(x, front.bottom() + kTickLength));
    painter.setPen(label_color);
    const double width = metrics.horizontalAdvance(tick.label) + 2;
    const QRectF box(x - width / 2, front.bottom() + kTickLength + kLabelGap, width,
                     metrics.height());
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, tick.label);
  }
}

// A point without a neighbour on the line (a one-point run, or one between gaps): a pen's dot
// would be a single pixel, lost on the screen.
void DrawLonePoint(QPainter& painter, const QPointF& at, const QColor& color) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawEllipse(at, kLonePointRadius, kLonePointRadius);
  painter.restore();
}

void DrawLine(QPainter& painter, const ChartModel& model, const ChartLayout& layout,
              const std::vector<QPolygonF>& runs) {
  const QColor color = ToQColor(model.series_color());
  const QRectF& front = layout.front;
  if (layout.depth.isNull()) {
    // A line along the frame stays whole.
    painter.setClipRect(front.adjusted(-1, -1, 1, 1));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(LogicalPen(painter, color, 1.2));
    painter.setBrush(Qt::NoBrush);
    for (const QPolygonF& run : runs) {
      if (run.size() == 1) {
        DrawLonePoint(painter, run.front(), color);
      } else {
        painter.drawPolyline(run);
      }
    }
    painter.setClipping(false);
    return;
  }
  // A ribbon over the whole depth, front edge darker.
  const QRectF back = front.translated(layout.depth);
  // The clip is the outline of the front and back frames joined up and to the right, so the
  // ribbons may fill the depth but nothing beyond it.
  QPainterPath clip;
  clip.addPolygon(QPolygonF({front.bottomLeft(), front.topLeft(), back.topLeft(), back.topRight(),
                             back.bottomRight(), front.bottomRight(), front.bottomLeft()}));
  painter.setClipPath(clip);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(LogicalPen(painter, color));
  painter.setBrush(color);
  for (const QPolygonF& run : runs) {
    // Each segment is extruded by the depth into a filled quad.
    for (qsizetype i = 0; i + 1 < run.size(); ++i) {
      const QPointF quad[4] = {run[i], run[i + 1], run[i + 1] + layout.depth,
                               run[i] + layout.depth};
      painter.drawPolygon(quad, 4);
    }
  }
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::NoBrush);
  // The front edge is stroked over the ribbon in a darker shade of the series colour.
  painter.setPen(QPen(color.darker(160), 1));
  for (const QPolygonF& run : runs) {
    if (run.size() == 1) {
      DrawLonePoint(painter, run.front(), color);
    } else {
      painter.drawPolyline(run);
    }
  }
  painter.setClipping(false);
}

}  // namespace

// The red byte is lowest, then green, then blue; for example, 0xFF8000 gives red 0x00, green 0x80
// and blue 0xFF.
QColor ToQColor(GraphColor color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

// For example, with lo 0, hi 10, from 100 and to 300, the value 2.5 maps to 150, or to 250 when
// inverted. The range must be non-empty, which FixRange ensures.
double AxisScale::ToPixel(double value) const {
  const double t0 = Transform(lo, log);
  const double t1 = Transform(hi, log);
  const double t = (Transform(value, log) - t0) / (t1 - t0);
  const double start = inverted ? to : from;
  const double end = inverted ? from : to;
  return start + t * (end - start);
}

// The map is the same as ToPixel's, but precomputed as slope and offset for loops over many
// points.
AxisScale::Mapper AxisScale::MakeMapper() const {
  const double t0 = Transform(lo, log);
  const double t1 = Transform(hi, log);
  const double start = inverted ? to : from;
  const double end = inverted ? from : to;
  const double slope = (end - start) / (t1 - t0);
  return Mapper{slope, start - t0 * slope, log};
}

double AxisScale::Mapper::operator()(double value) const {
  if (log) return value > 0 ? std::log10(value) * slope + offset : kNaN;
  return value * slope + offset;
}

// The inverse of ToPixel, so a log axis gives 10 raised to the interpolated exponent.
double AxisScale::FromPixel(double pixel) const {
  const double t0 = Transform(lo, log);
  const double t1 = Transform(hi, log);
  const double start = inverted ? to : from;
  const double end = inverted ? from : to;
  const double value = t0 + (pixel - start) / (end - start) * (t1 - t0);
  return log ? std::pow(10.0, value) : value;
}

std::vector<AxisTick> AxisTicks(const AxisScale& scale, double length, bool by_width,
                                const QFontMetricsF& metrics) {
  if (!(scale.hi > scale.lo) || !(length > 0)) return {};
  // A log axis whose lower end is not positive falls through to linear ticks, with the
  // non-positive ones removed.
  if (scale.log && scale.lo > 0) {
    // Decades first, with 2 and 5 between them while there is room; a range narrower than
    // that gets plain linear ticks.
    std::vector<AxisTick> ticks = DecadeTicks(scale, 1, true);
    // A narrow range such as 3..4 has no decade or 2/5 tick inside, so it gets linear ticks.
    if (ticks.size() >= 2) {
      if (TicksFit(ticks, scale, by_width, metrics)) return ticks;
      // Fewer and fewer decades are labelled until the labels fit; if even every hundredth decade
      // fails, only the first tick is kept.
      for (const int step : {1, 2, 3, 5, 10, 20, 50, 100}) {
        ticks = DecadeTicks(scale, step, false);
        if (TicksFit(ticks, scale, by_width, metrics)) return ticks;
      }
      return ticks.empty() ? ticks : std::vector<AxisTick>{ticks.front()};
    }
  }
  return FittingLinearTicks(scale, length, by_width, metrics);
}

ZoomRect VisibleRange(const ChartModel& model) {
  ZoomRect range = model.zoom().value_or(
      ZoomRect{model.XMinimum(), model.XMaximum(), model.YMinimum(), model.YMaximum()});
  const std::vector<ChartPoint>& points = model.line().points();
  double x_positive = 0;
  // Points are sorted by x, so the first point with a positive x gives the lower end of a log x
  // axis.
  if (model.x_axis().logarithmic() && range.x_min <= 0) {
    const auto first =
        std::upper_bound(points.begin(), points.end(), 0.0,
                         [](double value, const ChartPoint& point) { return value < point.x; });
    if (first != points.end()) x_positive = first->x;
  }
  double y_positive = 0;
  // y values are not ordered, so every point is scanned for the smallest positive one.
  if (model.y_axis().logarithmic() && range.y_min <= 0) {
    for (const ChartPoint& point : points) {
      if (point.y > 0 && (y_positive == 0 || point.y < y_positive)) y_positive = point.y;
    }
  }
  FixRange(range.x_min, range.x_max, model.x_axis().logarithmic(), x_positive);
  FixRange(range.y_min, range.y_max, model.y_axis().logarithmic(), y_positive);
  // The automatic value axis keeps the line clear of the frame, with labels at both ends.
  if (!model.zoom() && model.y_axis().automatic() && !model.y_axis().logarithmic() &&
      !model.line().points().empty()) {
    const AxisLimits limits = NiceLimits(range.y_min, range.y_max);
    range.y_min = limits.lo;
    range.y_max = limits.hi;
  }
  return range;
}

ChartLayout LayoutChart(const ChartModel& model, const ZoomRect& visible, const QRectF& area,
                        const QFontMetricsF& metrics) {
  ChartLayout layout;
  const double width = area.width();
  const double height = area.height();
  const double font_height = metrics.height();
  const double inset = model.markers_visible() ? kMarkerInset : 0;
  double depth = 0;
  if (model.view_3d()) {
    // The depth is percent_3d of half the smaller side; for example, 15 % of a 400 × 300 area
    // gives round(22.5) = 23 px.
    depth = std::round(model.percent_3d() / 100.0 * std::min(width, height) * 0.5);
  }
  layout.depth = QPointF(depth, -depth);

  // The margins are percentages of the chart; the top one also holds half a label.
  const double top = area.top() + std::max(std::round(height * 0.05), font_height / 2 + 1) + depth;
  const double bottom =
      area.bottom() - std::round(height * 0.01) - font_height - kTickLength - kLabelGap;
  // The scale runs from bottom to top, so larger values go up; the inset keeps markers inside the
  // frame.
  layout.y = AxisScale{
      visible.y_min,  visible.y_max, model.y_axis().logarithmic(), model.y_axis().inverted(),
      bottom - inset, top + inset};
  // The value ticks are chosen first because their widest label sets the left margin.
  layout.y_ticks =
      WithEndLabels(AxisTicks(layout.y, std::abs(layout.y.from - layout.y.to), false, metrics),
                    layout.y, metrics);
  double label_width = 0;
  for (const AxisTick& tick : layout.y_ticks) {
    label_width = std::max(label_width, metrics.horizontalAdvance(tick.label));
  }
  double left = area.left() + std::max(1.0, std::round(width * 0.01)) + label_width + kLabelGap +
                kTickLength + 2;
  double right = area.right() - std::max(2.0, std::round(width * 0.02)) - depth;
  layout.x = AxisScale{visible.x_min, visible.x_max, model.x_axis().logarithmic(),
                       model.x_axis().inverted()};
  // The outer x labels are centred on their ticks and must not stick out of the chart.
  for (int pass = 0; pass < 3; ++pass) {
    // The axis is kept at least 2 × inset + 1 pixels wide, so the scale never collapses.
    right = std::max(right, left + 2 * inset + 1);
    layout.x.from = left + inset;
    layout.x.to = right - inset;
    layout.x_ticks = AxisTicks(layout.x, layout.x.to - layout.x.from, true, metrics);
    double overflow_left = 0;
    double overflow_right = 0;
    for (const AxisTick& tick : layout.x_ticks) {
      const double x = layout.x.ToPixel(tick.value);
      const double half = metrics.horizontalAdvance(tick.label) / 2 + 1;
      overflow_left = std::max(overflow_left, area.left() + kLabelGap - (x - half));
      overflow_right = std::max(overflow_right, x + half - (area.right() - kLabelGap));
    }
    if (overflow_left <= 0 && overflow_right <= 0) break;
    left += std::ceil(overflow_left);
    right -= std::ceil(overflow_right);
  }
  layout.front = QRectF(QPointF(left, top), QPointF(right, std::max(bottom, top + 2 * inset + 1)));
  // The data area is the frame minus the marker inset; BuildLine and DrawMarkers size their pixel
  // columns and grid from it.
  layout.data = layout.front.adjusted(inset, inset, -inset, -inset);
  return layout;
}

void PaintChart(QPainter& painter, const QRectF& area, const ChartModel& model,
                const ZoomRect& visible) {
  // save and restore keep the clip, pens and render hints set here from leaking to the caller.
  painter.save();
  painter.fillRect(area, ToQColor(model.background_color()));
  const ChartLayout layout = LayoutChart(model, visible, area, QFontMetricsF(painter.font()));
  DrawWalls(painter, layout);
  DrawGrid(painter, model, layout);
  // The labels stand on the back colour, which the user may make dark.
  DrawAxes(painter, layout, ReadableOn(ToQColor(model.background_color()), Qt::black));
  const VisibleSlice slice = SliceVisible(model.line().points(), visible);
  // The line is drawn after the grid and labels so it lies on top, and the markers come last of
  // all.
  DrawLine(painter, model, layout, BuildLine(model, layout, slice));
  if (model.markers_visible()) DrawMarkers(painter, model, layout, slice);
  painter.restore();
}

}  // namespace quorvex
