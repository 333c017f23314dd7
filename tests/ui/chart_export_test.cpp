// The graph window's readout of the point under the pointer and its PNG and SVG saving, and the
// table window's copy and CSV file of a run's table.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/calculator.h"
#include "graph/chart_model.h"
#include "graph/value_table.h"
#include "support/main_window_harness.h"
#include "ui/graph/chart_view.h"
#include "ui/graph/graph_window.h"
#include "ui/graph/table_csv.h"
#include "ui/graph/table_stats_window.h"
#include "ui/main_window/main_window.h"
#include "ui/seams/qt_graph_host.h"

using quorvex::Calculator;
using quorvex::ChartModel;
using quorvex::GraphWindow;
using quorvex::MainWindow;
using quorvex::MainWindowOptions;
using quorvex::MaskSettings;
using quorvex::TableStatsWindow;
using quorvex::ValueTable;
using quorvex::testing_support::MainWindowHarness;
using quorvex::testing_support::ModalDriver;

class ChartExportTest : public QObject, MainWindowHarness {
  Q_OBJECT

 private Q_SLOTS:
  // Runs before every test function. It starts the main window through the harness base and
  // activates its form, then takes the table window that belongs to the main window's graph
  // window. It then empties the chart model, makes a new output folder and clears the recorded
  // dialog captions, so no test sees another's points, files or captions.
  void init();
  void cleanup();

  void readoutShowsTheNearestPoint_data();
  void readoutShowsTheNearestPoint();
  void readoutIsForgottenByTheNextRun();
  void arrowKeysMoveTheReadout_data();
  void arrowKeysMoveTheReadout();
  void plusAndMinusZoomAboutTheReadoutAndHomeShowsAll();
  void menuKeysOpenTheContextMenu_data();
  void menuKeysOpenTheContextMenu();
  void chartIsInTheTabOrderWithAFocusMark();
  void contextMenuSavesPngAndSvgOfTheChartSize_data();
  void contextMenuSavesPngAndSvgOfTheChartSize();
  void cancelledSaveWritesNothing();
  void unwritableSaveSaysSo();

  void csvOfAThreePointRun_data();
  void csvOfAThreePointRun();
  void csvRows_data();
  void csvRows();

