// The chart's axes over very different data: automatic value limits padded to round values with
// labels at both ends, labels that neither overlap nor leave the chart; and the saved pictures:
// SVG text as large as the PNG's, both with the formula line.
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <functional>

#include "graph/axis_limits.h"
#include "graph/chart_model.h"
#include "ui/graph/chart_painter.h"
#include "ui/graph/chart_view.h"

using quorvex::AxisTick;
using quorvex::ChartLayout;
using quorvex::ChartModel;
using quorvex::ChartView;

using Curve = std::function<double(double)>;
Q_DECLARE_METATYPE(Curve)

namespace {

// The boxes DrawAxes gives the labels.
QList<QRectF> XLabelBoxes(const ChartLayout& layout, const QFontMetricsF& metrics) {
  QList<QRectF> boxes;
  for (const AxisTick& tick : layout.x_ticks) {
    const double x = std::round(layout.x.ToPixel(tick.value));
    const double width = metrics.horizontalAdvance(tick.label) + 2;
    boxes.append(QRectF(x - width / 2, layout.front.bottom() + 7, width, metrics.height()));
  }
  return boxes;
}

QList<QRectF> YLabelBoxes(const ChartLayout& layout, const QFontMetricsF& metrics) {
  QList<QRectF> boxes;
  for (const AxisTick& tick : layout.y_ticks) {
    const double y = std::round(layout.y.ToPixel(tick.value));
    const double width = metrics.horizontalAdvance(tick.label) + 2;
    boxes.append(
        QRectF(layout.front.left() - 7 - width, y - metrics.height() / 2, width, metrics.height()));
  }
  return boxes;
}

QString Describe(const std::vector<AxisTick>& ticks) {
  QStringList labels;
  for (const AxisTick& tick : ticks) labels.append(tick.label);
  return labels.join(QLatin1Char(' '));
}

}  // namespace

class ChartAxesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void axesOverDataRanges_data();
  void axesOverDataRanges();
  void savedPicturesShareTextSizeAndCarryTheFormula();
};

void ChartAxesTest::axesOverDataRanges_data() {
  QTest::addColumn<double>("from");
  QTest::addColumn<double>("to");
  QTest::addColumn<Curve>("curve");
  QTest::addColumn<QSize>("size");
  const Curve sine = [](double x) { return std::sin(x); };
  const QSize window(508, 284);
  QTest::newRow("sin over 1..10") << 1.0 << 10.0 << sine << window;
  QTest::newRow("sin over 1..10^6") << 1.0 << 1e6 << sine << window;
  QTest::newRow("x over 1..10^6") << 1.0 << 1e6 << Curve([](double x) { return x; }) << window;
  QTest::newRow("tiny values") << 1.0 << 10.0 << Curve([](double x) { return x * 1e-9; }) << window;
  QTest::newRow("huge values") << 1.0 << 10.0 << Curve([](double x) { return x * 1e250; })
                               << window;
  QTest::newRow("negative ranges")
      << -900.0 << -100.0 << Curve([](double x) { return x * 3.7 - 5; }) << window;
  QTest::newRow("a constant") << 1.0 << 10.0 << Curve([](double) { return 3.0; }) << window;
  QTest::newRow("a constant off the label step")
      << 1.0 << 10.0 << Curve([](double) { return 5.0; }) << window;
  QTest::newRow("data ending between labels")
      << 0.0 << 11.0 << Curve([](double x) { return x; }) << window;
  QTest::newRow("sin in a small window") << 1.0 << 10.0 << sine << QSize(200, 120);
  QTest::newRow("x over 1..10^6, wide")
      << 1.0 << 1e6 << Curve([](double x) { return x; }) << QSize(1200, 600);
}

