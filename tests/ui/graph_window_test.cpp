// A graph run from the main window through the reminder, the gauge, the graph window and the
// table and statistics window, and back.
#include "ui/graph/graph_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <vector>

#include "app/calculator.h"
#include "common/messages.h"
#include "support/main_window_harness.h"
#include "ui/graph/chart_view.h"
#include "ui/main_window/main_window.h"
#include "ui/seams/qt_graph_host.h"
#include "ui/secondary/reminder_dialog.h"

using quorvex::Calculator;
using quorvex::MainWindow;
using quorvex::MainWindowOptions;
using quorvex::testing_support::MainWindowHarness;
using quorvex::testing_support::ModalDriver;

namespace {

// Reads out the given ticks in turn and then stays at the last one.
class FakeClock : public quorvex::Clock {
 public:
  // The list must hold at least one tick, because every call reads an element of it; the vector is
  // moved in, so the caller's copy is left empty.
  explicit FakeClock(std::vector<uint32_t> ticks) : ticks_(std::move(ticks)) {}
  // Each call returns the tick at the call count, capped at the last index: with {0, 0, 11000,
  // 11000, 20000} the fifth call and every later one return 20000. next_ keeps counting past the
  // end, but the cap keeps the read inside the vector.
  uint32_t TickCount() override {
    const uint32_t tick = ticks_[std::min(next_, ticks_.size() - 1)];
    ++next_;
    return tick;
  }

 private:
  // The tick sequence that TickCount reads in order.
  std::vector<uint32_t> ticks_;
  // How many times TickCount has been called so far.
  size_t next_ = 0;
};

// Clicks after the driver's action has returned, so a nested modal window gets its own turn.
void ClickLater(QWidget* window, const char* button) {
  // Looks the button up by object name among the window's descendants. When it is absent the
  // window is closed instead, so a run blocked on that modal window can still go on.
  QPushButton* target = window->findChild<QPushButton*>(QString::fromLatin1(button));
  if (target == nullptr) {
    QTimer::singleShot(0, window, &QWidget::close);
    return;
  }
  // A zero-delay single shot fires on a later pass of the event loop, which is the modal window's
  // own loop once the driver's handler has returned. Tying the timer to the button drops the click
  // if the button is destroyed first.
  QTimer::singleShot(0, target, &QPushButton::click);
}

}  // namespace

// Each slot is one Qt Test case run against a fresh main window. The harness base supplies
// window_, calculator_ and driver_ and is inherited privately.
class GraphWindowTest : public QObject, MainWindowHarness {
  Q_OBJECT

 private Q_SLOTS:
  // Runs before every test slot.
  void init();
  // Runs after every test slot, including one that has already failed.
  void cleanup();

  void completedRunOpensTheGraphWindowModally();
  void tableButtonFollowsTscheck_data();
  void tableButtonFollowsTscheck();
  void copyPutsSvgAndPngOfTheChartSize();
  void reminder_data();
  void reminder();
  void settingsErrorsCalculateNothing_data();
  void settingsErrorsCalculateNothing();
  void zoomIsUndoneByTheNextRun();
  void windowTickCountsRealMilliseconds();
  void tableWindowListsAreViewsOverTheRows();

 private:
  // A solve of a graph expression blocks in modal windows, so every expectation for those windows
  // must be registered with driver_ before this is called.
  void Solve(const QString& expression) {
    // The driver must see that the last modal window has gone before the next one opens.
    QTest::qWait(60);
    // Empties the expression list, so the solve works on the one item inserted next.
    window_->clearClick();
    QTest::keyClicks(window_->input()->lineEdit(), expression);
    window_->insertClick();
    window_->solveClick();
  }
  // Closes the graph window when it shows up, after running check on it.
  void ExpectGraphWindow(std::function<void(quorvex::GraphWindow*)> check = {}, bool close = true) {
    // Every modal window handled here is recorded in shown_, including a window that is not a
    // GraphWindow. check runs only on a GraphWindow. A window of any other kind is always closed,
    // so an unexpected window cannot hold up the run. With close false, check must arrange the
    // close itself.
    driver_->Expect([this, check, close](QWidget* modal) {
      shown_.append(modal->objectName());
      auto* graph = qobject_cast<quorvex::GraphWindow*>(modal);
      if (graph != nullptr && check) check(graph);
      if (close || graph == nullptr) ClickLater(modal, "close");
    });
  }

