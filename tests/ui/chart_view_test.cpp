// The chart's painting, ticks and zoom gestures, on images and on a ChartView without the
// graph window around it.
#include "ui/graph/chart_view.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <functional>

#include "graph/chart_model.h"
#include "ui/graph/chart_painter.h"
#include "ui/widgets/contrast.h"

using quorvex::AxisScale;
using quorvex::AxisTick;
using quorvex::ChartLayout;
using quorvex::ChartModel;
using quorvex::ChartView;
using quorvex::ZoomRect;

namespace {

constexpr quorvex::GraphColor kRed = 0x0000FF;    // 0x00BBGGRR
constexpr quorvex::GraphColor kGreen = 0x00FF00;  // 0x00BBGGRR
// The default image size. Layout receives the same size, so layout positions match the painted
// pixels.
const QSize kImageSize(508, 284);

// Fills a new image with magenta and then paints the chart over it. Any magenta left afterwards is
// a pixel the chart did not paint, which several checks count.
QImage Paint(const ChartModel& model, QSize size = kImageSize) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  QPainter painter(&image);
  quorvex::PaintChart(painter, QRectF(QPoint(0, 0), size), model, quorvex::VisibleRange(model));
  return image;
}

// Uses a painter on a 1 x 1 image only to get that painter's default font metrics. The size must
// be the one Paint used, or the positions will not match the picture.
ChartLayout Layout(const ChartModel& model, QSize size = kImageSize) {
  QImage image(1, 1, QImage::Format_RGB32);
  QPainter painter(&image);
  return quorvex::LayoutChart(model, quorvex::VisibleRange(model), QRectF(QPoint(0, 0), size),
                              QFontMetricsF(painter.font()));
}

// Counts exact colour matches only. Antialiased edges do not count, so the checks that use this
// look for solid fills.
int CountColour(const QImage& image, QColor colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
  }
  return count;
}

// Whether the pixel is mostly red: the line is antialiased and blends with what lies under it.
bool Reddish(QColor pixel) {
  return pixel.red() > 150 && pixel.green() < 110 && pixel.blue() < 110;
}

// Whether the 3 x 3 fill of the marker of (x, y) lies whole inside the image.
bool MarkerWhole(const QImage& image, const ChartLayout& layout, double x, double y, QColor fill) {
  // The marker's centre is rounded to the nearest pixel.
  const int px = static_cast<int>(std::round(layout.x.ToPixel(x)));
  const int py = static_cast<int>(std::round(layout.y.ToPixel(y)));
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      // A pixel outside the image fails the check instead of being read out of range.
      if (!image.rect().contains(px + dx, py + dy)) return false;
      if (image.pixelColor(px + dx, py + dy) != fill) return false;
    }
  }
  // The marker's 5 x 5 extent (2 pixels each way from the centre) must also lie inside the front
  // rectangle, so a marker at an edge is not clipped by the frame.
  return layout.front.contains(QPointF(px - 2, py - 2)) &&
         layout.front.contains(QPointF(px + 2, py + 2));
}

void AddSine(ChartModel& model, double from, double to, double step) {
  // Adding half a step to the end bound keeps the last point even when floating-point error builds
  // up over the steps; 1 to 25 by 0.1 still reaches about 25.
  for (double x = from; x <= to + step / 2; x += step) model.AddPoint(x, std::sin(x));
}

using ModelSetup = std::function<void(ChartModel&)>;
using ImageCheck = std::function<bool(const ChartModel&, const QImage&)>;

}  // namespace

// Registering these types lets the data rows carry the setup and check functions as columns.
Q_DECLARE_METATYPE(ModelSetup)
Q_DECLARE_METATYPE(ImageCheck)

class ChartViewTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void ticks_data();
  void ticks();
  void painting_data();
  void painting();
  void layoutKeepsLabelsInside_data();
  void layoutKeepsLabelsInside();
  void manyPointsDrawTheSameExtentAsFew();
  void zoomByDragging_data();
  void zoomByDragging();
  void zoomIsAnimated();
  void wheelZoomsAboutThePointer_data();
  void wheelZoomsAboutThePointer();
  void panningMovesTheView_data();
  void panningMovesTheView();
  void axisLabelsReadableOnEveryBackColour_data();
  void axisLabelsReadableOnEveryBackColour();
};

