// The window's side of a running graph: between the run's chunks the window handles its
// timers and paints (the desktop's ping is held in tests/real/graph_alive_test.sh), at most
// fifty times a second.

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "ui/seams/qt_graph_host.h"

using quorvex::QtGraphHost;

namespace {

class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

}  // namespace

class GraphHostTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void keepAliveHandlesTimersAndPaint();
};

void GraphHostTest::keepAliveHandlesTimersAndPaint() {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* input = new QLineEdit(&window);
  auto* bar = new QProgressBar(&window);
  layout->addWidget(input);
  layout->addWidget(bar);
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  input->setFocus();
  QtGraphHost host(bar, &window);
  QTest::qWait(50);  // past the first show's paints
  PaintCounter counter;
  input->installEventFilter(&counter);

  // What the desktop and the window's timers send while the run calculates.
  bool timer_fired = false;
  QTimer::singleShot(0, &window, [&] { timer_fired = true; });
  input->update();
  host.KeepAlive();
  QElapsedTimer since;
  since.start();
  QVERIFY(timer_fired);
  QVERIFY(counter.paints > 0);

  // A second call at once leaves the events to the next one: the run is not slowed.
  bool second_fired = false;
  QTimer::singleShot(0, &window, [&] { second_fired = true; });
  host.KeepAlive();
  if (since.elapsed() < 15) QVERIFY(!second_fired);
}

QTEST_MAIN(GraphHostTest)
#include "graph_host_test.moc"
