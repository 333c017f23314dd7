// The message kinds that only the windows produce, each through the window that shows it, with
// its kind (or its icon) and its text; together the rows must reach exactly the kinds that the
// core's catalogue test leaves to the windows.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <set>

#include "common/messages.h"
#include "graph/chart_model.h"
#include "graph/value_table.h"
#include "support/main_window_harness.h"
#include "support/message_reach.h"
#include "support/modal_driver.h"
#include "support/recording_notifier.h"
#include "ui/browsers/constants_browser.h"
#include "ui/browsers/functions_browser.h"
#include "ui/graph/graph_window.h"
#include "ui/graph/table_stats_window.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/status_panels.h"
#include "ui/program/command_line.h"
#include "ui/seams/desktop_links.h"
#include "ui/secondary/reminder_dialog.h"
#include "ui/widgets/save_file.h"
#include "ui/widgets/text_convert.h"

using quorvex::Message;
using quorvex::MessageKind;
using quorvex::testing_support::ModalDriver;
using quorvex::testing_support::RecordingNotifier;

// Registering the type lets std::function<Message()> sit in a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(std::function<Message()>)

namespace {

// The message a browser shows for a search that finds nothing.
template <typename Browser>
Message FailedSearch(const QString& text) {
  RecordingNotifier notifier;
  Browser browser(notifier);
  QTest::keyClicks(browser.template findChild<QLineEdit*>(QStringLiteral("search")), text);
  browser.template findChild<QPushButton*>(QStringLiteral("go"))->click();
  // Either no message or several gives a kCliError sentinel, a kind no row expects. The row then
  // fails with readable text instead of reading past an empty list.
  if (notifier.kinds.size() != 1) return {MessageKind::kCliError, "(no single message)"};
  return {notifier.kinds[0], notifier.messages[0]};
}

// The confirmation in the status bar after a copy or save of the table window; a status bar
// carries no kind, so the row names it.
Message TableConfirmation(MessageKind kind) {
  // The table is left empty. The chooser returns a path inside the temporary directory, so saving
  // opens no file dialog, and the message names that file, as in "Saved 'table.csv'". out must
  // outlive the save because the lambda captures it by reference.
  quorvex::ValueTable table;
  quorvex::TableStatsWindow window(table, nullptr);
  QTemporaryDir out;
  window.setSavePathChooser([&](QWidget*, const QString&, const QString&, const QString&) {
    return out.filePath(QStringLiteral("table.csv"));
  });
  if (kind == MessageKind::kTableCopied) window.copyTableClick();
  if (kind == MessageKind::kFileSaved) window.saveCsvClick();
  // The returned kind is simply the one passed in, so only the status text is really checked.
  return {kind, quorvex::ToCp1252(window.statusBar()->currentMessage())};
}

// The same in the main window's status bar after a solve of 6*7 and a copy.
class MainWindowCopy : quorvex::testing_support::MainWindowHarness {
 public:
  // Types 6*7, inserts it and solves before copying, so the answer and solution copies have
  // something to copy. The status text is read before StopMainWindow tears the window down.
  Message Confirmation(MessageKind kind) {
    StartMainWindow();
    window_->show();
    window_->FormActivate();
    QTest::keyClicks(window_->input()->lineEdit(), QStringLiteral("6*7"));
    window_->insertClick();
    window_->solveClick();
    if (kind == MessageKind::kAnswerCopied) window_->copyansmenuClick();
    if (kind == MessageKind::kSolutionCopied) window_->copysolmenuClick();
    const Message shown{kind, quorvex::ToCp1252(window_->status()->currentMessage())};
    StopMainWindow();
    return shown;
  }
};

}  // namespace

class MessageKindsTest : public QObject {
  Q_OBJECT

 private:
  // reached_ persists across every data row and slot of one run. everyWindowKindIsReached relies
  // on Qt Test running slots in declaration order, after reachedThroughItsWindow.
  std::set<MessageKind> reached_;