 private:
  // A graph window over a chart of f(x) = x^2 at x = -2 .. 2, shown without a run.
  void ShowChart() {
    // The five points are (-2, 4), (-1, 1), (0, 0), (1, 1) and (2, 4). The readout rows and the
    // key tests below depend on exactly this set; for example, Left with no point chosen lands on
    // x = 2.
    for (int x = -2; x <= 2; ++x) chart_.AddPoint(x, x * x);
    // The window is built over the test's own chart_ and table_ and has no parent. graph_ owns it,
    // and cleanup resets it before the main window stops.
    graph_ = std::make_unique<GraphWindow>(chart_, table_, nullptr);
    // An animation length of zero makes zoom keys take effect at once, so DisplayedRange can be
    // read right after a key click.
    graph_->graph()->setZoomAnimationMs(0);
    graph_->show();
    // The resize comes after show. The tests read positions through CurrentLayout, so pixel
    // positions follow whatever size the window ends up with.
    graph_->resize(508, 350);
    QVERIFY(QTest::qWaitForWindowExposed(graph_.get()));
  }
  // The pointer moves over the chart, as the window system reports it.
  void MovePointer(const QPoint& to) {
    QWidget* chart = graph_->graph();
    // A real move event with no buttons held is sent straight to the chart widget. The local
    // position is mapped to a global one so the widget gets a matching pair.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(chart->mapToGlobal(to)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(chart, &move);
  }
  // Converts a data point to chart pixels using the layout the chart currently draws with, so it
  // is only meaningful once the window has its final size. toPoint rounds to the nearest whole
  // pixel.
  QPoint PixelOf(double x, double y) const {
    const quorvex::ChartLayout layout = graph_->graph()->CurrentLayout();
    return QPointF(layout.x.ToPixel(x), layout.y.ToPixel(y)).toPoint();
  }
  // The next save asks for this path.
  void ChooseSavePath(const QString& path) {
    // This chooser is used in place of a file dialog. It adds the caption it was asked with to
    // asked_, so tests can check which save asked for a path, and it returns the given path. An
    // empty path is how a cancel is given.
    auto chooser = [this, path](QWidget*, const QString& caption, const QString&, const QString&) {
      asked_.append(caption);
      return path;
    };
    // graph_ exists only after ShowChart and table_window_ only after init. Each window that
    // exists at this point gets the same chooser.
    if (graph_) graph_->setSavePathChooser(chooser);
    if (table_window_) table_window_->setSavePathChooser(chooser);
  }
  // Drives a real run through the main window with the stop value set to 3 for this session only.
  // The table then gets the rows x = 1, 2 and 3 that csvOfAThreePointRun expects.
  void RunThreePoints(const QString& expression) {
    quorvex::GraphSettings session_graph = calculator_->graph();
    session_graph.stop = "3";
    calculator_->UseForThisSession(session_graph);
    // The run opens a modal window. This expectation clicks the modal's close button through a
    // zero timer, so the click happens inside the modal's own event loop rather than before the
    // modal is shown.
    driver_->Expect([](QWidget* modal) {
      auto* close = modal->findChild<QPushButton*>(QStringLiteral("close"));
      QTimer::singleShot(0, close, &QPushButton::click);
    });
    // The expression is typed key by key into the input's line edit, then inserted and solved, in
    // the same order a user would do it.
    QTest::keyClicks(window_->input()->lineEdit(), expression);
    window_->insertClick();
    window_->solveClick();
  }

  ChartModel chart_;
  ValueTable table_;
  std::unique_ptr<GraphWindow> graph_;
  // Not owned here: it belongs to the main window's graph window. cleanup sets it to null before
  // the main window stops.
  TableStatsWindow* table_window_ = nullptr;
  // Each test gets a new temporary folder. Resetting it in cleanup removes every file the saves
  // wrote.
  std::unique_ptr<QTemporaryDir> out_;
  QStringList asked_;
};

void ChartExportTest::init() {
  StartMainWindow();
  window_->show();
  window_->FormActivate();
  table_window_ = window_->graphWindow()->tableStatsWindow();
  // chart_ is a member that outlives each test function, so it is replaced with an empty model
  // here. Without this, ShowChart would add its five points on top of those from an earlier test.
  chart_ = ChartModel();
  out_ = std::make_unique<QTemporaryDir>();
  asked_.clear();
}

void ChartExportTest::cleanup() {
  // The driver's counts are read before anything is torn down, but compared only after
  // StopMainWindow. That way a failed comparison still leaves the main window stopped for the next
  // test.
  const QStringList unexpected = driver_->unexpected();
  const int pending = driver_->pending();
  graph_.reset();
  out_.reset();
  table_window_ = nullptr;
  StopMainWindow();
  QCOMPARE(unexpected, QStringList());
  QCOMPARE(pending, 0);
}

// Each row gives a data point, a pixel offset from it and the readout expected. Offsets of a few
// pixels still pick the nearest point.
void ChartExportTest::readoutShowsTheNearestPoint_data() {
  QTest::addColumn<double>("x");
  QTest::addColumn<double>("y");
  QTest::addColumn<QPoint>("offset");
  QTest::addColumn<QString>("readout");
  // The readout separates x and f(x) with "<=>" and writes whole numbers without decimals, for
  // example x = 1 and f(x) = 1.
  QTest::newRow("on the point") << 1.0 << 1.0 << QPoint(0, 0) << QStringLiteral("x: 1 <=> f(x): 1");
  QTest::newRow("a few pixels off still picks it")
      << 1.0 << 1.0 << QPoint(-6, 5) << QStringLiteral("x: 1 <=> f(x): 1");
  QTest::newRow("negative x at the left edge")
      << -2.0 << 4.0 << QPoint(3, 3) << QStringLiteral("x: -2 <=> f(x): 4");
  QTest::newRow("the lowest point")
      << 0.0 << 0.0 << QPoint(0, -4) << QStringLiteral("x: 0 <=> f(x): 0");
}

