/*
 * Tests VariablesDialog over a scratch directory whose bin/vard.ini holds one declaration per line
 * and bin/vara.ini the matching assignments. open writes both files, runs Calculator::StartUp with
 * a RecordingNotifier and only then builds and shows the dialog. Each test then edits the two
 * plain-text editors and presses buttons, all looked up by object name, and compares the
 * notifier's messages, the file bytes and the calculator's variable store. The creation wizard
 * runs as a modal, driven from a callback given to DriveNextModal, while cleanup fails the test if
 * the ModalWatchdog reports a blocked modal.
 */
#include "ui/options/variables_dialog.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "app/calculator.h"
#include "support/modal_driver.h"
#include "support/qt_workdir.h"
#include "support/recording_notifier.h"
#include "ui/options/variable_wizard.h"

namespace quorvex {

using testing_support::DriveNextModal;
using testing_support::ModalWatchdog;
using testing_support::QtWorkdir;
using testing_support::RecordingNotifier;

class VariablesDialogTest : public QObject {
  Q_OBJECT

 private:
  template <typename T>
  static T* control(QWidget* window, const char* name) {
    // A missing control ends the whole run through qFatal, so a renamed object fails loudly
    // instead of dereferencing null.
    T* widget = window->findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr) qFatal("no control %s", name);
    return widget;
  }
  // Valid only after open has created dialog_.
  QPlainTextEdit* editor(const char* name) { return control<QPlainTextEdit>(dialog_.get(), name); }
  void click(const char* name) { control<QPushButton>(dialog_.get(), name)->click(); }
  void open(const QByteArray& declarations, const QByteArray& assignments) {
    // Both files are written before StartUp so the calculator reads them, and the dialog fills its
    // editors from that state.
    workdir_->write("bin/vard.ini", declarations);
    workdir_->write("bin/vara.ini", assignments);
    QVERIFY(calculator_->StartUp(notifier_));
    dialog_ = std::make_unique<VariablesDialog>(*calculator_, notifier_);
    dialog_->show();
  }
  // Opens the wizard from Create var., types into it and presses one of its buttons.
  void runWizard(const QString& declaration, const QString& assignment, const char* button) {
    // The callback runs only if a modal actually opens, so driven proves the wizard appeared;
    // QVERIFY inside the lambda returns from the lambda alone.
    bool driven = false;
    DriveNextModal([&](QWidget* modal) {
      QCOMPARE(modal->objectName(), QStringLiteral("TForm16"));
      auto* create = control<QPushButton>(modal, "create");
      // With both boxes empty, Create starts disabled.
      QVERIFY(!create->isEnabled());
      QTest::keyClicks(control<QLineEdit>(modal, "declaration"), declaration);
      QTest::keyClicks(control<QLineEdit>(modal, "assignment"), assignment);
      // Create is enabled only when both boxes hold text, e.g. "b" with an empty assignment leaves
      // it disabled.
      QCOMPARE(create->isEnabled(), !declaration.isEmpty() && !assignment.isEmpty());
      driven = true;
      // The click comes last so every check above runs while the wizard is still open.
      control<QPushButton>(modal, button)->click();
    });
    // Create var. opens the wizard modally, so this returns only after the callback's button has
    // closed it.
    click("create");
    QVERIFY(driven);
    QVERIFY(!dialog_->wizard()->isVisible());
  }

  std::unique_ptr<QtWorkdir> workdir_;
  RecordingNotifier notifier_;
  std::unique_ptr<Calculator> calculator_;
  std::unique_ptr<VariablesDialog> dialog_;
  std::unique_ptr<ModalWatchdog> watchdog_;

 private Q_SLOTS:
  void init() {
    workdir_ = std::make_unique<QtWorkdir>();
    // notifier_ is held by value, so assigning a fresh one clears the messages of the previous
    // test.
    notifier_ = RecordingNotifier();
    calculator_ = std::make_unique<Calculator>(workdir_->root());
    watchdog_ = std::make_unique<ModalWatchdog>();
  }
  void cleanup() {
    QVERIFY2(watchdog_->blocked().isEmpty(), qPrintable(watchdog_->blocked()));
    dialog_.reset();
    calculator_.reset();
    workdir_.reset();
  }