  // Object names of the windows that ExpectGraphWindow handled, in the order they appeared. init
  // clears it, so tests compare it to count graph windows.
  QStringList shown_;
};

// Each case gets its own main window, shown and activated before any input is typed.
void GraphWindowTest::init() {
  StartMainWindow();
  window_->show();
  window_->FormActivate();
  shown_.clear();
}

// The driver's results are read first and compared only after StopMainWindow. A failing QCOMPARE
// returns from the slot, so this order still stops the window when the comparison fails.
void GraphWindowTest::cleanup() {
  const QStringList unexpected = driver_->unexpected();
  const int pending = driver_->pending();
  StopMainWindow();
  QCOMPARE(unexpected, QStringList());
  QCOMPARE(pending, 0);
}

// The handler copies what is visible while the graph window is open into locals. The comparisons
// run after Solve returns, once the modal loop has ended.
void GraphWindowTest::completedRunOpensTheGraphWindowModally() {
  bool modal = false;
  QSize size;
  QPoint centre_offset;
  QString formula;
  QString answer_while_open;
  bool gauge_while_open = false;
  QString caption;
  ExpectGraphWindow([&](quorvex::GraphWindow* graph) {
    // True only when the window is modal and is also the application's active modal widget.
    modal = graph->isModal() && QApplication::activeModalWidget() == graph;
    size = graph->size();
    // The difference between the two frame centres, allowed up to 2 pixels on each axis further
    // down.
    centre_offset = graph->frameGeometry().center() - window_->frameGeometry().center();
    formula = graph->formula()->text();
    answer_while_open = window_->answer()->text();
    gauge_while_open = window_->bar()->isVisible();
    caption = graph->windowTitle();
  });
  Solve(QStringLiteral("sin[x]"));

  QCOMPARE(shown_, QStringList{QStringLiteral("TForm6")});
  QVERIFY(modal);
  QCOMPARE(caption, QStringLiteral("Graph"));
  QCOMPARE(size, QSize(508, 350));
  QVERIFY2(std::abs(centre_offset.x()) <= 2 && std::abs(centre_offset.y()) <= 2,
           qPrintable(QStringLiteral("%1,%2").arg(centre_offset.x()).arg(centre_offset.y())));
  // The default run covers x from 1 to 10, one calculation per integer, which gives the 10 points
  // checked below.
  QCOMPARE(formula, QStringLiteral("f(x) = sin[x] , xE[1;10]"));
  QVERIFY2(answer_while_open.startsWith(QStringLiteral("10 calculation(s) done in ")),
           qPrintable(answer_while_open));
  // The answer text stays as it was while the graph window was open.
  QCOMPARE(window_->answer()->text(), answer_while_open);
  QCOMPARE(calculator_->chart().line().PointCount(), size_t{10});

  // The gauge went to its end and stays until the one-second timer hides it.
  QVERIFY(gauge_while_open);
  QVERIFY(window_->bar()->isVisible());
  QCOMPARE(window_->bar()->maximum(), 10);
  QCOMPARE(window_->bar()->value(), 10);
  // The timer's slot is called directly instead of waiting a real second.
  window_->timerTimer();
  QVERIFY(!window_->bar()->isVisible());
}

// One row per value of tscheck.
void GraphWindowTest::tableButtonFollowsTscheck_data() {
  QTest::addColumn<bool>("tscheck");
  QTest::newRow("tscheck on: enabled, opens the run's rows") << true;
  QTest::newRow("tscheck off: disabled") << false;
}