void ChartExportTest::readoutShowsTheNearestPoint() {
  QFETCH(double, x);
  QFETCH(double, y);
  QFETCH(QPoint, offset);
  QFETCH(QString, readout);
  ShowChart();
  MovePointer(PixelOf(x, y) + offset);
  QCOMPARE(graph_->readout()->text(), readout);
  // The label in the window and the view's own readout text must agree.
  QCOMPARE(graph_->graph()->ReadoutText(), readout);

  // Outside the plot area there is no point under the pointer.
  MovePointer(QPoint(1, 1));
  // The point (1, 1) is in the widget's top-left corner, to the left of and above the plot area.
  QCOMPARE(graph_->readout()->text(), QString());
}

void ChartExportTest::readoutIsForgottenByTheNextRun() {
  ShowChart();
  MovePointer(PixelOf(2, 4));
  QCOMPARE(graph_->readout()->text(), QStringLiteral("x: 2 <=> f(x): 4"));
  // The window is hidden first so that ShowModal opens it anew. The series is then replaced by a
  // single point, (5, 0.5), far from the old readout.
  graph_->hide();
  chart_.ClearSeries();
  chart_.AddPoint(5, 0.5);
  // The variable starts with a text the readout never shows, so the check also fails if the modal
  // never opened and the lambda never ran.
  QString while_open = QStringLiteral("<not shown>");
  driver_->Expect([&](QWidget* modal) {
    while_open = graph_->readout()->text();
    modal->close();
  });
  // Blocks until the expectation closes the modal. while_open then holds what the label said while
  // the modal was up.
  graph_->ShowModal(quorvex::GraphWindowState{});
  QCOMPARE(while_open, QString());
}

// The keys step through ShowChart's five points in x order. With no point chosen, Right takes the
// first point (x = -2) and Left takes the last (x = 2).
void ChartExportTest::arrowKeysMoveTheReadout_data() {
  QTest::addColumn<bool>("inverted");
  QTest::addColumn<QList<int>>("keys");
  QTest::addColumn<QString>("readout");
  const int left = Qt::Key_Left;
  const int right = Qt::Key_Right;
  // Right twice goes to -2, then to -1.
  QTest::newRow("Right takes the first point, then the next")
      << false << QList<int>{right, right} << QStringLiteral("x: -1 <=> f(x): 1");
  QTest::newRow("Left takes the last point")
      << false << QList<int>{left} << QStringLiteral("x: 2 <=> f(x): 4");
  // Left goes to x = 2, and both Right presses stay on that last point instead of wrapping around.
  QTest::newRow("at the last point Right stays there")
      << false << QList<int>{left, right, right} << QStringLiteral("x: 2 <=> f(x): 4");
  // The steps go -2, -1, 0, and then Left goes back to -1.
  QTest::newRow("back and forth") << false << QList<int>{right, right, right, left}
                                  << QStringLiteral("x: -1 <=> f(x): 1");
  // With the axis inverted, x = 2 is drawn at the left, so Right goes first to 2 and then to 1.
  QTest::newRow("on an inverted axis Right goes to smaller x")
      << true << QList<int>{right, right} << QStringLiteral("x: 1 <=> f(x): 1");
}

void ChartExportTest::arrowKeysMoveTheReadout() {
  QFETCH(bool, inverted);
  QFETCH(QList<int>, keys);
  QFETCH(QString, readout);
  // Inversion is set before ShowChart builds the window, so the first layout already uses it.
  chart_.SetXInverted(inverted);
  ShowChart();
  QWidget* chart = graph_->graph();
  for (const int key : keys) QTest::keyClick(chart, static_cast<Qt::Key>(key));
  QCOMPARE(graph_->readout()->text(), readout);
  // What a reader says for the focused chart carries the point.
  QCOMPARE(chart->accessibleName(), QStringLiteral("Graph, ") + readout);
}