  void okValidatesTheDeclarations_data() {
    QTest::addColumn<QString>("declarations");
    // Messages name the first refused line, counted from 1, e.g. "a1\nans\nb" reports line[2].
    QTest::addColumn<QString>("message");  // empty: accepted and saved
    QTest::newRow("ans on line 2 is refused")
        << "a1\nans\nb"
        << "Error: Declaration line[2]. 'ans' is used by Quorvex";
    QTest::newRow("a constant is refused") << "pi"
                                           << "Error: Declaration line[1]. 'pi' is used by Quorvex";
    QTest::newRow("a function is refused")
        << "q\nsin"
        << "Error: Declaration line[2]. 'sin' is used by Quorvex";
    QTest::newRow("x is refused") << "x"
                                  << "Error: Declaration line[1]. 'x' is used by Quorvex";
    QTest::newRow("the first refused line is named")
        << "x\nans"
        << "Error: Declaration line[1]. 'x' is used by Quorvex";
    // Matching is case-sensitive and the name is not trimmed, so "Pi", "ANS" and " ans" all pass.
    QTest::newRow("other case is accepted") << "Pi\nANS\nX"
                                            << "";
    QTest::newRow("empty line and equal names are accepted") << "\nq\nq"
                                                             << "";
    QTest::newRow("a blank before ans is accepted") << " ans"
                                                    << "";
  }
  void okValidatesTheDeclarations() {
    QFETCH(QString, declarations);
    QFETCH(QString, message);
    // The files start as one declaration "a" and one assignment "1", so any change to them comes
    // from OK.
    open("a\r\n", "1\r\n");
    editor("list")->setPlainText(declarations);
    editor("value")->setPlainText(QStringLiteral("2\n3"));
    click("ok");
    if (message.isEmpty()) {
      QVERIFY(notifier_.messages.empty());
      QVERIFY(!dialog_->isVisible());
      // Every \n becomes CRLF and a final CRLF is added, e.g. "\nq\nq" gives "\r\nq\r\nq\r\n".
      QByteArray expected = declarations.toLatin1().replace("\n", "\r\n") + "\r\n";
      QCOMPARE(workdir_->read("bin/vard.ini"), expected);
      QCOMPARE(workdir_->read("bin/vara.ini"), QByteArray("2\r\n3\r\n"));
      // An empty line still counts: "\nq\nq" has 2 newlines, so 3 declarations.
      QCOMPARE(calculator_->variables().declarations.size(),
               static_cast<size_t>(declarations.count('\n') + 1));
    } else {
      // Exactly one message, and its text must match character for character.
      QCOMPARE(notifier_.messages, std::vector<std::string>{message.toStdString()});
      // The dialog stays open with the edits, and nothing reached the files.
      QVERIFY(dialog_->isVisible());
      QCOMPARE(editor("list")->toPlainText(), declarations);
      QCOMPARE(workdir_->read("bin/vard.ini"), QByteArray("a\r\n"));
      QCOMPARE(workdir_->read("bin/vara.ini"), QByteArray("1\r\n"));
      QCOMPARE(calculator_->variables().declarations, std::vector<std::string>{"a"});
      click("cancel");
    }
  }

  void closingReloadsTheFiles() {
    open("a\r\nb\r\n", "1\r\n");
    QCOMPARE(editor("list")->toPlainText(), QStringLiteral("a\nb"));
    QCOMPARE(editor("value")->toPlainText(), QStringLiteral("1"));
    // Both Cancel and closing the window throw the edits away and reload the editors from the
    // files, whose lines are joined by \n with no trailing newline.
    for (bool use_cancel : {true, false}) {
      editor("list")->setPlainText(QStringLiteral("changed"));
      editor("value")->clear();
      if (use_cancel) {
        click("cancel");
      } else {
        dialog_->close();
      }
      QCOMPARE(editor("list")->toPlainText(), QStringLiteral("a\nb"));
      QCOMPARE(editor("value")->toPlainText(), QStringLiteral("1"));
      QCOMPARE(workdir_->read("bin/vard.ini"), QByteArray("a\r\nb\r\n"));
      // Shown again so the next round starts from an open dialog.
      dialog_->show();
    }
    click("cancel");
  }

  // With three declarations and two assignments the new expression lands on line 3, beside w.
  void wizardAppendsToEachListOnItsOwn() {
    open("u\r\nv\r\nw\r\n", "1\r\n2\r\n");
    runWizard(QStringLiteral("z"), QStringLiteral("7"), "create");
    QCOMPARE(editor("list")->toPlainText(), QStringLiteral("u\nv\nw\nz"));
    QCOMPARE(editor("value")->toPlainText(), QStringLiteral("1\n2\n7"));
    // Nothing is written before OK.
    QCOMPARE(workdir_->read("bin/vard.ini"), QByteArray("u\r\nv\r\nw\r\n"));
    click("ok");
    QVERIFY(notifier_.messages.empty());
    QCOMPARE(workdir_->read("bin/vard.ini"), QByteArray("u\r\nv\r\nw\r\nz\r\n"));
    QCOMPARE(workdir_->read("bin/vara.ini"), QByteArray("1\r\n2\r\n7\r\n"));
    const VariableStore& store = calculator_->variables();
    // The store pairs the two lists by line number, so w takes 7 and z, with no third-line
    // partner, gets an empty assignment.
    QCOMPARE(std::string(store.Assignment(store.Find("w"))), std::string("7"));
    QCOMPARE(std::string(store.Assignment(store.Find("z"))), std::string());
  }

