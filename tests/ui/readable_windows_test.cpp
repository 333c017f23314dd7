// What a keyboard user and a user of a small or dark desktop meet: where message boxes belong
// and where the focus goes after them, sizes that stay put and fit the screen, texts that are
// cut on screen but readable in full, mnemonics and shortcuts, contrast, the desktop links'
// fallback, the version and the message icons.
#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <QWindow>
#include <memory>

#include "app/calculator.h"
#include "common/messages.h"
#include "support/main_window_harness.h"
#include "ui/browsers/constants_browser.h"
#include "ui/browsers/functions_browser.h"
#include "ui/graph/graph_window.h"
#include "ui/main_window/main_menus.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/shortcuts.h"
#include "ui/main_window/status_panels.h"
#include "ui/options/edit_item_dialog.h"
#include "ui/options/mask_options_dialog.h"
#include "ui/seams/qt_notifier.h"
#include "ui/secondary/simple_mode_window.h"
#include "ui/secondary/splash_window.h"
#include "ui/secondary/tutorial_window.h"
#include "ui/secondary/welcome_window.h"
#include "ui/widgets/contrast.h"
#include "ui/widgets/dark_palette.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/link_label.h"

using quorvex::Calculator;
using quorvex::ContrastRatio;
using quorvex::MainWindow;
using quorvex::MainWindowOptions;
using quorvex::QtNotifier;
using quorvex::testing_support::MainWindowHarness;

namespace {

// The tooltip a hover over widget shows, or an empty text when it shows none.
QString HoverTip(QWidget* widget) {
  // Hides any tooltip left from an earlier probe and waits briefly, so that the isVisible check
  // below reflects only this hover.
  QToolTip::hideText();
  QTest::qWait(10);
  const QPoint at = widget->rect().center();
  // A ToolTip help event at the widget's centre, sent as the event loop would on a hover; the
  // global position from mapToGlobal tells QToolTip where to place the tip.
  QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
  QCoreApplication::sendEvent(widget, &help);
  // Reading the text only while a tip is visible turns "no tooltip" into an empty string, which
  // the tests compare against.
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Returns the lower-cased character after the first ampersand, or a null QChar when there is none
// or the ampersand ends the caption: "&File" gives 'f', "Save &As" gives 'a', "Exit&" gives null.
// Lower-casing makes 'A' and 'a' count as the same key in the uniqueness checks.
QChar Mnemonic(const QString& caption) {
  const qsizetype at = caption.indexOf(QLatin1Char('&'));
  return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toLower() : QChar();
}

}  // namespace

// Every slot runs against a main window that init starts and cleanup stops. Each _data slot feeds
// its same-named test once per row.
class ReadableWindowsTest : public QObject, MainWindowHarness {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void cleanup();