// Each row gives a range, a logarithmic flag, the axis length in pixels, whether labels are
// measured by width (side by side) or by height (stacked), and labels that must appear.
void ChartViewTest::ticks_data() {
  QTest::addColumn<double>("lo");
  QTest::addColumn<double>("hi");
  QTest::addColumn<bool>("log");
  QTest::addColumn<double>("length");
  QTest::addColumn<bool>("by_width");
  QTest::addColumn<QStringList>("must_contain");

  QTest::newRow("fractions use the decimal comma")
      << 0.0 << 1.0 << false << 400.0 << true << QStringList{"0", "0,5", "1"};
  // Adding tenths in floating point gives sums such as 0,30000000000000004; the labels must show
  // the rounded value.
  QTest::newRow("steps of a tenth are not written as 0,30000000000000004")
      << 1.0 << 1.6 << false << 500.0 << true << QStringList{"1,2", "1,3"};
  QTest::newRow("negative ranges")
      << -1.0 << 1.0 << false << 250.0 << false << QStringList{"-1", "0", "1"};
  QTest::newRow("huge values in the exponent form")
      << 0.0 << 4e20 << false << 400.0 << true << QStringList{"0", "1E20"};
  QTest::newRow("a logarithmic axis has decades")
      << 1.0 << 1e6 << true << 250.0 << false << QStringList{"1", "100", "10000", "1000000"};
  // The range from 2 to 3 is less than one decade, so it gets plain steps instead of decades.
  QTest::newRow("a short logarithmic range falls back to plain steps")
      << 2.0 << 3.0 << true << 250.0 << false << QStringList{"2", "3"};
  QTest::newRow("small decimals") << 0.001 << 0.002 << false << 300.0 << false
                                  << QStringList{"0,001", "0,0015", "0,002"};
}

void ChartViewTest::ticks() {
  QFETCH(double, lo);
  QFETCH(double, hi);
  QFETCH(bool, log);
  QFETCH(double, length);
  QFETCH(bool, by_width);
  QFETCH(QStringList, must_contain);

  const AxisScale scale{lo, hi, log, false, 0, length};
  const QFontMetricsF metrics(QApplication::font());
  const std::vector<AxisTick> ticks = quorvex::AxisTicks(scale, length, by_width, metrics);
  QStringList labels;
  for (const AxisTick& tick : ticks) labels.append(tick.label);
  for (const QString& label : must_contain)
    QVERIFY2(labels.contains(label), qPrintable(labels.join(' ')));
  // No label uses a decimal point, because decimals are written with a comma.
  for (const QString& label : labels) QVERIFY2(!label.contains('.'), qPrintable(label));
  // Crowded ticks: neighbouring labels never touch.
  for (size_t i = 1; i < ticks.size(); ++i) {
    const double distance =
        std::abs(scale.ToPixel(ticks[i].value) - scale.ToPixel(ticks[i - 1].value));
    // Labels side by side need half of each label's width between their centres. Stacked labels
    // need one line height.
    const double extent = by_width ? (metrics.horizontalAdvance(ticks[i].label) +
                                      metrics.horizontalAdvance(ticks[i - 1].label)) /
                                         2
                                   : metrics.height();
    // For example, labels "0" and "0,5" that are 7 and 17 pixels wide need centres more than 12
    // pixels apart.
    QVERIFY2(distance > extent, qPrintable(labels.join(' ')));
  }
}

