/*
 * Runs every options dialog through the two ways its settings file can fail, using one table so
 * each dialog faces the same checks. Make builds a dialog together with a spy on its reloadFailed
 * signal. Each Row pairs such a factory with the file to break and the message expected. Each loop
 * iteration builds its own working directory, notifier, watchdog and started calculator, so a
 * broken file never carries into the next row.
 */
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/calculator.h"
#include "common/messages.h"
#include "support/modal_driver.h"
#include "support/qt_workdir.h"
#include "support/recording_notifier.h"
#include "ui/options/general_options_dialog.h"
#include "ui/options/graph_options_dialog.h"
#include "ui/options/mask_options_dialog.h"
#include "ui/options/variables_dialog.h"

namespace quorvex {

using testing_support::ModalWatchdog;
using testing_support::QtWorkdir;
using testing_support::RecordingNotifier;

namespace {

// Owns a dialog together with the spy that watches it. Members are destroyed in reverse order, so
// the spy goes before the dialog.
struct Made {
  std::unique_ptr<QDialog> dialog;
  std::unique_ptr<QSignalSpy> failed;
};

// Extra arguments are taken by value and passed after the calculator and notifier; this is how the
// graph dialog gets its colour chooser. The spy is attached before the dialog is shown, so no
// reloadFailed emission is missed.
template <typename Dialog, typename... Extra>
Made Make(Calculator& calculator, Notifier& notifier, Extra... extra) {
  auto dialog = std::make_unique<Dialog>(calculator, notifier, extra...);
  auto failed = std::make_unique<QSignalSpy>(dialog.get(), &Dialog::reloadFailed);
  return {std::move(dialog), std::move(failed)};
}

struct Row {
  const char* name;
  const char* file;  // the one that fails
  // Both variables rows expect the same text naming the two files, whichever one of them is
  // broken.
  const char* message;
  std::function<Made(Calculator&, Notifier&)> make;
};

std::vector<Row> Rows() {
  return {
      {"general options", "bin/general.ini", "Quorvex could not find or open 'bin/general.ini'",
       [](Calculator& c, Notifier& n) { return Make<GeneralOptionsDialog>(c, n); }},
      {"mask options", "bin/mask.ini", "Quorvex could not find or open 'bin/mask.ini'",
       [](Calculator& c, Notifier& n) { return Make<MaskOptionsDialog>(c, n); }},
      {"graph options", "bin/graph.ini", "Quorvex could not find or open 'bin/graph.ini'",
       [](Calculator& c, Notifier& n) {
         // The graph dialog's constructor takes a colour chooser as its third argument.
         return Make<GraphOptionsDialog>(c, n, ColorChooser(ChooseColorWithDialog));
       }},
      {"variables, declarations", "bin/vard.ini",
       "Quorvex could not find or open 'bin/vara.ini' or 'bin/vard.ini'",
       [](Calculator& c, Notifier& n) { return Make<VariablesDialog>(c, n); }},
      {"variables, assignments", "bin/vara.ini",
       "Quorvex could not find or open 'bin/vara.ini' or 'bin/vard.ini'",
       [](Calculator& c, Notifier& n) { return Make<VariablesDialog>(c, n); }},
  };
}

}  // namespace

// A file that cannot be written keeps the dialog open with an error report; a file that cannot
// be read back when the dialog closes reports its two messages and asks the program to end.
class DialogFileFailuresTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void failedWriteKeepsTheDialogOpen() {
    for (const Row& row : Rows()) {
      QtWorkdir workdir;
      RecordingNotifier notifier;
      ModalWatchdog watchdog;
      Calculator calculator(workdir.root());
      QVERIFY(calculator.StartUp(notifier));
      Made made = row.make(calculator, notifier);
      made.dialog->show();
      const QByteArray before = workdir.read(row.file);
      // The original bytes are kept in before so that unblock can put them back and the last
      // comparison can show that Cancel did not rewrite the file.
      workdir.block(row.file);
      made.dialog->findChild<QPushButton*>(QStringLiteral("ok"))->click();
      // A failed write on OK leaves the dialog open with exactly one error report and no message
      // text.
      QVERIFY2(made.dialog->isVisible(), row.name);
      QCOMPARE(notifier.error_reports.size(), size_t{1});
      QVERIFY(notifier.messages.empty());
      // Once the file is back, Cancel reloads it without complaint.
      workdir.unblock(row.file, before);
      // With the file readable again, Cancel's reload succeeds, so the dialog closes and
      // reloadFailed never fires.
      made.dialog->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
      QVERIFY2(!made.dialog->isVisible(), row.name);
      QCOMPARE(made.failed->count(), 0);
      QCOMPARE(workdir.read(row.file), before);
      // Any modal window left waiting is named in the failure text.
      QVERIFY2(watchdog.blocked().isEmpty(), qPrintable(watchdog.blocked()));
    }
  }

  void failedReloadEndsTheProgram() {
    for (const Row& row : Rows()) {
      QtWorkdir workdir;
      RecordingNotifier notifier;
      ModalWatchdog watchdog;
      Calculator calculator(workdir.root());
      QVERIFY(calculator.StartUp(notifier));
      Made made = row.make(calculator, notifier);
      made.dialog->show();
      // With the file gone, Cancel's reload fails: the dialog still closes, emits reloadFailed
      // once and sends the not-found text followed by the closing notice.
      workdir.remove(row.file);
      made.dialog->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
      QVERIFY2(!made.dialog->isVisible(), row.name);
      QCOMPARE(made.failed->count(), 1);
      QCOMPARE(notifier.messages,
               (std::vector<std::string>{row.message, MessageText(MessageKind::kWillBeClosed)}));
      QVERIFY2(watchdog.blocked().isEmpty(), qPrintable(watchdog.blocked()));
    }
  }
};

}  // namespace quorvex

QTEST_MAIN(quorvex::DialogFileFailuresTest)
#include "dialog_file_failures_test.moc"