  void failedSearchBoxBelongsToTheBrowser_data();
  void failedSearchBoxBelongsToTheBrowser();
  void tutorialFromWelcomeTakesInputBesideIt();
  void editItemDialogClientArea();
  void mainWindowKeepsItsSizeThroughAGraphRun();
  void longTextsNeverWidenAWindow_data();
  void longTextsNeverWidenAWindow();
  void longGraphFormulaFitsTheScreen();
  void xRangeUsesTheRoomOfTheStatusBar();
  void cutTextsShowWholeOnHover_data();
  void cutTextsShowWholeOnHover();
  void everyMenuItemHasAMnemonic_data();
  void everyMenuItemHasAMnemonic();
  void shortcutsAreUniqueAndShown();
  void inputLineLeavesTheShortcutsToTheMenus_data();
  void inputLineLeavesTheShortcutsToTheMenus();
  void welcomeLinksWorkByKeyboard();
  void readableColours_data();
  void readableColours();
  void darkPaletteLinksAreReadable();
  void failedDesktopLinkShowsTheAddress_data();
  void failedDesktopLinkShowsTheAddress();
  void splashShowsTheVersion();
  void messageIcons_data();
  void messageIcons();
};

void ReadableWindowsTest::init() {
  StartMainWindow();
  window_->show();
  // Each test starts from a shown window that has been through FormActivate.
  window_->FormActivate();
}

void ReadableWindowsTest::cleanup() {
  // Both values are read before StopMainWindow and compared after it. A failing QCOMPARE returns
  // from the slot, so this order still stops the window when a modal was unexpected or an
  // expectation was left unused.
  const QStringList unexpected = driver_->unexpected();
  const int pending = driver_->pending();
  StopMainWindow();
  QCOMPARE(unexpected, QStringList());
  QCOMPARE(pending, 0);
}

// Each row gives the menu action that opens a browser, the browser dialog's object name and a
// search text that the test expects to fail with a warning.
void ReadableWindowsTest::failedSearchBoxBelongsToTheBrowser_data() {
  QTest::addColumn<QString>("menu");
  QTest::addColumn<QString>("browser");
  QTest::addColumn<QString>("text");
  QTest::newRow("functions browser") << "functionsmenu"
                                     << "TForm4"
                                     << "sin[";
  QTest::newRow("constants browser") << "constantsmenu"
                                     << "TForm9"
                                     << "Pi";
}

void ReadableWindowsTest::failedSearchBoxBelongsToTheBrowser() {
  QFETCH(QString, menu);
  QFETCH(QString, browser);
  QFETCH(QString, text);
  window_->findChild<QAction*>(menu)->trigger();
  auto* shown = window_->findChild<QDialog*>(browser);
  QVERIFY(QTest::qWaitForWindowActive(shown));
  auto* search = shown->findChild<QLineEdit*>(QStringLiteral("search"));
  search->setFocus();
  QTest::keyClicks(search, text);
  QString owner;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  // The callback records the modal's parent and its icon, then closes it. The parent name must
  // equal the browser's, so the box belongs to the browser and not to the main window.
  driver_->Expect([&](QWidget* modal) {
    owner = modal->parentWidget() != nullptr ? modal->parentWidget()->objectName() : QString();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) icon = box->icon();
    modal->close();
  });
  // Return in the search line starts the search, and the failed search raises the modal that the
  // callback above handles.
  QTest::keyClick(search, Qt::Key_Return);
  QCOMPARE(owner, browser);
  QCOMPARE(icon, QMessageBox::Warning);
  // The next Enter must reach the browser again (and close it), not solve in the main window.
  QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(shown));
  // Focus must be back in the search line and not just somewhere in the browser.
  QCOMPARE(shown->focusWidget(), static_cast<QWidget*>(search));
}