void GraphWindowTest::tableButtonFollowsTscheck() {
  QFETCH(bool, tscheck);
  // Works on a copy of the general settings and applies it for this session only.
  quorvex::GeneralSettings session_general = calculator_->general();
  session_general.tscheck = tscheck;
  calculator_->UseForThisSession(session_general);
  bool enabled = false;
  QMap<QString, QString> boxes;
  int rows = 0;
  QStringList pages;
  QString table_caption;
  // When tscheck is on, the nested handlers close both the table window and the graph window, so
  // ExpectGraphWindow is told not to close it.
  ExpectGraphWindow(
      [&](quorvex::GraphWindow* graph) {
        enabled = graph->table()->isEnabled();
        // A disabled button opens nothing; ExpectGraphWindow closes the graph window.
        if (!enabled) return;
        // Registered before the table button is clicked, so the driver already holds a handler
        // when the table window opens as the next modal window.
        driver_->Expect([&](QWidget* table) {
          table_caption = table->objectName() + QLatin1Char('/') + table->windowTitle();
          auto* tabs = table->findChild<QTabWidget*>(QStringLiteral("pages"));
          for (int i = 0; tabs != nullptr && i < tabs->count(); ++i) pages.append(tabs->tabText(i));
          for (const char* name : {"table", "top", "max", "bottom", "min", "zero"}) {
            const auto* list = table->findChild<QAbstractItemView*>(QString::fromLatin1(name));
            QStringList lines;
            for (int row = 0; list != nullptr && row < list->model()->rowCount(); ++row) {
              lines.append(list->model()->index(row, 0).data().toString());
            }
            boxes[QString::fromLatin1(name)] = list != nullptr ? lines.join('\n') : "<none>";
          }
          for (const char* name : {"count", "maxvalue", "minvalue", "sum", "area", "tcount",
                                   "maxcount", "bcount", "mincount", "zcount"}) {
            const auto* box = table->findChild<QLineEdit*>(QString::fromLatin1(name));
            boxes[QString::fromLatin1(name)] = box != nullptr ? box->text() : "<none>";
          }
          // Ten joined rows hold nine newlines, so the count plus one gives 10.
          rows = static_cast<int>(boxes["table"].count(QLatin1Char('\n')) + 1);
          ClickLater(table, "close");
          // Back from the table window, the graph window is the modal window again.
          driver_->Expect([](QWidget* again) { ClickLater(again, "close"); });
        });
        // The click is queued rather than made here, so the table window opens inside the graph
        // window's loop after this handler has returned.
        ClickLater(graph, "table");
      },
      !tscheck);
  Solve(QStringLiteral("sin[x]"));

  QCOMPARE(enabled, tscheck);
  if (!tscheck) return;
  QCOMPARE(table_caption, QStringLiteral("TForm13/Table and stats"));
  QCOMPARE(pages, (QStringList{"Table", "Table stats", "Top points", "Max points", "Bottom points",
                               "Min points", "Zero points"}));
  QCOMPARE(rows, 10);
  // Numbers come out with a decimal comma: sin 1 = 0,841470984807897.
  QVERIFY(boxes["table"].startsWith(QStringLiteral("x: 1 <=> f(x): = 0,841470984807897\n")));
  QCOMPARE(boxes["count"], QStringLiteral("10"));
  QCOMPARE(boxes["maxvalue"], QStringLiteral("0,989358246623382"));
  // Over x = 1..10 the top points are x = 2 (0,909 against 0,841 and 0,141) and x = 8 (0,989
  // against 0,657 and 0,412).
  QCOMPARE(boxes["top"], QStringLiteral("x: 2 <=> f(x): = 0,909297426825682\n"
                                        "x: 8 <=> f(x): = 0,989358246623382"));
  QCOMPARE(boxes["tcount"], QStringLiteral("2"));
  // sin changes sign between x = 3 and 4, between 6 and 7, and between 9 and 10, which gives three
  // zero points.
  QCOMPARE(boxes["zcount"], QStringLiteral("3"));
  // The box must show the same text that the calculator computed for the run's table.
  QCOMPARE(boxes["sum"], QString::fromStdString(calculator_->table().sum));
}