// Each row pairs a model setup with a check on the painted image. painting() saves the image if a
// check fails.
void ChartViewTest::painting_data() {
  QTest::addColumn<ModelSetup>("setup");
  QTest::addColumn<ImageCheck>("check");

  QTest::newRow("the background colour fills the chart") << ModelSetup([](ChartModel& m) {
    AddSine(m, 1, 25, 0.1);
    // In the 0x00BBGGRR layout, 0x00FFFF has full red and green and no blue, which is QColor(255,
    // 255, 0).
    m.SetBackgroundColor(0x00FFFF);
  }) << ImageCheck([](const ChartModel&, const QImage& image) {
    // Pixels two in from the top-left and bottom-right corners must show the background colour.
    return image.pixelColor(2, 2) == QColor(255, 255, 0) &&
           image.pixelColor(image.width() - 3, image.height() - 3) == QColor(255, 255, 0);
  });
  QTest::newRow("the line is drawn in the series colour") << ModelSetup([](ChartModel& m) {
    m.SetSeriesColor(kRed);
    m.AddPoint(0, 0);
    m.AddPoint(10, 0);
    // The third point, just past x = 10, makes a near-vertical jump, so the line from x = 0 to 10
    // stays at y = 0. The check at x = 5 also looks at the row above, to allow for antialiasing.
    m.AddPoint(10.0001, 10);
  }) << ImageCheck([](const ChartModel& m, const QImage& image) {
    const ChartLayout layout = Layout(m);
    const int y = static_cast<int>(std::round(layout.y.ToPixel(0)));
    const int x = static_cast<int>(layout.x.ToPixel(5));
    return Reddish(image.pixelColor(x, y)) || Reddish(image.pixelColor(x, y - 1));
  });
  QTest::newRow("no grid unless asked for") << ModelSetup([](ChartModel& m) {
    AddSine(m, 1, 25, 0.1);
    m.SetXGridColor(kRed);
    m.SetYGridColor(kRed);
  }) << ImageCheck([](const ChartModel&, const QImage& image) {
    // The grid colours are set but no grid is shown, so no pure red pixel may appear.
    return CountColour(image, Qt::red) == 0;
  });
  QTest::newRow("horizontal grid lines are dotted in the grid colour")
      << ModelSetup([](ChartModel& m) {
           AddSine(m, 1, 25, 0.1);
           m.SetSeriesColor(kGreen);
           m.SetYGridColor(kRed);
           m.SetHorizontalGridVisible(true);
         })
      << ImageCheck([](const ChartModel& m, const QImage& image) {
           const ChartLayout layout = Layout(m);
           // Along the row of y = 0.5, a dotted line in the grid colour shows both red dots and
           // white gaps, more than 50 of each.
           const int y = static_cast<int>(std::round(layout.y.ToPixel(0.5)));
           int red = 0;
           int gaps = 0;
           for (int x = static_cast<int>(layout.front.left()) + 2; x < layout.front.right() - 2;
                ++x) {
             const QColor pixel = image.pixelColor(x, y);
             red += pixel == Qt::red;
             gaps += pixel == Qt::white;
           }
           return red > 50 && gaps > 50;
         });
  // The x grid is red and the y grid green. With only the vertical grid shown, the line at x = 10
  // is red and no green appears anywhere.
  QTest::newRow("vertical grid lines belong to the x axis") << ModelSetup([](ChartModel& m) {
    AddSine(m, 1, 25, 0.1);
    m.SetXGridColor(kRed);
    m.SetYGridColor(kGreen);
    m.SetVerticalGridVisible(true);
  }) << ImageCheck([](const ChartModel& m, const QImage& image) {
    const ChartLayout layout = Layout(m);
    const int x = static_cast<int>(std::round(layout.x.ToPixel(10)));
    int red = 0;
    for (int y = static_cast<int>(layout.front.top()) + 2; y < layout.front.bottom() - 2; ++y) {
      red += image.pixelColor(x, y) == Qt::red;
    }
    return red > 30 && CountColour(image, Qt::green) == 0;
  });
  // These points hold the data's lowest and highest x and y, so each marker sits at an edge of the
  // plot.
  QTest::newRow("markers at all four edges stay whole") << ModelSetup([](ChartModel& m) {
    m.AddPoint(0, 0);
    m.AddPoint(1, 5);
    m.AddPoint(2, -5);
    m.AddPoint(3, 0);
    m.SetMarkersVisible(true);
    m.SetMarkerFillColor(kGreen);
  }) << ImageCheck([](const ChartModel& m, const QImage& image) {
    const ChartLayout layout = Layout(m);
    return MarkerWhole(image, layout, 0, 0, Qt::green) &&
           MarkerWhole(image, layout, 1, 5, Qt::green) &&
           MarkerWhole(image, layout, 2, -5, Qt::green) &&
           MarkerWhole(image, layout, 3, 0, Qt::green);
  });
  QTest::newRow("markers are hidden unless asked for") << ModelSetup([](ChartModel& m) {
    AddSine(m, 1, 25, 0.1);
    m.SetMarkerFillColor(kGreen);
  }) << ImageCheck([](const ChartModel&, const QImage& image) {
    return CountColour(image, Qt::green) == 0;
  });
  QTest::newRow("an inverted x axis puts the first point at the right")
      << ModelSetup([](ChartModel& m) {
           m.AddPoint(0, 0);
           m.AddPoint(10, 10);
           m.SetXInverted(true);
           m.SetMarkersVisible(true);
           m.SetMarkerFillColor(kGreen);
         })
      << ImageCheck([](const ChartModel& m, const QImage& image) {
           const ChartLayout layout = Layout(m);
           // The point x = 0 must be both to the right of x = 10 and to the right of the front's
           // centre, and its marker must still be whole.
           return layout.x.ToPixel(0) > layout.x.ToPixel(10) &&
                  layout.x.ToPixel(0) > layout.front.center().x() &&
                  MarkerWhole(image, layout, 0, 0, Qt::green);
         });
  QTest::newRow("an inverted y axis puts large values at the bottom")
      << ModelSetup([](ChartModel& m) {
           m.AddPoint(0, 0);
           m.AddPoint(10, 10);
           m.SetYInverted(true);
         })
      << ImageCheck([](const ChartModel& m, const QImage&) {
           const ChartLayout layout = Layout(m);
           // A larger value gets a larger pixel row, which is lower on the screen.
           return layout.y.ToPixel(10) > layout.y.ToPixel(0);
         });
  // With stairs from (0, 0) to (10, 10), the line stays at y = 0 until x = 10, so at x = 5 it is
  // still on the y = 0 row.
  QTest::newRow("stairs go across before they go up") << ModelSetup([](ChartModel& m) {
    m.SetSeriesColor(kRed);
    m.AddPoint(0, 0);
    m.AddPoint(10, 10);
    m.SetStairs(true);
  }) << ImageCheck([](const ChartModel& m, const QImage& image) {
    const ChartLayout layout = Layout(m);
    const int x = static_cast<int>(layout.x.ToPixel(5));
    const int y = static_cast<int>(std::round(layout.y.ToPixel(0)));
    return Reddish(image.pixelColor(x, y)) || Reddish(image.pixelColor(x, y - 1));
  });
  QTest::newRow("without stairs the line is straight") << ModelSetup([](ChartModel& m) {
    m.SetSeriesColor(kRed);
    m.AddPoint(0, 0);
    m.AddPoint(10, 10);
  }) << ImageCheck([](const ChartModel& m, const QImage& image) {
    const ChartLayout layout = Layout(m);
    const int x = static_cast<int>(layout.x.ToPixel(5));
    const int y = static_cast<int>(std::round(layout.y.ToPixel(0)));
    const int y5 = static_cast<int>(layout.y.ToPixel(5));
    // Without stairs, the line at x = 5 is at y = 5 and not on the y = 0 row.
    return !Reddish(image.pixelColor(x, y - 1)) &&
           (Reddish(image.pixelColor(x, y5)) || Reddish(image.pixelColor(x, y5 - 1)));
  });
  QTest::newRow("3D shows the left and bottom walls in 0xC8C8C8 behind a white back wall")
      << ModelSetup([](ChartModel& m) {
           AddSine(m, 1, 25, 0.1);
           m.Set3D(true);
           m.Set3DPercent(20);
         })
      << ImageCheck([](const ChartModel& m, const QImage& image) {
           const ChartLayout layout = Layout(m);
           // depth is the offset from the front to the back. Half of it, added to the left and
           // bottom edges, lands on the side walls. 0.9 of it, added to the front's top-right
           // corner and moved 3 pixels inward, lands on the back wall.
           const QPointF left_wall =
               QPointF(layout.front.left(), layout.front.center().y()) + layout.depth / 2;
           const QPointF bottom_wall =
               QPointF(layout.front.center().x(), layout.front.bottom()) + layout.depth / 2;
           const QPointF back_wall =
               QPointF(layout.front.right(), layout.front.top()) + layout.depth * 0.9;
           // The depth goes right and up (negative y in pixels), by more than 10 pixels each way.
           return layout.depth.x() > 10 && layout.depth.y() < -10 &&
                  image.pixelColor(left_wall.toPoint()) == QColor(0xC8, 0xC8, 0xC8) &&
                  image.pixelColor(bottom_wall.toPoint()) == QColor(0xC8, 0xC8, 0xC8) &&
                  image.pixelColor((back_wall + QPointF(-3, 3)).toPoint()) == Qt::white;
         });
  QTest::newRow("the 3D depth follows the percent") << ModelSetup([](ChartModel& m) {
    AddSine(m, 1, 25, 0.1);
    m.Set3D(true);
    m.Set3DPercent(10);
  }) << ImageCheck([](const ChartModel& m, const QImage&) {
    ChartModel deeper = m;
    deeper.Set3DPercent(40);
    // 40 percent gives four times the depth of 10 percent, within 2 pixels for rounding.
    return std::abs(Layout(deeper).depth.x() - 4 * Layout(m).depth.x()) <= 2;
  });
  QTest::newRow("a logarithmic axis skips values of 0 and below without failing")
      << ModelSetup([](ChartModel& m) {
           // Set while the series is empty, so the later values below 0 are not refused.
           m.SetYLogarithmic(true);
           m.SetSeriesColor(kRed);
           // The values -1 and 0 cannot be placed on a logarithmic axis. The range must run from
           // 10 to 1000, and the picture must still be painted in full, with no magenta left.
           m.AddPoint(1, -1);
           m.AddPoint(2, 0);
           m.AddPoint(3, 10);
           m.AddPoint(4, 1000);
         })
      << ImageCheck([](const ChartModel& m, const QImage& image) {
           const ChartLayout layout = Layout(m);
           return layout.y.lo == 10 && layout.y.hi == 1000 && CountColour(image, Qt::magenta) == 0;
         });
  QTest::newRow("a zoomed chart shows only the zoomed range") << ModelSetup([](ChartModel& m) {
    AddSine(m, 1, 25, 0.1);
    // The fields are x_min, x_max, y_min and y_max: x from 5 to 6 and y from -0.5 to 0.5.
    m.Zoom(ZoomRect{5, 6, -0.5, 0.5});
  }) << ImageCheck([](const ChartModel& m, const QImage&) {
    const ChartLayout layout = Layout(m);
    return layout.x.lo == 5 && layout.x.hi == 6 && layout.y.lo == -0.5;
  });
  // A pen's dot of one pixel is lost on the screen: a lone point is a disc, flat or in 3D, also
  // one between gaps of the line (x = 2 and 4 cannot be drawn on a logarithmic y axis).
  for (const bool in_3d : {false, true}) {
    const auto lone = [](const ChartModel& m, const QImage& image) {
      // At least 9 pixels in the exact series colour means a filled shape of at least 3 x 3, more
      // than a one-pixel dot.
      return CountColour(image, quorvex::ToQColor(m.series_color())) >= 9;
    };
    QTest::newRow(in_3d ? "a one-point run shows a disc in 3D" : "a one-point run shows a disc")
        << ModelSetup([in_3d](ChartModel& m) {
             m.SetSeriesColor(kRed);
             m.Set3D(in_3d);
             m.AddPoint(3, 3);
           })
        << ImageCheck(lone);
    QTest::newRow(in_3d ? "a point between gaps shows a disc in 3D"
                        : "a point between gaps shows a disc")
        << ModelSetup([in_3d](ChartModel& m) {
             m.SetSeriesColor(kRed);
             m.Set3D(in_3d);
             // The logarithmic axis is set while the series is empty, so the -1 values added next
             // are accepted.
             QVERIFY(m.SetYLogarithmic(true));
             // The values alternate 5, -1, 5, -1. The points at x = 2 and 4 are skipped, so x = 1
             // and x = 3 each stand alone between gaps.
             m.AddPoint(1, 5);
             m.AddPoint(2, -1);
             m.AddPoint(3, 5);
             m.AddPoint(4, -1);
           })
        << ImageCheck(lone);
  }
  QTest::newRow("an empty chart and a single point paint without failing")
      << ModelSetup([](ChartModel& m) { m.AddPoint(3, 3); })
      << ImageCheck([](const ChartModel& m, const QImage& image) {
           ChartModel empty;
           // The empty model is only painted. The row passes that part as long as painting it
           // returns.
           Paint(empty);
           const ChartLayout layout = Layout(m);
           // The x range is widened around a lone point, so x = 3 lies strictly inside it.
           return layout.x.lo < 3 && layout.x.hi > 3 && CountColour(image, Qt::magenta) == 0;
         });
}