// While the welcome dialog runs modally, link 2 opens the tutorial, and a click on its third tab
// must switch the page. A window blocked by the modal would drop that click. Link 1 then ends the
// welcome dialog, so exec returns and the captured values are checked afterwards.
void ReadableWindowsTest::tutorialFromWelcomeTakesInputBesideIt() {
  quorvex::WelcomeWindow* welcome = window_->welcomeWindow();
  quorvex::TutorialWindow* tutorial = window_->tutorialWindow();
  QTabWidget* pages = tutorial->tutorial();
  bool welcome_up = false;
  int page_after_click = -1;
  driver_->Expect([&](QWidget*) {
    Q_EMIT welcome->link(2)->clicked();
    QVERIFY(QTest::qWaitForWindowExposed(tutorial));
    // A click as the window system delivers it: a window blocked by a modal one drops it.
    const QRect tab = pages->tabBar()->tabRect(2);
    // tabRect is in tab-bar coordinates; mapping it to the tutorial gives the window-relative
    // point that a click on windowHandle needs.
    const QPoint at = pages->tabBar()->mapTo(tutorial, tab.center());
    QTest::mouseClick(tutorial->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    page_after_click = pages->currentIndex();
    welcome_up = welcome->isVisible();
    Q_EMIT welcome->link(1)->clicked();
  });
  welcome->exec();
  QVERIFY(welcome_up);
  QCOMPARE(page_after_click, 2);
  QVERIFY(tutorial->isVisible());
  tutorial->close();
}

void ReadableWindowsTest::editItemDialogClientArea() {
  quorvex::EditItemDialog* dialog = window_->editItemDialog();
  dialog->show();
  QVERIFY(QTest::qWaitForWindowExposed(dialog));
  // The dialog has a fixed client size of 257 by 105.
  QCOMPARE(dialog->size(), QSize(257, 105));
  // Everything fits inside, and the edit field takes the dialog's width.
  for (const char* name : {"edit", "replace", "cancel"}) {
    auto* control = dialog->findChild<QWidget*>(QString::fromLatin1(name));
    // mapTo the dialog gives each control's top-left corner in dialog coordinates, however deeply
    // it is nested, so contains checks the whole control against the client area.
    const QRect inside(control->mapTo(dialog, QPoint(0, 0)), control->size());
    QVERIFY2(dialog->rect().contains(inside), name);
  }
  // With a 257-pixel dialog, the edit line must take at least 220 of it.
  QVERIFY(dialog->findChild<QLineEdit*>(QStringLiteral("edit"))->width() >= 220);
  dialog->close();
}

void ReadableWindowsTest::mainWindowKeepsItsSizeThroughAGraphRun() {
  // The frame size is checked before the run, after the graph run and after bar is shown, and must
  // stay 534 by 540 throughout.
  QCOMPARE(window_->frameGeometry().size(), QSize(534, 540));
  // singleShot(0) makes the event loop close the graph window after the callback has returned,
  // rather than inside it.
  driver_->Expect([](QWidget* modal) { QTimer::singleShot(0, modal, &QWidget::close); });
  QTest::keyClicks(window_->input()->lineEdit(), QStringLiteral("sin[x]"));
  window_->insertClick();
  window_->solveClick();
  // The wait gives the deferred close and any relayout time to happen before the size is compared.
  QTest::qWait(50);
  QCOMPARE(window_->frameGeometry().size(), QSize(534, 540));
  window_->bar()->show();
  QTest::qWait(20);
  QCOMPARE(window_->frameGeometry().size(), QSize(534, 540));
}

// One row checks the mask dialog's prefix field and the other checks status panel 2.
void ReadableWindowsTest::longTextsNeverWidenAWindow_data() {
  QTest::addColumn<QString>("where");
  QTest::newRow("a long mask prefix in the mask dialog") << "mask";
  QTest::newRow("a long mask text in the status bar") << "status";
}

void ReadableWindowsTest::longTextsNeverWidenAWindow() {
  QFETCH(QString, where);
  const QRect screen = window_->screen()->availableGeometry();
  // Four hundred 'W's, a wide glyph, make a text far wider than any screen.
  const QString long_text(400, QLatin1Char('W'));
  if (where == QLatin1String("mask")) {
    auto* dialog = window_->maskOptionsDialog();
    // Runs while the mask dialog is modal. It fills the prefix, lets the layout settle and
    // requires the frame and the ok, cancel and default2 buttons to lie within the available
    // screen. The preview's tooltip must begin with the whole prefix; startsWith allows the
    // preview to add more after it.
    driver_->Expect([&](QWidget* modal) {
      dialog->findChild<QLineEdit*>(QStringLiteral("prefix"))->setText(long_text);
      QTest::qWait(20);
      QVERIFY(modal->frameGeometry().width() <= screen.width());
      for (const char* name : {"ok", "cancel", "default2"}) {
        auto* button = modal->findChild<QPushButton*>(QString::fromLatin1(name));
        const QRect on_screen(button->mapToGlobal(QPoint(0, 0)), button->size());
        QVERIFY2(screen.contains(on_screen), name);
      }
      QVERIFY(HoverTip(modal->findChild<QLabel*>(QStringLiteral("preview"))).startsWith(long_text));
      QTimer::singleShot(0, modal, &QWidget::close);
    });
    // Triggering the menu opens the mask dialog modally, and the Expect above handles it.
    window_->menus().maskmenu->trigger();
  } else {
    const QSize before = window_->size();
    // The window keeps its size, and the panel's tooltip carries exactly the whole text.
    window_->status()->SetText(2, long_text);
    QTest::qWait(20);
    QCOMPARE(window_->size(), before);
    QCOMPARE(HoverTip(window_->status()->findChild<QLabel*>(QStringLiteral("panel2"))), long_text);
  }
}

// The x range stands last in the status bar: with room to its right it is not cut, and a run's
// gauge takes that room only while it shows.
void ReadableWindowsTest::xRangeUsesTheRoomOfTheStatusBar() {
  const QString range = QStringLiteral("xE[-1000000;1000000]");
  window_->status()->SetText(3, range);
  QTest::qWait(20);
  auto* panel = window_->status()->findChild<QLabel*>(QStringLiteral("panel3"));
  // A panel at least as wide as the text's advance shows the text uncut.
  QVERIFY(panel->width() >= panel->fontMetrics().horizontalAdvance(range));
  // A cut text would show whole in a tooltip.
  QVERIFY(HoverTip(panel).isEmpty());
}

void ReadableWindowsTest::longGraphFormulaFitsTheScreen() {
  const QRect screen = window_->screen()->availableGeometry();
  // The loop appends "+x" until the length reaches 197: 1 + 2 × 98 = 197, that is, 99 x's.
  QString expression = QStringLiteral("x");
  while (expression.size() < 197) expression += QStringLiteral("+x");
  int width = 0;
  QString formula;
  bool cut = false;
  // Used for both runs. It keeps the widest frame seen and records the formula label's full text
  // and whether the label shows it cut; the close is deferred to the event loop.
  auto check = [&](QWidget* modal) {
    width = std::max(width, modal->frameGeometry().width());
    auto* label = modal->findChild<quorvex::ElidedLabel*>(QStringLiteral("formula"));
    formula = label->text();
    cut = label->Elided();
    QTimer::singleShot(0, modal, &QWidget::close);
  };
  driver_->Expect(check);
  QTest::keyClicks(window_->input()->lineEdit(), expression);
  window_->insertClick();
  window_->solveClick();
  // The wait lets the first graph window close before the second run.
  QTest::qWait(60);
  // A second run keeps to the screen as well.
  driver_->Expect(check);
  // The second solve reuses the inserted expression, and check overwrites formula and cut with
  // this run's values.
  window_->solveClick();
  QVERIFY2(width <= screen.width(), qPrintable(QString::number(width)));
  // text() still holds the whole formula even though Elided reports that the label shows it cut.
  QVERIFY(formula.startsWith(QStringLiteral("f(x) = ") + expression));
  QVERIFY(cut);
}

// Each row gives the answer box, the text length and whether a tooltip is expected.
void ReadableWindowsTest::cutTextsShowWholeOnHover_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<int>("length");
  QTest::addColumn<bool>("tip");
  QTest::newRow("a long answer in the main window") << "main" << 200 << true;
  QTest::newRow("a short answer shows no tip") << "main" << 5 << false;
  QTest::newRow("a long answer in simple mode") << "simple" << 60 << true;
}