// Each copy stores the chart's widget size next to the sizes of the PNG and of the image placed on
// the clipboard, and the SVG bytes.
void GraphWindowTest::copyPutsSvgAndPngOfTheChartSize() {
  struct Copy {
    QSize chart;
    QSize png;
    QSize image;
    QByteArray svg;
  };
  std::vector<Copy> copies;
  // Clicks the copy button, then reads all three formats back from the clipboard. A format that is
  // missing gives an empty size or empty bytes, and these then fail the comparisons below.
  auto copy = [&](quorvex::GraphWindow* graph) {
    graph->copy()->click();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    copies.push_back({graph->graph()->size(),
                      QImage::fromData(data->data(QStringLiteral("image/png")), "PNG").size(),
                      data->hasImage() ? qvariant_cast<QImage>(data->imageData()).size() : QSize(),
                      data->data(QStringLiteral("image/svg+xml"))});
  };
  ExpectGraphWindow([&](quorvex::GraphWindow* graph) {
    copy(graph);
    // The 50 ms wait lets the layout resize the chart before the second copy.
    graph->showMaximized();
    QTest::qWait(50);
    copy(graph);
  });
  Solve(QStringLiteral("sin[x]"));

  QCOMPARE(copies.size(), size_t{2});
  for (const Copy& c : copies) {
    QCOMPARE(c.png, c.chart);
    QCOMPARE(c.image, c.chart);
    QVERIFY(c.svg.contains("<svg"));
    // The vector picture's coordinate space must match the chart's size in pixels.
    const QByteArray view_box = QStringLiteral("viewBox=\"0 0 %1 %2\"")
                                    .arg(c.chart.width())
                                    .arg(c.chart.height())
                                    .toLatin1();
    QVERIFY2(c.svg.contains(view_box), c.svg.left(600).constData());
    // Tick labels are text in the vector picture, with the decimal comma.
    const QRegularExpression fraction(QStringLiteral(">-?0,[0-9]+</text>"));
    QVERIFY(fraction.match(QString::fromUtf8(c.svg)).hasMatch());
  }
  QVERIFY2(copies[1].chart.width() > copies[0].chart.width(),
           "maximising the window enlarges the copied picture");
}

// Each row names the button pressed on the reminder, the expected answer text and the expected
// number of chart points.
void GraphWindowTest::reminder_data() {
  QTest::addColumn<QString>("button");  // "continue2", "stop" or "" for the title bar
  QTest::addColumn<QString>("answer");
  QTest::addColumn<int>("points");

  // The reminder waits 9000 ms, which the reported time leaves out.
  const QString finished =
      QStringLiteral("10 calculation(s) done in 11000 ms (1100 ms per calculation)");
  // The run starts at tick 0 and ends at 20000; leaving out the 9000 ms wait gives 11000 ms, and
  // 11000 / 10 calculations = 1100 ms each.
  QTest::newRow("Continue lets the run finish") << "continue2" << finished << 10;
  QTest::newRow("closing by the title bar counts as Continue") << "" << finished << 10;
  // Stop cancels the run, so no point is computed and no graph window opens.
  QTest::newRow("Stop ends the run before the first x")
      << "stop" << QString::fromStdString(quorvex::MessageText(quorvex::MessageKind::kCanceled))
      << 0;
}