void ChartExportTest::plusAndMinusZoomAboutTheReadoutAndHomeShowsAll() {
  ShowChart();
  // The window is made active and the chart is focused before any keys are sent.
  graph_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(graph_.get()));
  quorvex::ChartView* chart = graph_->graph();
  chart->setFocus();
  // The whole unzoomed range, which Home must bring back exactly.
  const quorvex::ZoomRect whole = chart->DisplayedRange();
  // Two Right presses choose (-1, 1) as the point to zoom about.
  QTest::keyClick(chart, Qt::Key_Right);
  QTest::keyClick(chart, Qt::Key_Right);
  // The readout point's pixel position before zooming. After the zoom it is used to bound how far
  // the point moved.
  const QPoint before = PixelOf(-1, 1);
  QTest::keyClick(chart, Qt::Key_Plus);
  // The zoom is stored on the model, not only in the view.
  QVERIFY(chart_.zoom().has_value());
  const quorvex::ZoomRect in = chart->DisplayedRange();
  QVERIFY(in.x_max - in.x_min < whole.x_max - whole.x_min);
  QVERIFY(in.y_max - in.y_min < whole.y_max - whole.y_min);
  // The point read out stays in view and keeps its readout; it moves at most by the margin
  // that new labels take.
  QVERIFY(in.x_min < -1 && in.x_max > -1 && in.y_min < 1 && in.y_max > 1);
  QCOMPARE(graph_->readout()->text(), QStringLiteral("x: -1 <=> f(x): 1"));
  // A Manhattan distance under 40 pixels allows for the plot area shifting when the label widths
  // change.
  QVERIFY((PixelOf(-1, 1) - before).manhattanLength() < 40);
  // + on the keypad and - on either.
  QTest::keyClick(chart, Qt::Key_Plus, Qt::KeypadModifier);
  const quorvex::ZoomRect further = chart->DisplayedRange();
  QVERIFY(further.x_max - further.x_min < in.x_max - in.x_min);
  // Three zoom-outs after two zoom-ins leave a range wider than the one after the first zoom-in.
  QTest::keyClick(chart, Qt::Key_Minus);
  QTest::keyClick(chart, Qt::Key_Minus, Qt::KeypadModifier);
  QTest::keyClick(chart, Qt::Key_Minus);
  const quorvex::ZoomRect out = chart->DisplayedRange();
  QVERIFY(out.x_max - out.x_min > in.x_max - in.x_min);
  // Home is the window's "Undo zoom".
  QTest::keyClick(chart, Qt::Key_Home);
  QVERIFY(!chart_.zoom().has_value());
  QVERIFY(chart->DisplayedRange() == whole);
}

