/*
 * Checks the splash, welcome and tutorial windows and the desktop links on a main window that the
 * harness starts fresh for each test. Before each test a UrlRecorder is registered as the https
 * and mailto handler, so that QDesktopServices::openUrl hands links to its open slot and no
 * desktop program receives them. The handlers are removed again before the checks of cleanup.
 * Modal windows are handled through the harness's driver: Expect runs a callback while the modal
 * is up, and ExpectSelfClosing counts on a window that closes by itself and records its object
 * name.
 */
#include <QAction>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "app/calculator.h"
#include "support/main_window_harness.h"
#include "ui/main_window/main_menus.h"
#include "ui/main_window/main_window.h"
#include "ui/seams/desktop_links.h"
#include "ui/secondary/splash_window.h"
#include "ui/secondary/tutorial_window.h"
#include "ui/secondary/welcome_window.h"
#include "ui/widgets/link_label.h"

using quorvex::Calculator;
using quorvex::LinkLabel;
using quorvex::MainWindow;
using quorvex::MainWindowOptions;
using quorvex::testing_support::MainWindowHarness;
using quorvex::testing_support::ModalDriver;

// Stands in for the desktop's browser and mail program.
class UrlRecorder : public QObject {
  Q_OBJECT

 public:
  // Links in the order in which they were opened; emptied in init.
  QList<QUrl> urls;

 public Q_SLOTS:
  // Called by name, because setUrlHandler is given the string "open".
  void open(const QUrl& url) { urls.append(url); }
};

class SecondaryWindowsTest : public QObject, MainWindowHarness {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void cleanup();

  void splashClosesByItself();
  void aboutShowsTheSplashAgain();
  void welcomeLinks();
  void linkHoverTurnsOnlyThatLinkGrey();
  void tutorialPages_data();
  void tutorialPages();
  void tutorialCounts();
  void desktopLinks_data();
  void desktopLinks();

 private:
  // Splash duration in milliseconds. It is passed to StartMainWindow, and splashClosesByItself
  // allows the splash to end up to 10 ms early.
  static constexpr int kSplashMs = 150;

  UrlRecorder recorder_;
};

void SecondaryWindowsTest::init() {
  StartMainWindow({kSplashMs, false});
  window_->show();
  window_->FormActivate();
  recorder_.urls.clear();
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder_, "open");
  QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &recorder_, "open");
}

void SecondaryWindowsTest::cleanup() {
  // The handlers are removed before the comparisons, because a failing QCOMPARE returns early and
  // would otherwise leave them registered.
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
  const QStringList unexpected = driver_->unexpected();
  const int pending = driver_->pending();
  StopMainWindow();
  QCOMPARE(unexpected, QStringList());
  QCOMPARE(pending, 0);
}

void SecondaryWindowsTest::splashClosesByItself() {
  quorvex::SplashWindow* splash = window_->splashWindow();
  // The splash is 400 by 250 and frameless.
  QCOMPARE(splash->size(), QSize(400, 250));
  QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
  driver_->ExpectSelfClosing();
  QElapsedTimer clock;
  clock.start();
  // ShowModal returns only after the splash's own timer has closed it, so the elapsed time must be
  // at least 140 ms.
  splash->ShowModal();
  QVERIFY(clock.elapsed() >= kSplashMs - 10);
  // The driver lists the object names of the windows that closed themselves, here just the splash.
  QCOMPARE(driver_->selfClosing(), QStringList{QStringLiteral("TForm8")});
  QVERIFY(!splash->isVisible());
  // The timer must also have stopped, not only the window.
  QVERIFY(!splash->timer()->isActive());
}

// Each About triggers the splash, which must close by itself, so two expectations are queued and
// two names are recorded.
void SecondaryWindowsTest::aboutShowsTheSplashAgain() {
  driver_->ExpectSelfClosing();
  driver_->ExpectSelfClosing();
  window_->menus().aboutmenu->trigger();
  window_->menus().aboutmenu->trigger();
  QCOMPARE(driver_->selfClosing(), (QStringList{"TForm8", "TForm8"}));
  QVERIFY(!window_->splashWindow()->isVisible());
  QVERIFY(window_->isVisible());
}

void SecondaryWindowsTest::welcomeLinks() {
  quorvex::WelcomeWindow* welcome = window_->welcomeWindow();
  bool tutorial_open = false;
  bool welcome_stayed = false;
  bool splash_came_and_went = false;
  QList<QUrl> urls;
  QString shown;
  driver_->Expect([&](QWidget* modal) {
    shown = modal->objectName();
    // Link 2 opens the tutorial and the welcome dialog stays open. Link 3 opens the homepage
    // through the recorder. Link 1 finally closes the welcome dialog, so exec returns.
    Q_EMIT welcome->link(2)->clicked();
    tutorial_open = window_->tutorialWindow()->isVisible();
    welcome_stayed = welcome->isVisible();
    Q_EMIT welcome->link(3)->clicked();
    urls = recorder_.urls;
    // The splash of "Check current version" is modal too and closes by itself.
    Q_EMIT welcome->link(4)->clicked();
    splash_came_and_went = !window_->splashWindow()->isVisible() && welcome->isVisible();
    Q_EMIT welcome->link(1)->clicked();
  });
  QCOMPARE(welcome->windowTitle(), QStringLiteral("Welcome to Quorvex"));
  welcome->exec();
  QCOMPARE(shown, QStringLiteral("TForm14"));
  QVERIFY(tutorial_open);
  QVERIFY(welcome_stayed);
  QCOMPARE(urls, QList<QUrl>{QUrl(QStringLiteral("https://quorvex.example.org/"))});
  QVERIFY(splash_came_and_went);
  QVERIFY(!welcome->isVisible());
}