void GraphWindowTest::reminder() {
  QFETCH(QString, button);
  QFETCH(QString, answer);
  QFETCH(int, points);
  // Start, reminder start, first check (11 s later: reminder), pause start; after the
  // reminder the new reminder start and the pause end are 9 s later.
  FakeClock clock({0, 0, 11000, 11000, 20000});
  // The clock is a local of this slot, which lasts past Solve, so it is alive for the whole run.
  calculator_->SetClock(&clock);

  QString reminder_name;
  QString reminder_text;
  bool gauge_kept = false;
  QString active_name;
  bool reminder_active = false;
  // This handler serves the reminder, the first modal window of the run. The graph window's
  // handler is registered after it, matching the order in which the windows appear.
  driver_->Expect([&](QWidget* modal) {
    reminder_name = modal->objectName() + QLatin1Char('/') + modal->windowTitle();
    if (auto* text = modal->findChild<QLabel*>(QStringLiteral("text"))) {
      reminder_text = text->text();
    }
    // The one-second timer leaves the gauge alone while the reminder is up.
    modal->activateWindow();
    // Activation reaches the application asynchronously.
    reminder_active =
        QTest::qWaitFor([modal] { return QApplication::activeWindow() == modal; }, 2000);
    active_name =
        QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : "none";
    window_->timerTimer();
    gauge_kept = window_->bar()->isVisible();
    // An empty button name closes the reminder the way its title bar would.
    if (button.isEmpty()) {
      QTimer::singleShot(0, modal, &QWidget::close);
    } else {
      ClickLater(modal, button.toLatin1().constData());
    }
  });
  // A stopped run opens no graph window, and a handler registered anyway would stay pending and
  // fail cleanup.
  if (points > 0) ExpectGraphWindow();
  Solve(QStringLiteral("sin[x]"));

  QCOMPARE(reminder_name, QStringLiteral("TForm11/Quorvex"));
  QCOMPARE(reminder_text,
           QStringLiteral("The requested operation may take a very long time to complete. Do you "
                          "want to let the calculation continue, or stop the operation now?"));
  QVERIFY2(reminder_active, qPrintable(active_name));
  QVERIFY(gauge_kept);
  QCOMPARE(window_->answer()->text(), answer);
  QCOMPARE(calculator_->chart().line().PointCount(), static_cast<size_t>(points));
  // shown_ holds the graph window only when the run went on to finish.
  QCOMPARE(shown_.size(), points > 0 ? 1 : 0);
}

// Each row picks a settings change by number and gives the message the failing run must show.
void GraphWindowTest::settingsErrorsCalculateNothing_data() {
  QTest::addColumn<int>("setting");
  QTest::addColumn<QString>("answer");
  QTest::newRow("a fixed x limit of one and a half")
      << 0 << QString::fromStdString(quorvex::MessageText(quorvex::MessageKind::kGraphScales));
  QTest::newRow("a fixed y minimum above its maximum")
      << 1 << QString::fromStdString(quorvex::MessageText(quorvex::MessageKind::kGraphScales));
  QTest::newRow("3D with a percent of 0")
      << 2 << QString::fromStdString(quorvex::MessageText(quorvex::MessageKind::kGraphVisuals));
}

// The first run, x*2 over x = 1..10, leaves 10 points with a largest y of 2 * 10 = 20. A second
// run of x*3 would have reached 30, so MaxY still being 20 shows that nothing was recalculated.
void GraphWindowTest::settingsErrorsCalculateNothing() {
  QFETCH(int, setting);
  QFETCH(QString, answer);
  // A first run leaves points behind; the failing run must not touch them.
  ExpectGraphWindow();
  Solve(QStringLiteral("x*2"));
  QCOMPARE(calculator_->chart().line().PointCount(), size_t{10});

  quorvex::GraphSettings graph = calculator_->graph();
  graph.stop = "20";
  if (setting == 0) {
    graph.xautocheck = false;
    graph.xmax = "10";
    // A fixed x range given with a decimal comma, here 1,5 to 10.
    graph.xmin = "1,5";
  } else if (setting == 1) {
    graph.yautocheck = false;
    // The fixed y maximum, -40, lies below the fixed minimum, -30.
    graph.ymax = "-40";
    graph.ymin = "-30";
  } else {
    graph.dcheck = true;
    graph.percent = "0";
  }
  calculator_->UseForThisSession(graph);
  Solve(QStringLiteral("x*3"));
  QCOMPARE(window_->answer()->text(), answer);
  QCOMPARE(calculator_->chart().line().PointCount(), size_t{10});
  QCOMPARE(calculator_->chart().line().MaxY(), 20.0);
  // Only the first run's graph window appeared; the failing run opened none.
  QCOMPARE(shown_, QStringList{QStringLiteral("TForm6")});
}