void ChartExportTest::menuKeysOpenTheContextMenu_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  // Two key combinations that must open the same menu.
  QTest::newRow("the Menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
  QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

void ChartExportTest::menuKeysOpenTheContextMenu() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  ShowChart();
  QWidget* chart = graph_->graph();
  // One Right press chooses the first point, (-2, 4). The menu's position is checked against that
  // point.
  QTest::keyClick(chart, Qt::Key_Right);
  QStringList shown;
  QPoint at;
  // The menu runs its own loop; it is read and closed from inside it.
  QTimer::singleShot(0, chart, [&] {
    // If no popup is up, the lambda leaves shown empty, and the list comparison below fails and
    // shows what was found.
    QWidget* popup = QApplication::activePopupWidget();
    if (popup == nullptr) return;
    for (const QAction* action : popup->actions()) shown.append(action->objectName());
    // Keeps the popup's top-left corner in global coordinates, to compare with the readout point.
    at = popup->geometry().topLeft();
    popup->close();
  });
  // The key click blocks inside the menu's loop until the timer closes the menu.
  QTest::keyClick(chart, static_cast<Qt::Key>(key), static_cast<Qt::KeyboardModifiers>(modifiers));
  // The actions' object names, in menu order.
  QCOMPARE(shown, (QStringList{QStringLiteral("copygraph"), QStringLiteral("savepng"),
                               QStringLiteral("savesvg"), QStringLiteral("undozoom")}));
  // At the point read out, not wherever the mouse pointer happens to be.
  QVERIFY((at - chart->mapToGlobal(PixelOf(-2, 4))).manhattanLength() < 10);
  // Any other key with F10 is not the menu.
  QTimer::singleShot(0, chart, [&] {
    // Records whether any popup opened. Closing it stops the key click from blocking.
    if (QWidget* popup = QApplication::activePopupWidget()) {
      shown.append(QStringLiteral("again"));
      popup->close();
    }
  });
  // Ctrl+F10 is a different combination from Shift+F10.
  QTest::keyClick(chart, Qt::Key_F10, Qt::ControlModifier);
  QVERIFY(!shown.contains(QStringLiteral("again")));
}

void ChartExportTest::chartIsInTheTabOrderWithAFocusMark() {
  ShowChart();
  graph_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(graph_.get()));
  quorvex::ChartView* chart = graph_->graph();
  // Focus starts on the close button, so one Tab press moving it to the chart shows that the chart
  // comes next in the tab order.
  graph_->closeButton()->setFocus();
  // The picture taken before the chart has focus is the baseline for the focus mark.
  const QImage unfocused = chart->grab().toImage();
  QTest::keyClick(graph_->closeButton(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), chart);
  // The accessible description names the keys the chart responds to.
  QVERIFY(chart->accessibleDescription().contains(QStringLiteral("Left and Right")));
  QVERIFY(chart->accessibleDescription().contains(QStringLiteral("Shift+F10")));
  // The mark: the frame of the chart changes colour, the inside does not.
  const QImage focused = chart->grab().toImage();
  QCOMPARE(focused.size(), unfocused.size());
  // The pixel one in from the left edge at mid height, and the pixel one down from the top at mid
  // width, both lie on the frame.
  QVERIFY(focused.pixel(1, focused.height() / 2) != unfocused.pixel(1, focused.height() / 2));
  QVERIFY(focused.pixel(focused.width() / 2, 1) != unfocused.pixel(focused.width() / 2, 1));
  // Moving 4 pixels in from each side leaves out the frame, so everything inside must be identical
  // with and without focus.
  QCOMPARE(focused.copy(chart->rect().adjusted(4, 4, -4, -4)),
           unfocused.copy(chart->rect().adjusted(4, 4, -4, -4)));
}

// Each row gives the menu action's object name, the name chosen in the dialog and the file
// expected on disk. A chosen name without a suffix gets the format's suffix added.
void ChartExportTest::contextMenuSavesPngAndSvgOfTheChartSize_data() {
  QTest::addColumn<QString>("action");
  QTest::addColumn<QString>("chosen");
  QTest::addColumn<QString>("written");
  QTest::newRow("PNG") << "savepng"
                       << "chart.png"
                       << "chart.png";
  QTest::newRow("PNG without suffix gets one") << "savepng"
                                               << "chart"
                                               << "chart.png";
  QTest::newRow("SVG") << "savesvg"
                       << "chart.svg"
                       << "chart.svg";
  QTest::newRow("SVG without suffix gets one") << "savesvg"
                                               << "chart"
                                               << "chart.svg";
}