void ChartViewTest::painting() {
  QFETCH(ModelSetup, setup);
  QFETCH(ImageCheck, check);
  ChartModel model;
  setup(model);
  const QImage image = Paint(model);
  // On failure the picture is written to the working directory so it can be looked at.
  if (!check(model, image)) {
    image.save(QStringLiteral("chart_view_test_failure.png"));
    QFAIL("the picture is wrong; saved as chart_view_test_failure.png");
  }
}

// Each row gives the largest x and y. The other point sits at x_max / 7, y = 0.
void ChartViewTest::layoutKeepsLabelsInside_data() {
  QTest::addColumn<double>("x_max");
  QTest::addColumn<double>("y_max");
  QTest::addColumn<QSize>("size");

  QTest::newRow("the tutorial's range") << 25.0 << 1.0 << kImageSize;
  QTest::newRow("long labels at the right edge") << 123456789.0 << 1e-7 << kImageSize;
  QTest::newRow("a small chart") << 1e15 << 1e15 << QSize(160, 120);
  QTest::newRow("a maximised chart") << 25.0 << 1.0 << QSize(1600, 1000);
}

void ChartViewTest::layoutKeepsLabelsInside() {
  QFETCH(double, x_max);
  QFETCH(double, y_max);
  QFETCH(QSize, size);
  ChartModel model;
  model.AddPoint(x_max / 7, 0);
  model.AddPoint(x_max, y_max);
  const ChartLayout layout = Layout(model, size);
  const QFontMetricsF metrics(QApplication::font());
  QVERIFY(!layout.x_ticks.empty());
  QVERIFY(!layout.y_ticks.empty());
  for (const AxisTick& tick : layout.x_ticks) {
    const double x = layout.x.ToPixel(tick.value);
    const double half = metrics.horizontalAdvance(tick.label) / 2;
    // Each x label, centred on its tick, must fit within the chart's width.
    QVERIFY2(x - half >= 0 && x + half <= size.width(), qPrintable(tick.label));
  }
  for (const AxisTick& tick : layout.y_ticks) {
    const double y = layout.y.ToPixel(tick.value);
    // Half a line above each y tick must still be inside the top edge. Labels are placed to the
    // left of front.left(), so they must start at or after 0.
    QVERIFY2(y - metrics.height() / 2 >= 0, qPrintable(tick.label));
    QVERIFY2(layout.front.left() - metrics.horizontalAdvance(tick.label) >= 0,
             qPrintable(tick.label));
  }
}