void ChartAxesTest::axesOverDataRanges() {
  QFETCH(double, from);
  QFETCH(double, to);
  QFETCH(Curve, curve);
  QFETCH(QSize, size);

  ChartModel model;
  double lowest = INFINITY;
  double highest = -INFINITY;
  for (int i = 0; i <= 400; ++i) {
    const double x = from + (to - from) * i / 400;
    const double y = curve(x);
    model.AddPoint(x, y);
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
  }
  const QFontMetricsF metrics(QApplication::font());
  const quorvex::ZoomRect visible = quorvex::VisibleRange(model);
  const ChartLayout layout =
      quorvex::LayoutChart(model, visible, QRectF(QPoint(0, 0), size), metrics);
  const QString ys = Describe(layout.y_ticks);
  const QString xs = Describe(layout.x_ticks);

  // Padded: the line keeps clear of the frame at both ends.
  QVERIFY2(visible.y_min < lowest && visible.y_max > highest,
           qPrintable(QStringLiteral("%1..%2 for data %3..%4")
                          .arg(visible.y_min)
                          .arg(visible.y_max)
                          .arg(lowest)
                          .arg(highest)));
  // Nice: the limits are the round ones, the labels stand at a round step and on both limits,
  // so either end of the range can be read off (also a constant's); a chart too small for a
  // round step that meets both limits has labels within a step of them.
  const quorvex::AxisLimits nice = quorvex::NiceLimits(lowest, highest);
  QCOMPARE(visible.y_min, nice.lo);
  QCOMPARE(visible.y_max, nice.hi);
  QVERIFY2(layout.y_ticks.size() >= 2, qPrintable(ys));
  const double step = layout.y_ticks[1].value - layout.y_ticks[0].value;
  QVERIFY2(std::abs(quorvex::RoundStep(step * (1 - 1e-9)) - step) <= step * 1e-6, qPrintable(ys));
  const double reach = size.height() < 200 ? step * (1 + 1e-9) : step * 1e-6;
  QVERIFY2(std::abs(layout.y_ticks.front().value - visible.y_min) <= reach &&
               std::abs(visible.y_max - layout.y_ticks.back().value) <= reach,
           qPrintable(ys));
  QVERIFY2(!layout.x_ticks.empty(), "no x label");

  const QRectF chart(QPoint(0, 0), size);
  for (const auto& [boxes, labels] :
       {std::pair{XLabelBoxes(layout, metrics), xs}, std::pair{YLabelBoxes(layout, metrics), ys}}) {
    for (qsizetype i = 0; i < boxes.size(); ++i) {
      QVERIFY2(chart.contains(boxes[i]), qPrintable(QStringLiteral("outside: ") + labels));
      if (i > 0) {
        QVERIFY2(!boxes[i].intersects(boxes[i - 1]),
                 qPrintable(QStringLiteral("overlapping: ") + labels));
      }
    }
  }
  // Labels keep some room between them, more than touching.
  const QList<QRectF> x_boxes = XLabelBoxes(layout, metrics);
  for (qsizetype i = 1; i < x_boxes.size(); ++i) {
    QVERIFY2(x_boxes[i].left() - x_boxes[i - 1].right() >=
                 metrics.horizontalAdvance(QStringLiteral("0")),
             qPrintable(QStringLiteral("crowded: ") + xs));
  }
}

void ChartAxesTest::savedPicturesShareTextSizeAndCarryTheFormula() {
  ChartModel model;
  for (int x = 1; x <= 10; ++x) model.AddPoint(x, std::sin(x));
  ChartView view(model);
  view.resize(508, 284);
  const QString formula = QStringLiteral("f(x) = sin[x], xE[1;10]");
  view.setCaption(formula);

  const QString svg = QString::fromUtf8(view.RenderSvg());
  QVERIFY2(svg.contains(QStringLiteral(">f(x) = sin[x], xE[1;10]<")),
           "the SVG has no formula line");
  const int pixels = QFontInfo(view.font()).pixelSize();
  const QRegularExpression sizes(QStringLiteral("font-size=\"([0-9.]+)(px|pt)?\""));
  int found = 0;
  for (auto match = sizes.globalMatch(svg); match.hasNext();) {
    const QRegularExpressionMatch size = match.next();
    QCOMPARE(size.captured(1).toDouble(), double(pixels));
    QVERIFY(size.captured(2) != QLatin1String("pt"));
    ++found;
  }
  QVERIFY(found > 0);

  // The PNG: the formula's line above the chart holds text in the label colour, and a chart
  // without a caption has none there.
  const QImage with = view.RenderImage();
  view.setCaption(QString());
  const QImage without = view.RenderImage();
  QCOMPARE(with.size(), view.size());
  const int line = QFontMetrics(view.font()).height();
  int dark = 0;
  for (int y = 0; y < line; ++y) {
    for (int x = 0; x < 150; ++x) dark += qGray(with.pixel(x, y)) < 100;
  }
  QVERIFY2(dark > 20, "the PNG has no formula line");
  QVERIFY(with != without);
}

QTEST_MAIN(ChartAxesTest)
#include "chart_axes_test.moc"