void ReadableWindowsTest::cutTextsShowWholeOnHover() {
  QFETCH(QString, box);
  QFETCH(int, length);
  QFETCH(bool, tip);
  // A 37-character message start, padded with digits and cut to length. For 200 it grows to 207
  // and is cut to 200; for 60 it grows to 67 and is cut to 60; for 5 it stays short and becomes
  // "Expec".
  QString text = QStringLiteral("Expected a value after ( or [ is NaN ");
  while (text.size() < length) text += QStringLiteral("0123456789");
  text = text.left(length);
  QLineEdit* answer = window_->answer();
  // Simple mode has its own answer line, and its window is shown so that the line has a real
  // width.
  if (box == QLatin1String("simple")) {
    answer = window_->simpleModeWindow()->findChild<QLineEdit*>(QStringLiteral("answer"));
    window_->simpleModeWindow()->show();
  }
  const QSize before = answer->size();
  answer->setText(text);
  // A cut text must show whole in a tooltip, a fitting one shows none, and the box must not grow
  // to fit either.
  QCOMPARE(HoverTip(answer), tip ? text : QString());
  QCOMPARE(answer->size(), before);
  window_->simpleModeWindow()->hide();
}

// One row per menu object name.
void ReadableWindowsTest::everyMenuItemHasAMnemonic_data() {
  QTest::addColumn<QString>("menu");
  for (const char* name : {"filemenu", "editmenu", "toolsmenu", "helpmenu", "evaluatemenu"}) {
    QTest::newRow(name) << name;
  }
}

void ReadableWindowsTest::everyMenuItemHasAMnemonic() {
  QFETCH(QString, menu);
  auto* found = window_->findChild<QMenu*>(menu);
  QVERIFY(found != nullptr);
  QSet<QChar> letters;
  for (const QAction* action : found->actions()) {
    if (action->isSeparator()) continue;
    // Separators are skipped. Every other item needs a mnemonic, and no two items in a menu may
    // share one; the failure message names the item.
    const QChar letter = Mnemonic(action->text());
    QVERIFY2(!letter.isNull(), qPrintable(action->text()));
    QVERIFY2(!letters.contains(letter), qPrintable(action->text()));
    letters.insert(letter);
  }
  // And the menu bar's titles among themselves.
  QSet<QChar> titles;
  // Titles are not required to have a mnemonic here, but two titles without one would both yield a
  // null QChar and fail as duplicates.
  for (const QAction* action : window_->menuBar()->actions()) {
    QVERIFY(!titles.contains(Mnemonic(action->text())));
    titles.insert(Mnemonic(action->text()));
  }
}