void ChartViewTest::manyPointsDrawTheSameExtentAsFew() {
  // Past two points per pixel column the line is drawn per column; the picture must still
  // reach every extreme.
  ChartModel model;
  model.SetSeriesColor(kRed);
  // 200001 points over x from 0 to 1, with a single spike to 5 in the middle. sin(40x) goes
  // through about six periods in between.
  for (int i = 0; i <= 200000; ++i) {
    const double x = i / 200000.0;
    model.AddPoint(x, i == 100000 ? 5.0 : std::sin(x * 40));
  }
  const QImage image = Paint(model);
  const ChartLayout layout = Layout(model);
  const int spike_x = static_cast<int>(layout.x.ToPixel(0.5));
  const int spike_top = static_cast<int>(std::round(layout.y.ToPixel(5)));
  bool spike = false;
  // Checks the three columns around the spike, one pixel below its top. Drawing the line per
  // column must not drop a lone extreme.
  for (int dx = -1; dx <= 1; ++dx) spike |= Reddish(image.pixelColor(spike_x + dx, spike_top + 1));
  QVERIFY(spike);
  int columns_with_line = 0;
  // Every column of the data area except the edge ones must contain some red.
  for (int x = static_cast<int>(layout.data.left()) + 1; x < layout.data.right() - 1; ++x) {
    for (int y = static_cast<int>(layout.front.top()); y < layout.front.bottom(); ++y) {
      if (Reddish(image.pixelColor(x, y))) {
        ++columns_with_line;
        break;
      }
    }
  }
  // At most three columns of the data area may be missing the line.
  QVERIFY(columns_with_line >= static_cast<int>(layout.data.width()) - 3);
}

