#include "ui/graph/chart_view.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/number_text.h"
#include "ui/graph/chart_painter.h"
#include "ui/graph/chart_zoom.h"
#include "ui/widgets/contrast.h"
#include "ui/widgets/text_convert.h"

namespace quorvex {
namespace {

// Drags shorter than this are clicks.
constexpr int kMinimumDrag = 4;
// A zoom rectangle narrower or lower than this is taken for a slip of the hand.
constexpr int kMinimumZoomSide = 10;
// One notch of the wheel (120 eighths of a degree) shows this share of the range.
constexpr double kWheelFactor = 0.8;
constexpr QLatin1String kAccessibleName("Graph");
// Ctrl with an arrow key moves the readout over this share of the points in view.
constexpr int kLongStepShare = 10;

double Lerp(double a, double b, double t, bool log) {
  if (log && a > 0 && b > 0)
    return std::pow(10.0, std::log10(a) + (std::log10(b) - std::log10(a)) * t);
  return a + (b - a) * t;
}

}  // namespace

ChartView::ChartView(const ChartModel& model, QWidget* parent)
    : QWidget(parent), model_(model), animation_(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("graph"));
  // Tracking feeds the readout; a drag still starts only with the left button.
  setMouseTracking(true);
  // In the Tab order, so the readout, the zoom and the menu are there for the keyboard too.
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(QString(kAccessibleName));
  // The gestures and keys show nowhere else.
  setToolTip(
      QStringLiteral("Drag right and down to zoom, left or up to undo; Shift+drag or the middle "
                     "button moves the view; the wheel zooms about the pointer; Home shows all.\n"
                     "Keys: Left and Right move the readout from point to point (Ctrl: by a "
                     "tenth), + and - zoom about it, Home shows all, the Menu key or Shift+F10 "
                     "opens the menu"));
  setAccessibleDescription(toolTip());
  setAttribute(Qt::WA_OpaquePaintEvent);
  animation_->setStartValue(0.0);
  animation_->setEndValue(1.0);
  animation_->setEasingCurve(QEasingCurve::OutCubic);
  connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    progress_ = value.toDouble();
    update();
  });
  connect(animation_, &QVariantAnimation::finished, this, [this] {
    animating_ = false;
    progress_ = 1;
    update();
  });
}

ZoomRect ChartView::DisplayedRange() const {
  const ZoomRect target = VisibleRange(model_);
  if (!animating_) return target;
  const bool x_log = model_.x_axis().logarithmic();
  const bool y_log = model_.y_axis().logarithmic();
  return ZoomRect{Lerp(animation_from_.x_min, target.x_min, progress_, x_log),
                  Lerp(animation_from_.x_max, target.x_max, progress_, x_log),
                  Lerp(animation_from_.y_min, target.y_min, progress_, y_log),
                  Lerp(animation_from_.y_max, target.y_max, progress_, y_log)};
}

ChartLayout ChartView::CurrentLayout() const {
  return LayoutChart(model_, DisplayedRange(), QRectF(rect()), QFontMetricsF(font()));
}

QByteArray ChartView::RenderSvg() const {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(size());
  generator.setViewBox(QRect(QPoint(0, 0), size()));
  generator.setTitle(caption_.isEmpty() ? QStringLiteral("Graph") : caption_);
  // At the generator's 72 dpi a point is a pixel: a font sized in points would come out smaller
  // than on the screen, so the text goes in pixels.
  generator.setResolution(72);
  {
    QPainter painter(&generator);
    PaintPicture(painter);
  }
  // The generator gives the size in millimetres at its resolution, which viewers read back at
  // their own: in pixels, the picture opens at the chart's size everywhere.
  QByteArray svg = buffer.data();
  const qsizetype open = svg.indexOf("<svg");
  const qsizetype close = open < 0 ? -1 : svg.indexOf('>', open);
  if (close > open) {
    QString element = QString::fromUtf8(svg.mid(open, close - open));
    element.replace(QRegularExpression(QStringLiteral("\\bwidth=\"[^\"]*\"")),
                    QStringLiteral("width=\"%1\"").arg(width()));
    element.replace(QRegularExpression(QStringLiteral("\\bheight=\"[^\"]*\"")),
                    QStringLiteral("height=\"%1\"").arg(height()));
    svg.replace(open, close - open, element.toUtf8());
  }
  return svg;
}

QImage ChartView::RenderImage() const {
  QImage image(size(), QImage::Format_RGB32);
  QPainter painter(&image);
  PaintPicture(painter);
  return image;
}

