// Every window's controls carry accessible names, the tab order follows the layout, and the
// icons stay sharp at 200 % scaling.
#include <QAbstractButton>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <memory>

#include "app/calculator.h"
#include "support/main_window_harness.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/accessible_names.h"
#include "ui/widgets/icons.h"

using quorvex::Calculator;
using quorvex::MainWindow;
using quorvex::MainWindowOptions;
using quorvex::testing_support::MainWindowHarness;
using quorvex::testing_support::ModalDriver;

namespace {

// Builds a label for failure lists as window name, slash, control name, a space, then class name,
// such as "TForm1/solve QPushButton", so a reported control can be found in its form.
QString Describe(const QWidget* widget) {
  return widget->window()->objectName() + QLatin1Char('/') + widget->objectName() +
         QLatin1Char(' ') + QString::fromLatin1(widget->metaObject()->className());
}

// The windows the program creates at start-up carry their names; a combo box's drop-down list
// is a window of Qt's own.
QList<QWidget*> OurWindows() {
  // Only windows with a non-empty objectName are kept, so an unnamed window's controls escape
  // every check here and lower the count tested against 12.
  QList<QWidget*> windows;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->objectName().isEmpty()) windows.append(window);
  }
  return windows;
}

// Each window's controls that are its own.
QList<QWidget*> Controls(QWidget* window) {
  QList<QWidget*> controls;
  // findChildren is recursive and also returns widgets of nested windows, such as dialogs parented
  // here; the window() check keeps a control only under its own top-level, so no control is
  // counted twice.
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (widget->window() == window && quorvex::IsNamedControl(widget)) controls.append(widget);
  }
  return controls;
}

}  // namespace

// Each test runs against a fresh main window from the harness: StartMainWindow in init,
// StopMainWindow in cleanup.
class AccessibilityTest : public QObject, MainWindowHarness {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void cleanup();

  void everyControlHasAnAccessibleName();
  void namesComeFromWhatTheUserReads_data();
  void namesComeFromWhatTheUserReads();
  void tabOrderFollowsTheLayout_data();
  void tabOrderFollowsTheLayout();
  void iconsAreSharpAtDoubleScale();

 private:
  // Returns the first top-level widget whose objectName matches, or null; every caller checks the
  // result with QVERIFY before using it.
  QWidget* Window(const QString& name) const {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() == name) return window;
    }
    return nullptr;
  }
};

void AccessibilityTest::init() { StartMainWindow(); }

// The list is read before StopMainWindow but compared after it, because a failing QCOMPARE returns
// at once and would otherwise skip the teardown.
void AccessibilityTest::cleanup() {
  const QStringList unexpected = driver_->unexpected();
  StopMainWindow();
  QCOMPARE(unexpected, QStringList());
}