// Both points are in data units and are turned into pixels after layout. The expected outcome is
// one of three words.
void ChartViewTest::zoomByDragging_data() {
  QTest::addColumn<QPointF>("from");  // in data units
  QTest::addColumn<QPointF>("to");
  QTest::addColumn<bool>("zoomed_before");
  QTest::addColumn<QString>("expected");  // "zoom", "undo" or "none"

  // Dragging down and to the right from (2, 0.8) to (6, -0.2) zooms to x from 2 to 6 and y from
  // -0.2 to 0.8.
  QTest::newRow("down and right zooms") << QPointF(2, 0.8) << QPointF(6, -0.2) << false << "zoom";
  QTest::newRow("a zoomed chart zooms further")
      << QPointF(2, 0.8) << QPointF(6, -0.2) << true << "zoom";
  QTest::newRow("up and left undoes the zoom")
      << QPointF(6, -0.2) << QPointF(2, 0.8) << true << "undo";
  // Any leftward drag undoes the zoom, whatever the vertical direction.
  QTest::newRow("left only undoes the zoom")
      << QPointF(6, 0.8) << QPointF(2, -0.2) << true << "undo";
  // Pressing and releasing on the same pixel.
  QTest::newRow("a click does nothing") << QPointF(4, 0.5) << QPointF(4, 0.5) << true << "none";
}