void SecondaryWindowsTest::linkHoverTurnsOnlyThatLinkGrey() {
  quorvex::WelcomeWindow* welcome = window_->welcomeWindow();
  welcome->show();
  const QColor highlight = welcome->link(1)->RestColour();
  auto colour = [&](int link) {
    return welcome->link(link)->palette().color(QPalette::WindowText);
  };
  // Window, scene and global positions are all (1,1), inside the link.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QCoreApplication::sendEvent(welcome->link(2), &enter);
  // The hovered link turns grey 0x808080, and the others keep their rest colour.
  QCOMPARE(colour(2), QColor(0x80, 0x80, 0x80));
  for (int other : {1, 3, 4}) QCOMPARE(colour(other), highlight);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(welcome->link(2), &leave);
  QCOMPARE(colour(2), highlight);
  // Links show a pointing-hand cursor, and link 2 carries a help label naming its menu path.
  QCOMPARE(welcome->link(2)->cursor().shape(), Qt::PointingHandCursor);
  QCOMPARE(welcome->findChild<QLabel*>(QStringLiteral("link2help"))->text(),
           QStringLiteral("(Help/Tutorial)"));
  welcome->close();
}

// Each row gives a page index, its tab title, an example that must stand in a line edit on that
// page and a result label expected there; an empty result means none is checked.
void SecondaryWindowsTest::tutorialPages_data() {
  QTest::addColumn<int>("page");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("example");
  QTest::addColumn<QString>("result");
  QTest::newRow("Basic") << 0 << "Basic"
                         << "15+{-2}"
                         << "= 13";
  QTest::newRow("Parentheses") << 1 << "Parentheses"
                               << "(2+2)*2"
                               << "";
  QTest::newRow("Constants") << 2 << "Constants"
                             << "e2"
                             << "= 5,43...";
  QTest::newRow("Functions") << 3 << "Functions"
                             << "rad>deg[sin[1]]"
                             << "= 48,21 (degrees)";
  QTest::newRow("Variables") << 4 << "Variables"
                             << "{n1}+n"
                             << "= 12";
  QTest::newRow("Graph") << 5 << "Graph"
                         << "sin[x]"
                         << "";
}

void SecondaryWindowsTest::tutorialPages() {
  QFETCH(int, page);
  QFETCH(QString, title);
  QFETCH(QString, example);
  QFETCH(QString, result);
  QTabWidget* tabs = window_->tutorialWindow()->tutorial();
  QCOMPARE(tabs->count(), 6);
  QCOMPARE(tabs->tabText(page), title);
  QLineEdit* box = nullptr;
  // The line edit whose text equals the example is the one checked; when several match, the last
  // one found is kept.
  for (QLineEdit* candidate : tabs->widget(page)->findChildren<QLineEdit*>()) {
    if (candidate->text() == example) box = candidate;
  }
  QVERIFY(box != nullptr);
  // Read-only in the normal text colour: a disabled box would grey the example out.
  QVERIFY(box->isEnabled());
  QVERIFY(box->isReadOnly());
  if (!result.isEmpty()) {
    QStringList labels;
    for (QLabel* label : tabs->widget(page)->findChildren<QLabel*>()) labels.append(label->text());
    // On failure, every label text on the page is printed, separated by '|'.
    QVERIFY2(labels.contains(result), qPrintable(labels.join(QLatin1Char('|'))));
  }
}

void SecondaryWindowsTest::tutorialCounts() {
  window_->menus().tutorialmenu->trigger();
  quorvex::TutorialWindow* tutorial = window_->tutorialWindow();
  QVERIFY(tutorial->isVisible());
  // The tutorial opens modeless, so the main window stays usable beside it.
  QVERIFY(!tutorial->isModal());
  QCOMPARE(tutorial->findChild<QLabel*>(QStringLiteral("constlabel7"))->text(),
           QStringLiteral("There are currently 65 constants available in Quorvex"));
  QCOMPARE(tutorial->findChild<QLabel*>(QStringLiteral("funclabel8"))->text(),
           QStringLiteral("There are currently 155 functions available in Quorvex"));
  // The close button must hide the tutorial.
  tutorial->findChild<QPushButton*>(QStringLiteral("close"))->click();
  QVERIFY(!tutorial->isVisible());
}

// Each row gives a menu action and the single URL that it must hand to the recorder.
void SecondaryWindowsTest::desktopLinks_data() {
  QTest::addColumn<QString>("action");
  QTest::addColumn<QUrl>("url");
  QTest::newRow("Report a bug opens a mail with the subject")
      << "bugmenu"
      << QUrl(QStringLiteral("mailto:bugs@quorvex.example.org?subject=Quorvex: Report a bug"));
  QTest::newRow("Visit homepage opens the browser")
      << "homepagemenu" << QUrl(QStringLiteral("https://quorvex.example.org/"));
}

void SecondaryWindowsTest::desktopLinks() {
  QFETCH(QString, action);
  QFETCH(QUrl, url);
  window_->findChild<QAction*>(action)->trigger();
  QCOMPARE(recorder_.urls, QList<QUrl>{url});
  // The decoded query of the bug mail carries the subject, and the homepage link has no query.
  QCOMPARE(recorder_.urls.front().query(QUrl::FullyDecoded),
           action == QLatin1String("bugmenu") ? QStringLiteral("subject=Quorvex: Report a bug")
                                              : QString());
}

QTEST_MAIN(SecondaryWindowsTest)
#include "secondary_windows_test.moc"