void ChartExportTest::contextMenuSavesPngAndSvgOfTheChartSize() {
  QFETCH(QString, action);
  QFETCH(QString, chosen);
  QFETCH(QString, written);
  ShowChart();
  // The window is resized away from ShowChart's size, to show that the saved picture's size
  // follows the chart rather than a fixed size.
  graph_->resize(640, 420);
  // The short wait lets the resize be processed before the chart's size is read.
  QTest::qWait(20);
  const QSize chart_size = graph_->graph()->size();
  // With ActionsContextMenu the widget's own action list is its menu, so finding the action in
  // that list means the action is in the menu.
  QCOMPARE(graph_->graph()->contextMenuPolicy(), Qt::ActionsContextMenu);
  auto* command = graph_->graph()->findChild<QAction*>(action);
  QVERIFY(command != nullptr);
  QVERIFY(graph_->graph()->actions().contains(command));

  ChooseSavePath(out_->filePath(chosen));
  // Triggering the action runs the same save as choosing it from the menu.
  command->trigger();

  // The file is opened under the expected name. A save written only under the bare chosen name
  // would fail here.
  QFile file(out_->filePath(written));
  QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(written));
  const QByteArray bytes = file.readAll();
  QVERIFY(!bytes.isEmpty());
  if (action == QLatin1String("savepng")) {
    QCOMPARE(asked_, QStringList{QStringLiteral("Save graph as PNG")});
    QCOMPARE(QImage::fromData(bytes, "PNG").size(), chart_size);
  } else {
    QCOMPARE(asked_, QStringList{QStringLiteral("Save graph as SVG")});
    QSvgRenderer svg(bytes);
    QVERIFY(svg.isValid());
    // The SVG's size and its view box both equal the chart widget's size, with the view box
    // starting at (0, 0).
    QCOMPARE(svg.defaultSize(), chart_size);
    QCOMPARE(svg.viewBox(), QRect(QPoint(0, 0), chart_size));
  }
  // The saved picture is the chart alone, without the readout's ring.
  QCOMPARE(graph_->graph()->RenderImage().size(), chart_size);
}

void ChartExportTest::cancelledSaveWritesNothing() {
  ShowChart();
  // An empty path from the chooser means the save was cancelled.
  ChooseSavePath(QString());
  graph_->savePngClick();
  graph_->saveSvgClick();
  // Both saves still asked for a path, and the output folder stays empty.
  QCOMPARE(asked_.size(), 2);
  QCOMPARE(QDir(out_->path()).entryList(QDir::Files), QStringList());
}

void ChartExportTest::unwritableSaveSaysSo() {
  ShowChart();
  // This folder does not exist inside the temporary directory, so the write cannot succeed.
  const QString path = out_->filePath(QStringLiteral("no-such-folder/chart.png"));
  ChooseSavePath(path);
  // Expects one message box; the driver records its text.
  driver_->ExpectMessage();
  graph_->savePngClick();
  // The message quotes the full path that was chosen.
  QCOMPARE(driver_->messages(), QStringList{"Quorvex could not save '" + path + "'"});
}

// Each row sets the mask's prefix, digit pattern and suffix for the session. The CSV uses ";" as
// the separator, decimal commas and CRLF line ends, and the values carry neither the prefix nor
// the suffix.
void ChartExportTest::csvOfAThreePointRun_data() {
  QTest::addColumn<QString>("prefix");
  QTest::addColumn<QString>("mask");
  QTest::addColumn<QString>("suffix");
  QTest::addColumn<QString>("expression");
  QTest::addColumn<QByteArray>("csv");
  QTest::newRow("default mask: the prefix is left out")
      << "= "
      << ""
      << ""
      << "x^2/2" << QByteArray("x;f(x)\r\n1;0,5\r\n2;2\r\n3;4,5\r\n");
  // The "0.00" pattern keeps two decimals, as the table shows them; for example, 2/4 is written as
  // 0,50.
  QTest::newRow("digit pattern: the values as the table shows them")
      << "y = "
      << "0.00"
      << " m"
      << "x/4" << QByteArray("x;f(x)\r\n1;0,25\r\n2;0,50\r\n3;0,75\r\n");
  // For x = 1, 2 and 3, 0-x*1.5 gives -1,5, -3 and -4,5.
  QTest::newRow("negative values and a bare mask")
      << ""
      << ""
      << ""
      << "0-x*1.5" << QByteArray("x;f(x)\r\n1;-1,5\r\n2;-3\r\n3;-4,5\r\n");
}