void ReadableWindowsTest::shortcutsAreUniqueAndShown() {
  // The fixed keys keep their commands; no other command takes one of them.
  const QList<QPair<QString, QKeySequence>> fixed = {
      {"insertmenu", QKeySequence(Qt::Key_F1)},
      {"solvemenu", QKeySequence(Qt::Key_F2)},
      {"clearmenu", QKeySequence(Qt::Key_F3)},
      {"constantsmenu", QKeySequence(Qt::Key_F5)},
      {"functionsmenu", QKeySequence(Qt::Key_F6)},
      {"variablesmenu", QKeySequence(Qt::Key_F7)},
      {"itemupmenu", QKeySequence(Qt::CTRL | Qt::Key_Up)},
      {"edititemmenu", QKeySequence(Qt::CTRL | Qt::Key_E)},
      {"deleteitemmenu", QKeySequence(Qt::Key_Delete)},
      {"itemdownmenu", QKeySequence(Qt::CTRL | Qt::Key_Down)}};
  // Maps each shortcut to the first named action that holds it, and fails naming both actions when
  // another named action holds the same key. Actions without a shortcut or an object name are not
  // counted.
  QHash<QKeySequence, QString> owner;
  for (const QAction* action : window_->findChildren<QAction*>()) {
    if (action->shortcut().isEmpty() || action->objectName().isEmpty()) continue;
    QVERIFY2(!owner.contains(action->shortcut()),
             qPrintable(action->objectName() + QLatin1Char(' ') + owner[action->shortcut()]));
    owner.insert(action->shortcut(), action->objectName());
  }
  // value() yields an empty string for a key that no action holds, so a fixed key that went
  // missing fails just as one taken by another command does.
  for (const auto& [name, key] : fixed) QCOMPARE(owner.value(key), name);
  // The commands the menus lacked keys for have one now.
  for (const char* name :
       {"copyansmenu", "pasteansmenu", "copysolmenu", "insertlogmenu", "graphmenu", "maskmenu",
        "optionsmenu", "simplemodemenu", "exitmenu", "tutorialmenu"}) {
    // Only the presence of a key is required here, not which key it is.
    QVERIFY2(!window_->findChild<QAction*>(QString::fromLatin1(name))->shortcut().isEmpty(), name);
  }
  // Items in the Evaluate menu must show their shortcut text next to the entry.
  for (QAction* action : window_->menus().evaluatemenu->actions()) {
    if (!action->isSeparator()) QVERIFY(action->isShortcutVisibleInContextMenu());
  }
}

void ReadableWindowsTest::inputLineLeavesTheShortcutsToTheMenus_data() {
  QTest::addColumn<QString>("action");
  for (const quorvex::CommandKeys& row : quorvex::MainCommandKeys()) {
    // "itemupmenu" and "itemdownmenu" match the prefix, but "edititemmenu" and "deleteitemmenu" do
    // not, so they are named explicitly. These list commands and rows without a key are left out
    // of the check.
    const bool list_key = QString::fromLatin1(row.name).startsWith(QLatin1String("item")) ||
                          QLatin1String(row.name) == QLatin1String("edititemmenu") ||
                          QLatin1String(row.name) == QLatin1String("deleteitemmenu");
    if (row.key.key() != Qt::Key_unknown && !list_key) QTest::newRow(row.name) << row.name;
  }
}

void ReadableWindowsTest::inputLineLeavesTheShortcutsToTheMenus() {
  QFETCH(QString, action);
  // The first key combination of the action's shortcut is the one probed.
  const QKeyCombination key = window_->findChild<QAction*>(action)->shortcut()[0];
  // A line edit that accepts the override keeps the key for its own editing.
  QKeyEvent probe(QEvent::ShortcutOverride, key.key(), key.keyboardModifiers());
  QCoreApplication::sendEvent(window_->input()->lineEdit(), &probe);
  // Unaccepted means the line edit lets the key through, so the menu action's shortcut fires.
  QVERIFY(!probe.isAccepted());
}