void ChartViewTest::zoomByDragging() {
  QFETCH(QPointF, from);
  QFETCH(QPointF, to);
  QFETCH(bool, zoomed_before);
  QFETCH(QString, expected);

  ChartModel model;
  AddSine(model, 0, 10, 0.05);
  // An earlier zoom inside the data. It is used when the row asks for it, and a click must leave
  // it unchanged.
  const ZoomRect before{1, 9, -0.9, 0.9};
  if (zoomed_before) model.Zoom(before);
  ChartView view(model);
  view.setZoomAnimationMs(0);
  // The view only emits the chosen zoom. The test applies it to the model itself.
  QObject::connect(&view, &ChartView::zoomChosen, &view,
                   [&model](const ZoomRect& rect) { model.Zoom(rect); });
  QObject::connect(&view, &ChartView::zoomUndoChosen, &view, [&model] { model.UndoZoom(); });
  view.resize(500, 300);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));

  // The layout is taken before the drag, so the expected zoom is in the units shown while
  // dragging.
  const ChartLayout layout = view.CurrentLayout();
  auto pixel = [&layout](QPointF data) {
    return QPointF(layout.x.ToPixel(data.x()), layout.y.ToPixel(data.y())).toPoint();
  };
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, pixel(from));
  QTest::mouseMove(&view, pixel(to));
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, pixel(to));

  if (expected == QLatin1String("zoom")) {
    QVERIFY(model.zoom().has_value());
    // One pixel in data units. The checks allow two pixels, for the rounding toPoint does; for
    // example, x from 0 to 10 over 400 pixels is 0.025 per pixel.
    const double x_pixel = (layout.x.hi - layout.x.lo) / layout.data.width();
    const double y_pixel = (layout.y.hi - layout.y.lo) / layout.data.height();
    QVERIFY(std::abs(model.zoom()->x_min - from.x()) < 2 * x_pixel);
    QVERIFY(std::abs(model.zoom()->x_max - to.x()) < 2 * x_pixel);
    // The drag goes downward, so the lower end y_min comes from `to` and y_max from `from`.
    QVERIFY(std::abs(model.zoom()->y_min - to.y()) < 2 * y_pixel);
    QVERIFY(std::abs(model.zoom()->y_max - from.y()) < 2 * y_pixel);
  } else if (expected == QLatin1String("undo")) {
    QVERIFY(!model.zoom().has_value());
  } else {
    QCOMPARE(model.zoom().has_value(), zoomed_before);
    if (zoomed_before) QVERIFY(*model.zoom() == before);
  }
}

void ChartViewTest::zoomIsAnimated() {
  ChartModel model;
  AddSine(model, 0, 10, 0.05);
  ChartView view(model);
  // A 200 ms animation, so the zoom can be seen mid-way.
  view.setZoomAnimationMs(200);
  QObject::connect(&view, &ChartView::zoomChosen, &view,
                   [&model](const ZoomRect& rect) { model.Zoom(rect); });
  view.resize(500, 300);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  const ZoomRect full = view.DisplayedRange();
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(150, 80));
  QTest::mouseMove(&view, QPoint(300, 200));
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
  // Right after the release the animation is still running. The displayed range has moved less
  // than halfway from the old x_min toward the new one.
  QVERIFY(view.zoomAnimating());
  // The first frames still show about the old range, the last one the new.
  QVERIFY(std::abs(view.DisplayedRange().x_min - full.x_min) <
          std::abs(model.zoom()->x_min - full.x_min) / 2 + 1e-9);
  // Waits up to 2 s for the animation to end. The final frame must then equal the model's zoom
  // exactly.
  QTRY_VERIFY_WITH_TIMEOUT(!view.zoomAnimating(), 2000);
  QVERIFY(view.DisplayedRange() == *model.zoom());
}

void ChartViewTest::wheelZoomsAboutThePointer_data() {
  QTest::addColumn<bool>("x_log");
  QTest::addColumn<bool>("x_inverted");
  QTest::addColumn<int>("notches");  // positive: away from the user, zooms in
  QTest::newRow("in on a linear axis") << false << false << 1;
  QTest::newRow("out again") << false << false << -2;
  QTest::newRow("in on a logarithmic x axis") << true << false << 3;
  QTest::newRow("in on an inverted x axis") << false << true << 1;
}

void ChartViewTest::wheelZoomsAboutThePointer() {
  QFETCH(bool, x_log);
  QFETCH(bool, x_inverted);
  QFETCH(int, notches);
  ChartModel model;
  AddSine(model, 1, 100, 0.5);
  model.SetXInverted(x_inverted);
  // SetXLogarithmic reports whether it succeeded. The data run from 1 to 100 and are all positive,
  // so it must succeed.
  QVERIFY(model.SetXLogarithmic(x_log));
  ChartView view(model);
  QObject::connect(&view, &ChartView::zoomChosen, &view,
                   [&model](const ZoomRect& rect) { model.Zoom(rect); });
  view.resize(500, 300);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  const ZoomRect before = view.DisplayedRange();
  ChartLayout layout = view.CurrentLayout();
  // The pointer sits 30 percent across and 60 percent down the data area. Its data values are kept
  // so they can be found again after the zoom.
  const QPointF at(layout.data.left() + layout.data.width() * 0.3,
                   layout.data.top() + layout.data.height() * 0.6);
  const double x_at = layout.x.FromPixel(at.x());
  const double y_at = layout.y.FromPixel(at.y());
  // One wheel notch is 120 units of vertical angle delta.
  QWheelEvent wheel(at, view.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&view, &wheel);
  QVERIFY(model.zoom().has_value());
  const ZoomRect after = view.DisplayedRange();
  // The view got narrower (or wider), and the value under the pointer stayed under it.
  const double width_before =
      x_log ? std::log10(before.x_max / before.x_min) : before.x_max - before.x_min;
  const double width_after =
      x_log ? std::log10(after.x_max / after.x_min) : after.x_max - after.x_min;
  // The view must be narrower exactly when the number of notches is positive.
  QCOMPARE(width_after<width_before, notches> 0);
  layout = view.CurrentLayout();
  // The values that were under the pointer must still be within a pixel of it on both axes.
  QVERIFY(std::abs(layout.x.ToPixel(x_at) - at.x()) < 1);
  QVERIFY(std::abs(layout.y.ToPixel(y_at) - at.y()) < 1);
  // Undo zoom returns to the whole view.
  model.UndoZoom();
  // After UndoZoom on the model, the view shows exactly the range it had before the wheel.
  QVERIFY(view.DisplayedRange() == before);
}

