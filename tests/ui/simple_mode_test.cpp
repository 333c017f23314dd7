/*
 * Tests the simple-mode window that the main window hands its input to. Each test starts a shown
 * main window through the harness and enters simple mode. The input is copied across, and the
 * solve button follows whether the input is empty. Enter or the solve button appends the
 * expression to the main window's list and shows the answer in both windows. The tests also cover
 * leaving through the standard-mode button, Escape or F8. The cleanup fails any test during which
 * the driver met a modal dialog it did not expect.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/calculator.h"
#include "support/main_window_harness.h"
#include "ui/main_window/main_window.h"
#include "ui/secondary/simple_mode_window.h"

using quorvex::Calculator;
using quorvex::MainWindow;
using quorvex::MainWindowOptions;
using quorvex::SimpleModeWindow;
using quorvex::testing_support::MainWindowHarness;
using quorvex::testing_support::ModalDriver;

class SimpleModeTest : public QObject, MainWindowHarness {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void cleanup();

  void enteringTakesTheMainInputOver_data();
  void enteringTakesTheMainInputOver();
  void solveFollowsTheInput();
  void enterWithAnEmptyInputDoesNothing();
  void solvingTwiceAppendsTwice();
  void answers_data();
  void answers();
  void standardModeShowsTheMainWindowAgain();
  void keysLeaveSimpleMode_data();
  void keysLeaveSimpleMode();

 private:
  // The window is fetched from the main window on every call, so each test sees the current
  // instance.
  SimpleModeWindow* Simple() const { return window_->simpleModeWindow(); }
  // Return in the input is how a user solves without the button.
  void Enter() { QTest::keyClick(Simple()->input(), Qt::Key_Return); }
};

void SimpleModeTest::init() {
  StartMainWindow();
  window_->show();
  window_->FormActivate();
}

void SimpleModeTest::cleanup() {
  // The list is read before stopping and compared after, because a failing QCOMPARE returns at
  // once and would otherwise skip StopMainWindow.
  const QStringList unexpected = driver_->unexpected();
  StopMainWindow();
  QCOMPARE(unexpected, QStringList());
}

void SimpleModeTest::enteringTakesTheMainInputOver_data() {
  QTest::addColumn<QString>("mainInput");
  QTest::addColumn<bool>("solveEnabled");
  QTest::newRow("an empty main input gives an empty input and no solve") << "" << false;
  QTest::newRow("a typed expression comes along and enables solve") << "2+3" << true;
}

void SimpleModeTest::enteringTakesTheMainInputOver() {
  QFETCH(QString, mainInput);
  QFETCH(bool, solveEnabled);
  window_->input()->setEditText(mainInput);
  // This test clicks the real tool button found by object name, while the other tests call
  // simplemodeClick directly.
  window_->findChild<QToolButton*>(QStringLiteral("simplemode"))->click();
  QVERIFY(Simple()->isVisible());
  QVERIFY(!window_->isVisible());
  QCOMPARE(Simple()->objectName(), QStringLiteral("TForm15"));
  QCOMPARE(Simple()->windowTitle(), QStringLiteral("Quorvex [Simple]"));
  QCOMPARE(Simple()->input()->text(), mainInput);
  QCOMPARE(Simple()->solve()->isEnabled(), solveEnabled);
}

void SimpleModeTest::solveFollowsTheInput() {
  window_->simplemodeClick();
  // One digit makes the input non-empty and enables solve; Backspace empties it again and disables
  // it.
  QTest::keyClick(Simple()->input(), Qt::Key_2);
  QVERIFY(Simple()->solve()->isEnabled());
  QTest::keyClick(Simple()->input(), Qt::Key_Backspace);
  QVERIFY(!Simple()->solve()->isEnabled());
}

void SimpleModeTest::enterWithAnEmptyInputDoesNothing() {
  window_->simplemodeClick();
  Enter();
  // An empty input appends nothing to the main list and leaves the answer blank.
  QCOMPARE(window_->evaluate()->count(), 0);
  QCOMPARE(Simple()->answer()->text(), QString());
}

void SimpleModeTest::solvingTwiceAppendsTwice() {
  window_->simplemodeClick();
  QTest::keyClicks(Simple()->input(), QStringLiteral("2*sqrt[16]+pi"));
  Enter();
  // sqrt[16] is 4, 2*4 is 8, and adding pi gives 11,1415926535898, written with a comma as the
  // decimal separator.
  QCOMPARE(Simple()->answer()->text(), QStringLiteral("= 11,1415926535898"));
  // The input keeps its text after a solve, so the second Enter solves the same expression again.
  QCOMPARE(Simple()->input()->text(), QStringLiteral("2*sqrt[16]+pi"));
  Enter();
  QListWidget* list = window_->evaluate();
  QCOMPARE(list->count(), 2);
  QCOMPARE(list->item(0)->text(), QStringLiteral("2*sqrt[16]+pi"));
  QCOMPARE(list->item(1)->text(), QStringLiteral("2*sqrt[16]+pi"));
  // The row just appended, index 1, becomes the current row.
  QCOMPARE(list->currentRow(), 1);
  QVERIFY(window_->solve()->isEnabled());
  QCOMPARE(window_->input()->currentText(), QString());
}

void SimpleModeTest::answers_data() {
  QTest::addColumn<QString>("expression");
  QTest::addColumn<QString>("answer");
  QTest::newRow("an answer") << "10/4"
                             << "= 2,5";
  // Errors appear in the answer field as the engine's own message text.
  QTest::newRow("a syntax error shows the engine's message")
      << "(2+3"
      << "One or more ( ) parentheses are unbalanced";
  QTest::newRow("an unknown function") << "foo[1]"
                                       << "'foo' is not a function. See (Tools/Functions) for a "
                                          "list of all available functions";
}

void SimpleModeTest::answers() {
  QFETCH(QString, expression);
  QFETCH(QString, answer);
  window_->simplemodeClick();
  QTest::keyClicks(Simple()->input(), expression);
  Simple()->solve()->click();
  QCOMPARE(Simple()->answer()->text(), answer);
  // The same text must also reach the main window's answer label.
  QCOMPARE(window_->answer()->text(), answer);
}

void SimpleModeTest::standardModeShowsTheMainWindowAgain() {
  window_->input()->setEditText(QStringLiteral("7"));
  window_->simplemodeClick();
  // The 7 in the main input is replaced here by 1+1.
  Simple()->input()->setText(QStringLiteral("1+1"));
  Simple()->solve()->click();
  Simple()->standardmode()->click();
  QVERIFY(!Simple()->isVisible());
  QVERIFY(window_->isVisible());
  // Nothing is copied back into the main input; the solved expression stays in the list.
  QCOMPARE(window_->input()->currentText(), QString());
  // The single item comes from the one solve made before leaving.
  QCOMPARE(window_->evaluate()->count(), 1);
}

void SimpleModeTest::keysLeaveSimpleMode_data() {
  QTest::addColumn<int>("key");
  QTest::newRow("Escape") << int(Qt::Key_Escape);
  QTest::newRow("F8, which entered it") << int(Qt::Key_F8);
}

void SimpleModeTest::keysLeaveSimpleMode() {
  QFETCH(int, key);
  window_->simplemodeClick();
  // The test waits until the simple window is active, so the key presses that follow are handled
  // by an active window.
  QVERIFY(QTest::qWaitForWindowActive(Simple()));
  QTest::keyClicks(Simple()->input(), QStringLiteral("1+2"));
  // The key is stored as an int in the data row and cast back to Qt::Key here.
  QTest::keyClick(Simple()->input(), static_cast<Qt::Key>(key));
  QVERIFY(!Simple()->isVisible());
  QVERIFY(window_->isVisible());
  // Nothing was solved on the way out.
  QCOMPARE(window_->evaluate()->count(), 0);
}

QTEST_MAIN(SimpleModeTest)
#include "simple_mode_test.moc"