void AccessibilityTest::everyControlHasAnAccessibleName() {
  QStringList unnamed;
  QStringList windows;
  for (QWidget* window : OurWindows()) {
    windows.append(window->objectName());
    for (const QWidget* control : Controls(window)) {
      if (control->accessibleName().isEmpty()) unnamed.append(Describe(control));
    }
  }
  // At least 12 named windows must exist, so the name check cannot pass over an almost empty set;
  // on failure the message lists the names that were found.
  QVERIFY2(windows.size() >= 12, qPrintable(windows.join(QLatin1Char(' '))));
  QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

// Each row gives a window objectName, a control objectName inside it, and the exact accessible
// name expected.
void AccessibilityTest::namesComeFromWhatTheUserReads_data() {
  QTest::addColumn<QString>("window");
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("name");
  QTest::newRow("a button's caption") << "TForm1"
                                      << "solve"
                                      << "Solve";
  QTest::newRow("the chart") << "TForm6"
                             << "graph"
                             << "Graph";
  QTest::newRow("a box named by the label beside it") << "TForm13"
                                                      << "count"
                                                      << "Table points";
  QTest::newRow("a box named by its form label") << "TForm13"
                                                 << "maxvalue"
                                                 << "Max point value";
  QTest::newRow("a list named by its group") << "TForm13"
                                             << "top"
                                             << "Top points";
  QTest::newRow("a colour swatch named by its label") << "TForm7"
                                                      << "grcolor"
                                                      << "Grid color";
  QTest::newRow("a flat picture button named by its hint") << "TForm1"
                                                           << "itemup"
                                                           << "Move selected item up";
  QTest::newRow("a wizard box named by its prompt")
      << "TForm16"
      << "assignment"
      << "Please insert an expression for the new variable";
}

void AccessibilityTest::namesComeFromWhatTheUserReads() {
  QFETCH(QString, window);
  QFETCH(QString, control);
  QFETCH(QString, name);
  QWidget* top = Window(window);
  QVERIFY(top != nullptr);
  auto* widget = top->findChild<QWidget*>(control);
  QVERIFY(widget != nullptr);
  QCOMPARE(widget->accessibleName(), name);
}

// Each row lists, in Tab order, the objectNames of the window's own focusable controls;
// qt_tabwidget_tabbar is the tab bar that QTabWidget creates for itself.
void AccessibilityTest::tabOrderFollowsTheLayout_data() {
  QTest::addColumn<QString>("window");
  QTest::addColumn<QStringList>("order");
  QTest::newRow("main window: input, list and its buttons, the answer box, then its buttons")
      << "TForm1" << QStringList{"input",    "insert",     "evaluate",  "itemup",     "itemdown",
                                 "edititem", "deleteitem", "insertlog", "simplemode", "answer",
                                 "solve",    "clear",      "solution"};
  QTest::newRow("table window: pages, then the buttons left to right")
      << "TForm13"
      << QStringList{"qt_tabwidget_tabbar",
                     "table",
                     "count",
                     "maxvalue",
                     "minvalue",
                     "sum",
                     "area",
                     "top",
                     "tcount",
                     "max",
                     "maxcount",
                     "bottom",
                     "bcount",
                     "min",
                     "mincount",
                     "zero",
                     "zcount",
                     "copytable",
                     "savecsv",
                     "close"};
  QTest::newRow("graph window") << "TForm6" << QStringList{"graph", "table", "copy", "close"};
}

void AccessibilityTest::tabOrderFollowsTheLayout() {
  QFETCH(QString, window);
  QFETCH(QStringList, order);
  QWidget* top = Window(window);
  QVERIFY(top != nullptr);
  QStringList chain;
  const QList<QWidget*> controls = Controls(top);
  // The focus chain is circular: it starts at the widget after the window and stops on coming back
  // to it. Widgets that are not among the window's own controls, or whose policy lacks TabFocus,
  // are skipped, so they do not shift the order.
  for (QWidget* widget = top->nextInFocusChain(); widget != top;
       widget = widget->nextInFocusChain()) {
    if (controls.contains(widget) && (widget->focusPolicy() & Qt::TabFocus))
      chain.append(widget->objectName());
  }
  QCOMPARE(chain, order);
}

void AccessibilityTest::iconsAreSharpAtDoubleScale() {
  QStringList blurred;
  // Null icons are skipped. An icon is sharp when the pixmap asked for at ratio 2.0 keeps the
  // requested logical size and has twice as many pixels, for example 48x48 logical giving 96x96
  // physical; anything else means it was scaled.
  auto check = [&](const QIcon& icon, const QString& what, QSize size) {
    if (icon.isNull()) return;
    const QPixmap pixmap = icon.pixmap(size, 2.0);
    if (pixmap.deviceIndependentSize().toSize() != size || pixmap.size() != size * 2)
      blurred.append(what);
  };
  check(quorvex::AppIcon(), QStringLiteral("program icon"), QSize(48, 48));
  for (QWidget* window : OurWindows()) {
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
      // Buttons whose parent is a menu bar are skipped; the trailing comment marks them as Qt's
      // own.
      if (qobject_cast<QMenuBar*>(button->parentWidget()) != nullptr) continue;  // Qt's own
      check(button->icon(), Describe(button), button->iconSize());
    }
  }
  QVERIFY2(blurred.isEmpty(), qPrintable(blurred.join(QStringLiteral(", "))));
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