void ChartViewTest::panningMovesTheView_data() {
  QTest::addColumn<int>("button");
  QTest::addColumn<int>("modifiers");
  // Two ways to pan: the middle button, or the left button with Shift held.
  QTest::newRow("middle button") << int(Qt::MiddleButton) << int(Qt::NoModifier);
  QTest::newRow("Shift and the left button") << int(Qt::LeftButton) << int(Qt::ShiftModifier);
}

void ChartViewTest::panningMovesTheView() {
  QFETCH(int, button);
  QFETCH(int, modifiers);
  ChartModel model;
  AddSine(model, 0, 10, 0.05);
  ChartView view(model);
  view.setZoomAnimationMs(0);
  QObject::connect(&view, &ChartView::zoomChosen, &view,
                   [&model](const ZoomRect& rect) { model.Zoom(rect); });
  view.resize(500, 300);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  const ZoomRect before = view.DisplayedRange();
  const ChartLayout layout = view.CurrentLayout();
  const QPoint from = layout.data.center().toPoint();
  const QPoint to = from + QPoint(-100, 40);
  const double x_from = layout.x.FromPixel(from.x());
  const auto pressed = static_cast<Qt::MouseButton>(button);
  const auto held = static_cast<Qt::KeyboardModifiers>(modifiers);
  QTest::mousePress(&view, pressed, held, from);
  // The move event is built by hand so that it carries the held button and modifiers.
  QMouseEvent move(QEvent::MouseMove, QPointF(to), view.mapToGlobal(QPointF(to)), Qt::NoButton,
                   pressed, held);
  QCoreApplication::sendEvent(&view, &move);
  QTest::mouseRelease(&view, pressed, held, to);
  const ZoomRect after = view.DisplayedRange();
  // The same width, moved so the value grabbed is now under the pointer: no rectangle zoom.
  QVERIFY(std::abs((after.x_max - after.x_min) - (before.x_max - before.x_min)) < 1e-9);
  QVERIFY(std::abs(view.CurrentLayout().x.ToPixel(x_from) - to.x()) < 1);
  // Dragging 100 pixels left moves the view to larger x, and dragging 40 pixels down moves it to
  // larger y.
  QVERIFY(after.x_min > before.x_min);
  QVERIFY(after.y_max > before.y_max);
}

void ChartViewTest::axisLabelsReadableOnEveryBackColour_data() {
  QTest::addColumn<quint32>("back");  // 0x00BBGGRR
  QTest::newRow("white") << quint32(0xFFFFFF);
  QTest::newRow("black") << quint32(0x000000);
  // In the 0x00BBGGRR layout, this is red 0x10, green 0x20 and blue 0x40.
  QTest::newRow("dark blue") << quint32(0x402010);
}

void ChartViewTest::axisLabelsReadableOnEveryBackColour() {
  QFETCH(quint32, back);
  ChartModel model;
  AddSine(model, 0, 10, 0.05);
  model.SetBackgroundColor(back);
  const QImage image = Paint(model);
  const ChartLayout layout = Layout(model);
  const QColor background = quorvex::ToQColor(back);
  // The strongest contrast among the pixels of the y labels, left of the walls.
  double best = 1;
  for (int y = static_cast<int>(layout.front.top()); y < layout.front.bottom(); ++y) {
    // The columns left of front.left() - 6 hold only the y labels and the margin.
    for (int x = 0; x < layout.front.left() - 6; ++x) {
      best = std::max(best, quorvex::ContrastRatio(image.pixelColor(x, y), background));
    }
  }
  // 4.5 to 1 is the usual minimum contrast for normal text.
  QVERIFY2(best >= 4.5, qPrintable(QString::number(best)));
}

QTEST_MAIN(ChartViewTest)
#include "chart_view_test.moc"