  void wizardIntoEmptyListsGivesTheFirstLine() {
    open("", "");
    runWizard(QStringLiteral("rate"), QStringLiteral("0.5*2"), "create");
    QCOMPARE(editor("list")->toPlainText(), QStringLiteral("rate"));
    QCOMPARE(editor("value")->toPlainText(), QStringLiteral("0.5*2"));
    click("ok");
    QCOMPARE(workdir_->read("bin/vard.ini"), QByteArray("rate\r\n"));
  }

  void wizardThenCancelLeavesEverything() {
    open("a\r\n", "1\r\n");
    runWizard(QStringLiteral("b"), QStringLiteral("2"), "create");
    // Cancel drops the lines the wizard appended, both in the files and in the store.
    click("cancel");
    QCOMPARE(workdir_->read("bin/vard.ini"), QByteArray("a\r\n"));
    QCOMPARE(workdir_->read("bin/vara.ini"), QByteArray("1\r\n"));
    QCOMPARE(calculator_->variables().declarations, std::vector<std::string>{"a"});
    QCOMPARE(editor("list")->toPlainText(), QStringLiteral("a"));
  }

  void wizardCloseAddsNothingAndEmptiesItsBoxes() {
    open("a\r\n", "1\r\n");
    // Close adds nothing to either list.
    runWizard(QStringLiteral("b"), QStringLiteral("2"), "close");
    QCOMPARE(editor("list")->toPlainText(), QStringLiteral("a"));
    // A name alone leaves Create disabled; the boxes come back empty next time.
    runWizard(QStringLiteral("b"), QString(), "close");
    VariableWizard* wizard = dialog_->wizard();
    QCOMPARE(control<QLineEdit>(wizard, "declaration")->text(), QString());
    QCOMPARE(control<QLineEdit>(wizard, "assignment")->text(), QString());
    click("cancel");
  }

  // Tab leaves an editor instead of typing a TAB into a name, so Assignments is reachable.
  void tabMovesThroughTheEditorsAndButtons() {
    open("a\r\n", "1\r\n");
    QApplication::setActiveWindow(dialog_.get());
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
    editor("list")->setFocus();
    editor("list")->moveCursor(QTextCursor::End);
    QTest::keyClick(editor("list"), Qt::Key_Return);
    QTest::keyClicks(editor("list"), QStringLiteral("q1"));
    QStringList visited;
    // Five Tabs starting in the list go through value, create, ok and cancel and then back to
    // list. After the first Tab, "5" is typed where the cursor lands in value, ahead of the
    // existing "1", which gives "51".
    for (int i = 0; i < 5; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited.append(QApplication::focusWidget()->objectName());
      if (i == 0) QTest::keyClicks(editor("value"), QStringLiteral("5"));
    }
    QCOMPARE(visited, (QStringList{"value", "create", "ok", "cancel", "list"}));
    // Backtab from the list wraps back to cancel.
    QTest::keyClick(editor("list"), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cancel"));
    QCOMPARE(editor("list")->toPlainText(), QStringLiteral("a\nq1"));
    QCOMPARE(editor("value")->toPlainText(), QStringLiteral("51"));
    click("cancel");
  }

  void captionsAndHints() {
    open("", "");
    // The object name is checked because tests and tools find the dialog through it.
    QCOMPARE(dialog_->objectName(), QStringLiteral("TForm5"));
    QCOMPARE(dialog_->windowTitle(), QStringLiteral("Variables"));
    QCOMPARE(editor("list")->toolTip(), QStringLiteral("Type in a variable name"));
    QCOMPARE(editor("value")->toolTip(), QStringLiteral("Type in a variable expression"));
    QCOMPARE(editor("list")->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(control<QPushButton>(dialog_.get(), "create")->text(), QStringLiteral("Create var."));
    QCOMPARE(control<QPushButton>(dialog_.get(), "create")->toolTip(),
             QStringLiteral("Open the variable creation wizard"));
    VariableWizard* wizard = dialog_->wizard();
    QCOMPARE(wizard->windowTitle(), QStringLiteral("Variable creation wizard"));
    // Create is the wizard's default button, so Return inside the wizard presses it.
    QVERIFY(control<QPushButton>(wizard, "create")->isDefault());
    QCOMPARE(control<QPushButton>(wizard, "create")->toolTip(), QStringLiteral("Create variable"));
    QCOMPARE(control<QPushButton>(wizard, "close")->toolTip(), QStringLiteral("Close form"));
    click("cancel");
  }
};

}  // namespace quorvex

// QTEST_MAIN builds the QApplication and runs every private slot of the class as a test.
QTEST_MAIN(quorvex::VariablesDialogTest)
#include "variables_dialog_test.moc"