// Inside the modal welcome dialog, all four links must take Tab focus, and Tab from link 1 must
// visit them in order. Return on link 2 must choose the tutorial exactly once, and Space on link 1
// must close the dialog.
void ReadableWindowsTest::welcomeLinksWorkByKeyboard() {
  quorvex::WelcomeWindow* welcome = window_->welcomeWindow();
  QStringList focus_order;
  int tutorials = 0;
  connect(welcome, &quorvex::WelcomeWindow::tutorialChosen, this, [&] { ++tutorials; });
  driver_->Expect([&](QWidget* modal) {
    for (int i = 1; i <= 4; ++i) {
      QVERIFY(welcome->link(i)->focusPolicy() & Qt::TabFocus);
    }
    welcome->link(1)->setFocus();
    for (int i = 0; i < 4; ++i) {
      QWidget* focus = welcome->focusWidget();
      // Stops recording if focus has left every widget, so that objectName is never read from
      // null.
      if (focus == nullptr) break;
      focus_order.append(focus->objectName());
      QTest::keyClick(focus, Qt::Key_Tab);
    }
    welcome->link(2)->setFocus();
    QTest::keyClick(welcome->link(2), Qt::Key_Return);
    window_->tutorialWindow()->close();
    // The Space press runs from the dialog's event loop after the callback has returned, and ends
    // exec.
    QTimer::singleShot(0, modal, [welcome] { QTest::keyClick(welcome->link(1), Qt::Key_Space); });
  });
  welcome->exec();
  // The braces are wrapped in parentheses because the commas inside them would otherwise split the
  // macro's arguments.
  QCOMPARE(focus_order, (QStringList{"link", "link2", "link3", "link4"}));
  QCOMPARE(tutorials, 1);
  QVERIFY(!welcome->isVisible());
}

// Each row gives a background, a preferred text colour and whether ReadableOn should return the
// preferred colour unchanged.
void ReadableWindowsTest::readableColours_data() {
  QTest::addColumn<QColor>("background");
  QTest::addColumn<QColor>("preferred");
  QTest::addColumn<bool>("kept");
  QTest::newRow("dark blue on dark grey gets lighter")
      << QColor(0x2b, 0x2b, 0x2b) << QColor(0x1d, 0x3d, 0x6e) << false;
  QTest::newRow("black labels on a black chart turn light")
      << QColor(Qt::black) << QColor(Qt::black) << false;
  QTest::newRow("black on white stays") << QColor(Qt::white) << QColor(Qt::black) << true;
  QTest::newRow("light blue on white gets darker")
      << QColor(Qt::white) << QColor(0x80, 0xc0, 0xff) << false;
  QTest::newRow("mid grey back still gets a readable text")
      << QColor(0x77, 0x77, 0x77) << QColor(0x70, 0x70, 0x70) << false;
}

void ReadableWindowsTest::readableColours() {
  QFETCH(QColor, background);
  QFETCH(QColor, preferred);
  QFETCH(bool, kept);
  const QColor chosen = quorvex::ReadableOn(background, preferred);
  // Whatever is chosen must reach the readable contrast threshold against the background.
  QVERIFY2(ContrastRatio(background, chosen) >= quorvex::kReadableContrast,
           qPrintable(chosen.name()));
  QCOMPARE(chosen == preferred, kept);
  // When a coloured preference is replaced by something other than pure white or black, the hue
  // must stay within 2 of the preferred hue. Greys are skipped because Qt reports their hue as -1;
  // the mid-grey row is checked only for contrast and change.
  if (!kept && preferred.hslSaturation() > 0 && chosen != Qt::white && chosen != Qt::black) {
    QVERIFY(std::abs(chosen.hslHue() - preferred.hslHue()) <= 2);
  }
}

void ReadableWindowsTest::darkPaletteLinksAreReadable() {
  quorvex::WelcomeWindow* welcome = window_->welcomeWindow();
  // Its highlight on its window colour is the 1.6:1 pair.
  welcome->setPalette(quorvex::DarkPalette());
  welcome->show();
  for (int i = 1; i <= 4; ++i) {
    // Each link's own palette is read, because a link's text colour can differ from its window's.
    const QColor text = welcome->link(i)->palette().color(QPalette::WindowText);
    // 4.5:1 is the contrast that each link must reach against the dark window colour.
    QVERIFY2(ContrastRatio(text, welcome->palette().color(QPalette::Window)) >= 4.5,
             qPrintable(text.name()));
  }
  welcome->close();
}