void ChartExportTest::csvOfAThreePointRun() {
  QFETCH(QString, prefix);
  QFETCH(QString, mask);
  QFETCH(QString, suffix);
  QFETCH(QString, expression);
  QFETCH(QByteArray, csv);
  // The mask applies to this session only, like the stop value set in RunThreePoints.
  calculator_->UseForThisSession(
      MaskSettings{prefix.toStdString(), mask.toStdString(), suffix.toStdString()});
  RunThreePoints(expression);
  // The run must have produced its three rows before the window is filled from them.
  QCOMPARE(calculator_->table().table.size(), size_t{3});
  table_window_->Fill();
  QCOMPARE(table_window_->Csv(), csv);

  // The copy puts the same text on the clipboard.
  table_window_->copyTableButton()->click();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // The clipboard holds the CSV twice, as text/csv and as plain text, and both must match it byte
  // for byte.
  QCOMPARE(data->data(QStringLiteral("text/csv")), csv);
  QCOMPARE(data->text().toUtf8(), csv);

  // The saved file holds it byte for byte.
  ChooseSavePath(out_->filePath(QStringLiteral("run")));
  table_window_->saveCsvButton()->click();
  // The save asked for a path exactly once, with the CSV caption.
  QCOMPARE(asked_, QStringList{QStringLiteral("Save table as CSV")});
  QFile file(out_->filePath(QStringLiteral("run.csv")));
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), csv);
}

// Calls TableCsv directly on rows in the table's text form "x: X <=> f(x): VALUE", with the mask's
// prefix "= " and the row's suffix.
void ChartExportTest::csvRows_data() {
  QTest::addColumn<QStringList>("rows");
  QTest::addColumn<QString>("suffix");
  QTest::addColumn<QByteArray>("csv");
  QTest::newRow("no rows: the header alone") << QStringList() << "" << QByteArray("x;f(x)\r\n");
  QTest::newRow("exponent form stays a number")
      << QStringList{"x: 1E-5 <=> f(x): = 3,9E33"} << "" << QByteArray("x;f(x)\r\n1E-5;3,9E33\r\n");
  QTest::newRow("a suffix that is not there keeps the value whole")
      << QStringList{"x: 1 <=> f(x): = 2"} << " m" << QByteArray("x;f(x)\r\n1;= 2\r\n");
  QTest::newRow("a mask text with ; and a quote is quoted")
      << QStringList{"x: 1 <=> f(x): = 2;\"a\" m"} << " m"
      << QByteArray("x;f(x)\r\n1;\"2;\"\"a\"\"\"\r\n");
  // A row that does not have the x/f(x) form is written as it is, without a separator.
  QTest::newRow("a row of another form keeps its text")
      << QStringList{"something else"} << "" << QByteArray("x;f(x)\r\nsomething else\r\n");
  QTest::newRow("Windows-1252 text becomes UTF-8")
      << QStringList{QString::fromUtf8("x: 1 <=> f(x): = 2 \xC3\xA9")} << ""
      << QByteArray("x;f(x)\r\n1;2 \xC3\xA9\r\n");
}

void ChartExportTest::csvRows() {
  QFETCH(QStringList, rows);
  QFETCH(QString, suffix);
  QFETCH(QByteArray, csv);
  std::vector<std::string> table;
  // Each character becomes one byte through Latin-1, which is the 8-bit form TableCsv is given.
  for (const QString& row : rows) table.push_back(row.toLatin1().toStdString());
  const MaskSettings mask{"= ", "", suffix.toLatin1().toStdString()};
  QCOMPARE(QByteArray::fromStdString(quorvex::TableCsv(table, mask)), csv);
}

QTEST_MAIN(ChartExportTest)
#include "chart_export_test.moc"