void GraphWindowTest::zoomIsUndoneByTheNextRun() {
  // Dragging with the left button from (120, 60) to (260, 180) zooms the chart. The animation time
  // is set to 0 before the drag, so the zoom takes effect before the window closes.
  ExpectGraphWindow([](quorvex::GraphWindow* graph) {
    quorvex::ChartView* view = graph->graph();
    view->setZoomAnimationMs(0);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(120, 60));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(260, 180));
  });
  Solve(QStringLiteral("sin[x]"));
  QVERIFY(calculator_->chart().zoom().has_value());

  // Starts with a value, so a check that never ran would leave it set and fail the test. Only a
  // check that read an empty zoom during the second run passes.
  std::optional<quorvex::ZoomRect> zoom_in_second_run{quorvex::ZoomRect{}};
  ExpectGraphWindow(
      [&](quorvex::GraphWindow*) { zoom_in_second_run = calculator_->chart().zoom(); });
  Solve(QStringLiteral("cos[x]"));
  QVERIFY(!zoom_in_second_run.has_value());
}

// Measures the clock against a real 150 ms sleep.
void GraphWindowTest::windowTickCountsRealMilliseconds() {
  quorvex::QtClock clock;
  const uint32_t before = clock.TickCount();
  QTest::qSleep(150);
  const uint32_t after = clock.TickCount();
  const uint32_t passed = after - before;  // 32-bit arithmetic, as the run takes it
  // A clock going backwards would wrap the unsigned difference to a huge number, which the 60000
  // bound rejects.
  QVERIFY2(passed >= 150 && passed < 60000, qPrintable(QString::number(passed)));
}

// A long run's table window shows every row through a model, each row read as a run makes it.
void GraphWindowTest::tableWindowListsAreViewsOverTheRows() {
  // A stop of 100000 for this session makes the run 100000 rows long.
  quorvex::GraphSettings session_graph = calculator_->graph();
  session_graph.stop = "100000";
  calculator_->UseForThisSession(session_graph);
  int rows = 0;
  QString last;
  QString first_zero;
  // The nested handlers close the table window and then the graph window, so ExpectGraphWindow
  // must not close it.
  ExpectGraphWindow(
      [&](quorvex::GraphWindow* graph) {
        driver_->Expect([&](QWidget* table) {
          const auto* list = table->findChild<QAbstractItemView*>(QStringLiteral("table"));
          // The row count comes straight from the view's model.
          rows = list->model()->rowCount();
          last = list->model()->index(rows - 1, 0).data().toString();
          const auto* zero = table->findChild<QAbstractItemView*>(QStringLiteral("zero"));
          first_zero = zero->model()->index(0, 0).data().toString();
          ClickLater(table, "close");
          driver_->Expect([](QWidget* again) { ClickLater(again, "close"); });
        });
        ClickLater(graph, "table");
      },
      false);
  // At x = 100000 the function gives 100000 - 50000,5 = 49999,5. It is -0,5 at 50000 and 0,5 at
  // 50001, so the only zero lies between those two x values.
  Solve(QStringLiteral("x-50000,5"));
  QCOMPARE(rows, 100000);
  QCOMPARE(last, QStringLiteral("x: 100000 <=> f(x): = 49999,5"));
  QCOMPARE(first_zero, QStringLiteral("x: 50000<x<50001 <=> f(x): = 0"));
}

QTEST_MAIN(GraphWindowTest)
#include "graph_window_test.moc"