 private Q_SLOTS:
  void reachedThroughItsWindow_data() {
    // The kind is stored as an int, so the enum needs no metatype of its own.
    QTest::addColumn<int>("kind");
    QTest::addColumn<std::function<Message()>>("produce");
    QTest::addColumn<QString>("text");
    QTest::newRow("a function search that finds nothing")
        << int(MessageKind::kFunctionNotFound)
        << std::function<Message()>([] { return FailedSearch<quorvex::FunctionsBrowser>("zz"); })
        << "Could not find function 'zz'";
    QTest::newRow("a constant search that finds nothing")
        << int(MessageKind::kConstantNotFound)
        << std::function<Message()>([] { return FailedSearch<quorvex::ConstantsBrowser>("qq"); })
        << "Could not find constant 'qq'";
    // The save box is not a notifier's: its kind shows as the kind's icon.
    QTest::newRow("an export into a missing folder")
        << int(MessageKind::kCouldNotSave) << std::function<Message()>([] {
             // The sentinel stays when no modal appears. Only a message box with a warning icon
             // sets the kind. Closing the modal lets SaveFileOrSay return.
             ModalDriver driver;
             Message shown{MessageKind::kCliError, "(no box)"};
             driver.Expect([&](QWidget* modal) {
               if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                 if (box->icon() == QMessageBox::Warning) shown.kind = MessageKind::kCouldNotSave;
                 shown.text = quorvex::ToCp1252(box->text());
               }
               modal->close();
             });
             // The parent folder does not exist, so the write must fail and raise the box.
             quorvex::SaveFileOrSay(nullptr, QStringLiteral("/nonexistent-quorvex/t.csv"),
                                    QByteArray("x"));
             return shown;
           })
        << "Quorvex could not save '/nonexistent-quorvex/t.csv'";
    QTest::newRow("no mail program for the bug report")
        << int(MessageKind::kNoEmailProgram)
        << std::function<Message()>([] { return quorvex::BugReportFailedMessage(); })
        << "No e-mail program could be started. Please write to bugs@quorvex.example.org with "
           "the subject \"Quorvex: Report a bug\".";
    QTest::newRow("no web browser for the homepage")
        << int(MessageKind::kNoWebBrowser)
        << std::function<Message()>([] { return quorvex::HomepageFailedMessage(); })
        << "No web browser could be started. The homepage is https://quorvex.example.org/";
    // The reminder is a question of its own dialog; its text is the kind's.
    QTest::newRow("the long-operation reminder")
        << int(MessageKind::kLongRunReminder) << std::function<Message()>([] {
             // A missing "text" label yields "(no text)", which fails the text comparison.
             quorvex::ReminderDialog reminder;
             auto* label = reminder.findChild<QLabel*>(QStringLiteral("text"));
             return Message{MessageKind::kLongRunReminder,
                            label ? quorvex::ToCp1252(label->text()) : "(no text)"};
           })
        << "The requested operation may take a very long time to complete. Do you want to let "
           "the calculation continue, or stop the operation now?";
    QTest::newRow("the table copied")
        << int(MessageKind::kTableCopied)
        << std::function<Message()>([] { return TableConfirmation(MessageKind::kTableCopied); })
        << "Table copied";
    QTest::newRow("the table saved as CSV")
        << int(MessageKind::kFileSaved)
        << std::function<Message()>([] { return TableConfirmation(MessageKind::kFileSaved); })
        << "Saved 'table.csv'";
    QTest::newRow("the answer copied")
        << int(MessageKind::kAnswerCopied) << std::function<Message()>([] {
             return MainWindowCopy().Confirmation(MessageKind::kAnswerCopied);
           })
        << "Answer copied";
    QTest::newRow("the solution copied")
        << int(MessageKind::kSolutionCopied) << std::function<Message()>([] {
             return MainWindowCopy().Confirmation(MessageKind::kSolutionCopied);
           })
        << "Solution copied";
    QTest::newRow("the graph copied")
        << int(MessageKind::kGraphCopied) << std::function<Message()>([] {
             // The chart is given a single point before its window is built and copied.
             quorvex::ChartModel chart;
             chart.AddPoint(1, 1);
             quorvex::ValueTable table;
             quorvex::GraphWindow window(chart, table, nullptr);
             window.copyClick();
             return Message{MessageKind::kGraphCopied,
                            quorvex::ToCp1252(window.statusBar()->currentMessage())};
           })
        << "Graph copied";
    // Printed instead of the window when Qt would abort for want of a display.
    QTest::newRow("a start without a display")
        << int(MessageKind::kNoDisplay) << std::function<Message()>([] {
             // An empty optional means no message would be printed; the "(started)" sentinel then
             // fails both comparisons.
             return quorvex::MissingDisplay({QStringLiteral("quorvex")}, {})
                 .value_or(Message{MessageKind::kCliError, "(started)"});
           })
        << "quorvex: no display to open the window on (DISPLAY is not set); quorvex-cli solves "
           "without one";
  }

  void reachedThroughItsWindow() {
    QFETCH(int, kind);
    QFETCH(std::function<Message()>, produce);
    QFETCH(QString, text);
    // QCOMPARE returns from the slot on a mismatch, so only a row whose kind and text both match
    // adds its kind to reached_.
    const Message message = produce();
    QCOMPARE(int(message.kind), kind);
    QCOMPARE(QString::fromStdString(message.text), text);
    reached_.insert(static_cast<MessageKind>(kind));
  }

  void everyWindowKindIsReached() {
    const std::set<MessageKind> claimed(quorvex::testing_support::kWindowMessageKinds.begin(),
                                        quorvex::testing_support::kWindowMessageKinds.end());
    // Comparing sizes first reports a count difference on failure. Set equality then catches a
    // different kind at the same size, whether from a failed row, a missing row or an extra one.
    QCOMPARE(reached_.size(), claimed.size());
    QVERIFY(reached_ == claimed);
  }
};

// Runs both slots in declaration order, so the coverage check sees every row's result.
QTEST_MAIN(MessageKindsTest)
#include "message_kinds_test.moc"