// Each row gives a URL scheme, the menu action that opens a link of that scheme and the address
// that the fallback message must contain.
void ReadableWindowsTest::failedDesktopLinkShowsTheAddress_data() {
  QTest::addColumn<QString>("scheme");
  QTest::addColumn<QString>("action");
  QTest::addColumn<QString>("address");
  QTest::newRow("no mail program") << "mailto"
                                   << "bugmenu"
                                   << "bugs@quorvex.example.org";
  QTest::newRow("no web browser") << "https"
                                  << "homepagemenu"
                                  << "https://quorvex.example.org/";
}

void ReadableWindowsTest::failedDesktopLinkShowsTheAddress() {
  QFETCH(QString, scheme);
  QFETCH(QString, action);
  QFETCH(QString, address);
  // The offscreen platform stands for a desktop without a mail program or browser.
  QDesktopServices::unsetUrlHandler(scheme);
  if (QDesktopServices::openUrl(QUrl(scheme + QStringLiteral(":probe")))) {
    QSKIP("the desktop here opens every link");
  }
  // Exactly one message must appear, and it must contain the address so the user can use it by
  // hand.
  driver_->ExpectMessage();
  window_->findChild<QAction*>(action)->trigger();
  QCOMPARE(driver_->messages().size(), 1);
  QVERIFY2(driver_->messages().front().contains(address), qPrintable(driver_->messages().front()));
}

void ReadableWindowsTest::splashShowsTheVersion() {
  auto* version = window_->splashWindow()->findChild<QLabel*>(QStringLiteral("version"));
  QVERIFY(version != nullptr);
  // The label reads "Version " followed by the build's version, which must begin with two
  // dot-separated numbers.
  QCOMPARE(version->text(), QStringLiteral("Version ") + QStringLiteral(QUORVEX_VERSION));
  QVERIFY(
      QStringLiteral(QUORVEX_VERSION).contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d+"))));
  // 400 by 250 is the splash's own size, so the label lies wholly within the splash.
  QVERIFY(QRect(0, 0, 400, 250).contains(version->geometry()));
}

void ReadableWindowsTest::messageIcons_data() {
  using quorvex::MessageKind;
  // Kind and icon are carried as ints and cast back in messageIcons.
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("icon");
  QTest::newRow("a data file that cannot be read ends the program")
      << int(MessageKind::kCouldNotOpen) << "Quorvex could not find or open 'bin/mask.ini'"
      << int(QMessageBox::Critical);
  QTest::newRow("the closing notice") << int(MessageKind::kWillBeClosed)
                                      << "Quorvex will now be closed" << int(QMessageBox::Critical);
  QTest::newRow("a name the browser cannot find")
      << int(MessageKind::kFunctionNotFound) << "Could not find function 'sin['"
      << int(QMessageBox::Warning);
  QTest::newRow("a refused variable name")
      << int(MessageKind::kDeclarationInUse) << "Error: Declaration line[1]. 'x' is used by Quorvex"
      << int(QMessageBox::Warning);
  // The text begins like a could-not-open message, but the kind is kCouldNotSave, so the icon must
  // follow the kind (Warning) and not the text.
  QTest::newRow("a text starting like a file failure takes its kind's icon")
      << int(MessageKind::kCouldNotSave) << "Quorvex could not save 'a.csv'"
      << int(QMessageBox::Warning);
}

void ReadableWindowsTest::messageIcons() {
  QFETCH(int, kind);
  QFETCH(QString, text);
  QFETCH(int, icon);
  // A notifier parented to the main window; the Expect callback captures the icon of the box it
  // raises and closes it.
  QtNotifier notifier(window_.get());
  QMessageBox::Icon shown = QMessageBox::NoIcon;
  driver_->Expect([&](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) shown = box->icon();
    modal->close();
  });
  notifier.ShowMessage({static_cast<quorvex::MessageKind>(kind), text.toStdString()});
  QCOMPARE(int(shown), icon);
}

QTEST_MAIN(ReadableWindowsTest)
#include "readable_windows_test.moc"