void ChartView::PaintPicture(QPainter& painter) const {
  QFont text_font = font();
  text_font.setPixelSize(QFontInfo(font()).pixelSize());
  painter.setFont(text_font);
  QRectF area(rect());
  if (!caption_.isEmpty()) {
    const QFontMetricsF metrics(text_font);
    const QRectF line(area.left(), area.top(), area.width(), metrics.height() + 6);
    const QColor back = ToQColor(model_.background_color());
    painter.fillRect(line, back);
    painter.setPen(ReadableOn(back, Qt::black));
    const QString text = metrics.elidedText(caption_, Qt::ElideRight, line.width() - 8);
    painter.drawText(line.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    area.setTop(line.bottom());
  }
  PaintChart(painter, area, model_, VisibleRange(model_));
}

std::optional<size_t> ChartView::NearestPoint(const QPointF& pixel) const {
  const ChartLayout layout = CurrentLayout();
  if (!layout.data.contains(pixel)) return std::nullopt;
  const std::vector<ChartPoint>& points = model_.line().points();
  const AxisScale::Mapper to_x = layout.x.MakeMapper();
  const AxisScale::Mapper to_y = layout.y.MakeMapper();
  std::optional<size_t> nearest;
  double best = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < points.size(); ++i) {
    const double px = to_x(points[i].x);
    const double py = to_y(points[i].y);
    // Points a logarithmic axis cannot show, and those zoomed out of view, are not offered.
    if (!std::isfinite(px) || !std::isfinite(py) || !layout.data.contains(QPointF(px, py))) {
      continue;
    }
    const double distance = std::hypot(px - pixel.x(), py - pixel.y());
    if (distance < best) {
      best = distance;
      nearest = i;
    }
  }
  return nearest;
}

QString ChartView::ReadoutText() const {
  const std::vector<ChartPoint>& points = model_.line().points();
  if (!hovered_ || *hovered_ >= points.size()) return QString();
  const ChartPoint& point = points[*hovered_];
  return ToQString("x: " + FormatGeneral(point.x) + " <=> f(x): " + FormatGeneral(point.y));
}

void ChartView::ClearReadout() { SetHovered(std::nullopt); }

void ChartView::SetHovered(std::optional<size_t> index) {
  if (index == hovered_) return;
  hovered_ = index;
  update();
  const QString text = ReadoutText();
  // A reader speaks the name of the focused control when it changes, so the point the keys
  // move to is heard.
  setAccessibleName(text.isEmpty() ? QString(kAccessibleName)
                                   : QString(kAccessibleName) + QStringLiteral(", ") + text);
  Q_EMIT readoutChanged(text);
}

void ChartView::leaveEvent(QEvent* event) {
  SetHovered(std::nullopt);
  QWidget::leaveEvent(event);
}

void ChartView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintChart(painter, QRectF(rect()), model_, DisplayedRange());
  const std::vector<ChartPoint>& points = model_.line().points();
  if (hovered_ && *hovered_ < points.size() && !animating_) {
    // Only on screen: the saved and copied pictures show the chart alone.
    const ChartLayout layout = CurrentLayout();
    const QPointF at(layout.x.ToPixel(points[*hovered_].x), layout.y.ToPixel(points[*hovered_].y));
    if (std::isfinite(at.x()) && std::isfinite(at.y())) {
      painter.setRenderHint(QPainter::Antialiasing, true);
      // Black is lost on a dark back colour.
      painter.setPen(QPen(ReadableOn(ToQColor(model_.background_color()), Qt::black), 1.5));
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(at, 4.5, 4.5);
    }
  }
  if (dragging_) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(press_, drag_to_).normalized());
  }
  if (hasFocus()) {
    // The focus mark frames the whole chart in the highlight colour, made readable on the
    // chart's own back colour, which the user chooses.
    const QColor mark =
        ReadableOn(ToQColor(model_.background_color()), palette().color(QPalette::Highlight));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(mark, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
}

void ChartView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void ChartView::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

bool ChartView::ShownIn(const ChartLayout& layout, size_t index) const {
  const ChartPoint& point = model_.line().points()[index];
  const QPointF pixel(layout.x.ToPixel(point.x), layout.y.ToPixel(point.y));
  return std::isfinite(pixel.x()) && std::isfinite(pixel.y()) && layout.data.contains(pixel);
}

QPointF ChartView::ReadoutPixel() const {
  const ChartLayout layout = CurrentLayout();
  const std::vector<ChartPoint>& points = model_.line().points();
  if (hovered_ && *hovered_ < points.size() && ShownIn(layout, *hovered_)) {
    const ChartPoint& point = points[*hovered_];
    return QPointF(layout.x.ToPixel(point.x), layout.y.ToPixel(point.y));
  }
  return layout.data.center();
}

void ChartView::StepReadout(int steps) {
  const std::vector<ChartPoint>& points = model_.line().points();
  if (points.empty() || steps == 0) return;
  const ChartLayout layout = CurrentLayout();
  // Right on the screen is towards smaller x on an inverted axis.
  const bool forward = (steps > 0) != model_.x_axis().inverted();
  const auto count = static_cast<std::ptrdiff_t>(points.size());
  std::ptrdiff_t at;
  if (hovered_ && *hovered_ < points.size() && ShownIn(layout, *hovered_)) {
    at = static_cast<std::ptrdiff_t>(*hovered_);
  } else {
    // Without a point yet the first key takes the first (or last) point in view; the search
    // starts at the view's edge, not at the run's, which may lie far outside a zoom.
    const ZoomRect range = DisplayedRange();
    const auto by_x = [](const ChartPoint& point, double value) { return point.x < value; };
    at = forward ? std::lower_bound(points.begin(), points.end(), range.x_min, by_x) -
                       points.begin() - 1
                 : std::upper_bound(
                       points.begin(), points.end(), range.x_max,
                       [](double value, const ChartPoint& point) { return value < point.x; }) -
                       points.begin();
  }
  const std::ptrdiff_t direction = forward ? 1 : -1;
  std::ptrdiff_t remaining = std::abs(steps);
  std::optional<size_t> landed;
  for (std::ptrdiff_t i = at + direction; i >= 0 && i < count && remaining > 0; i += direction) {
    if (!ShownIn(layout, static_cast<size_t>(i))) continue;
    landed = static_cast<size_t>(i);
    --remaining;
  }
  // At the last point in view the readout stays where it is.
  if (landed) SetHovered(landed);
}

void ChartView::ZoomByKey(double factor) {
  const std::vector<ChartPoint>& points = model_.line().points();
  if (points.empty()) return;
  const ChartLayout layout = CurrentLayout();
  double x_at;
  double y_at;
  if (hovered_ && *hovered_ < points.size() && ShownIn(layout, *hovered_)) {
    x_at = points[*hovered_].x;
    y_at = points[*hovered_].y;
  } else {
    x_at = layout.x.FromPixel(layout.data.center().x());
    y_at = layout.y.FromPixel(layout.data.center().y());
  }
  ChooseRange(ZoomAbout(DisplayedRange(), x_at, y_at, factor, model_.x_axis().logarithmic(),
                        model_.y_axis().logarithmic()));
}

void ChartView::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers =
      event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool ctrl = modifiers == Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
      if (modifiers != Qt::NoModifier && !ctrl) break;
      int steps = 1;
      if (ctrl) {
        const ZoomRect range = DisplayedRange();
        const std::vector<ChartPoint>& points = model_.line().points();
        const auto by_x = [](const ChartPoint& point, double value) { return point.x < value; };
        const auto in_view = std::lower_bound(points.begin(), points.end(), range.x_max, by_x) -
                             std::lower_bound(points.begin(), points.end(), range.x_min, by_x);
        steps = std::max(1, static_cast<int>(in_view / kLongStepShare));
      }
      StepReadout(event->key() == Qt::Key_Right ? steps : -steps);
      event->accept();
      return;
    }
    case Qt::Key_Plus:
    case Qt::Key_Equal:  // + without Shift on many layouts
    case Qt::Key_Minus:
      if (modifiers != Qt::NoModifier) break;
      ZoomByKey(event->key() == Qt::Key_Minus ? 1 / kWheelFactor : kWheelFactor);
      event->accept();
      return;
    case Qt::Key_F10:
      if (!shift || modifiers != Qt::NoModifier) break;
      [[fallthrough]];
    case Qt::Key_Menu: {
      const QPoint at = ReadoutPixel().toPoint();
      QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, mapToGlobal(at), event->modifiers());
      QCoreApplication::sendEvent(this, &menu);
      event->accept();
      return;
    }
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

QVariant ChartView::inputMethodQuery(Qt::InputMethodQuery query) const {
  // A menu the platform opens by key appears at the readout.
  if (query == Qt::ImCursorRectangle) {
    return QRect(ReadoutPixel().toPoint() - QPoint(1, 1), QSize(3, 3));
  }
  return QWidget::inputMethodQuery(query);
}

void ChartView::mousePressEvent(QMouseEvent* event) {
  const bool pan = event->button() == Qt::MiddleButton ||
                   (event->button() == Qt::LeftButton && event->modifiers() & Qt::ShiftModifier);
  if (pan) {
    panning_ = true;
    pan_from_ = event->position();
    setCursor(Qt::ClosedHandCursor);
    return;
  }
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  dragging_ = true;
  press_ = event->position().toPoint();
  drag_to_ = press_;
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
  if (panning_) {
    const ChartLayout layout = CurrentLayout();
    const QPointF to = event->position();
    ChooseRange(PanRange(DisplayedRange(), layout.x.FromPixel(pan_from_.x()),
                         layout.y.FromPixel(pan_from_.y()), layout.x.FromPixel(to.x()),
                         layout.y.FromPixel(to.y()), model_.x_axis().logarithmic(),
                         model_.y_axis().logarithmic()));
    pan_from_ = to;
    return;
  }
  SetHovered(NearestPoint(event->position()));
  if (!dragging_) return;
  drag_to_ = event->position().toPoint();
  update();
}

void ChartView::mouseReleaseEvent(QMouseEvent* event) {
  if (panning_) {
    panning_ = false;
    unsetCursor();
    return;
  }
  if (!dragging_ || event->button() != Qt::LeftButton) return;
  dragging_ = false;
  drag_to_ = event->position().toPoint();
  update();
  const QPoint moved = drag_to_ - press_;
  const ZoomRect from = DisplayedRange();
  if (moved.x() > kMinimumDrag && moved.y() > kMinimumDrag) {
    const ZoomRect chosen = RangeOfPixels(QRect(press_, drag_to_));
    // A tiny rectangle, or one without a point of the line, would show an empty chart.
    if (moved.x() >= kMinimumZoomSide && moved.y() >= kMinimumZoomSide &&
        chosen.x_min < chosen.x_max && chosen.y_min < chosen.y_max && HoldsAPoint(chosen)) {
      Q_EMIT zoomChosen(chosen);
      AnimateFrom(from);
    }
  } else if (moved.x() < -kMinimumDrag || moved.y() < -kMinimumDrag) {
    Q_EMIT zoomUndoChosen();
    AnimateFrom(from);
  }
}

bool ChartView::HoldsAPoint(const ZoomRect& range) const {
  const std::vector<ChartPoint>& points = model_.line().points();
  const auto first =
      std::lower_bound(points.begin(), points.end(), range.x_min,
                       [](const ChartPoint& point, double value) { return point.x < value; });
  for (auto point = first; point != points.end() && point->x <= range.x_max; ++point) {
    if (point->y >= range.y_min && point->y <= range.y_max) return true;
  }
  return false;
}

void ChartView::wheelEvent(QWheelEvent* event) {
  const int notches = event->angleDelta().y();
  const ChartLayout layout = CurrentLayout();
  const QPointF at = event->position();
  if (notches == 0 || !layout.data.contains(at) || model_.line().points().empty()) {
    event->ignore();
    return;
  }
  event->accept();
  const double factor = std::pow(kWheelFactor, notches / 120.0);
  const bool x_log = model_.x_axis().logarithmic();
  const bool y_log = model_.y_axis().logarithmic();
  const double x_at = layout.x.FromPixel(at.x());
  const double y_at = layout.y.FromPixel(at.y());
  ZoomRect range = ZoomAbout(DisplayedRange(), x_at, y_at, factor, x_log, y_log);
  // New tick labels may widen or narrow the margins and move the plot area; shift the range
  // until the value grabbed is back under the pointer.
  for (int pass = 0; pass < 3 && UsableRange(range, x_log, y_log); ++pass) {
    const ChartLayout moved = LayoutChart(model_, range, QRectF(rect()), QFontMetricsF(font()));
    range = PanRange(range, x_at, y_at, moved.x.FromPixel(at.x()), moved.y.FromPixel(at.y()), x_log,
                     y_log);
  }
  ChooseRange(range);
}

void ChartView::ChooseRange(const ZoomRect& range) {
  if (!UsableRange(range, model_.x_axis().logarithmic(), model_.y_axis().logarithmic())) return;
  // Wheel and pan follow the hand directly; an animation would lag behind it.
  animation_->stop();
  animating_ = false;
  Q_EMIT zoomChosen(range);
  update();
}

ZoomRect ChartView::RangeOfPixels(const QRect& pixels) const {
  const ChartLayout layout = CurrentLayout();
  const QRectF inside = QRectF(pixels).intersected(layout.data);
  if (inside.isEmpty()) return ZoomRect{};
  const double x1 = layout.x.FromPixel(inside.left());
  const double x2 = layout.x.FromPixel(inside.right());
  const double y1 = layout.y.FromPixel(inside.top());
  const double y2 = layout.y.FromPixel(inside.bottom());
  return ZoomRect{std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
}

void ChartView::AnimateFrom(const ZoomRect& from) {
  animation_->stop();
  if (animation_ms_ <= 0) {
    animating_ = false;
    update();
    return;
  }
  animation_from_ = from;
  animating_ = true;
  progress_ = 0;
  animation_->setDuration(animation_ms_);
  animation_->start();
}

}  // namespace quorvex
