/*
 * Drives the mask options dialog through Qt Test: every slot builds a fresh working directory, a
 * calculator rooted in it and the dialog over that calculator, then types into or clicks the
 * dialog's named controls. Checks cover the preview label, the bytes of bin/mask.ini, the count of
 * applied signals and the calculator's mask state. init and cleanup bracket each slot.
 * closingAgainstTheFile loops over its own table, so it calls both itself for every row. cleanup
 * fails a test whenever the modal watchdog reports something blocked.
 */
#include "ui/options/mask_options_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "app/calculator.h"
#include "support/modal_driver.h"
#include "support/qt_workdir.h"
#include "support/recording_notifier.h"

namespace quorvex {

using testing_support::ModalWatchdog;
using testing_support::QtWorkdir;
using testing_support::RecordingNotifier;

class MaskOptionsDialogTest : public QObject {
  Q_OBJECT

 private:
  // Looks a control up by object name. qFatal aborts the whole test run instead of returning null,
  // so a renamed control stops at once with its name rather than crashing later on a null pointer.
  template <typename T>
  T* control(const char* name) {
    T* widget = dialog_->findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr) qFatal("no control %s", name);
    return widget;
  }
  QLineEdit* edit(const char* name) { return control<QLineEdit>(name); }
  QString preview() { return control<QLabel>("preview")->text(); }
  // The spy is attached before setSample and show, so an applied signal emitted while the dialog
  // opens is counted too.
  void open(long double sample) {
    QVERIFY(calculator_->StartUp(notifier_));
    dialog_ = std::make_unique<MaskOptionsDialog>(*calculator_, notifier_);
    applied_ = std::make_unique<QSignalSpy>(dialog_.get(), &MaskOptionsDialog::applied);
    dialog_->setSample(sample);
    dialog_->show();
  }

  std::unique_ptr<QtWorkdir> workdir_;
  RecordingNotifier notifier_;
  std::unique_ptr<Calculator> calculator_;
  std::unique_ptr<MaskOptionsDialog> dialog_;
  std::unique_ptr<QSignalSpy> applied_;
  std::unique_ptr<ModalWatchdog> watchdog_;

 private Q_SLOTS:
  // notifier_ is reassigned so messages recorded by an earlier slot or row do not carry over.
  void init() {
    workdir_ = std::make_unique<QtWorkdir>();
    notifier_ = RecordingNotifier();
    calculator_ = std::make_unique<Calculator>(workdir_->root());
    watchdog_ = std::make_unique<ModalWatchdog>();
  }
  void cleanup() {
    QVERIFY2(watchdog_->blocked().isEmpty(), qPrintable(watchdog_->blocked()));
    // The teardown order matters: the spy watches the dialog, the dialog holds a reference to
    // *calculator_, and the calculator is rooted in the working directory, so each is released
    // before the object it depends on.
    applied_.reset();
    dialog_.reset();
    calculator_.reset();
    workdir_.reset();
  }

  // The expected previews use a comma as the decimal separator although the mask is typed with a
  // dot. For example, 2.0 with prefix "Result: ", mask "0.000" and suffix " m" shows "Result:
  // 2,000 m". An empty mask gives the general form (0.1 shows "0,1"), and 1e20 does not fit
  // "0.00", so it shows "1E20".
  void previewFollowsTyping_data() {
    QTest::addColumn<double>("sample");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("shown");
    QTest::newRow("defaults write the general form") << 4.0 << "= "
                                                     << ""
                                                     << ""
                                                     << "= 4";
    QTest::newRow("empty mask keeps decimals") << 0.1 << "= "
                                               << ""
                                               << ""
                                               << "= 0,1";
    QTest::newRow("prefix pattern and suffix") << 2.0 << "Result: "
                                               << "0.000"
                                               << " m"
                                               << "Result: 2,000 m";
    QTest::newRow("too large for the pattern") << 1e20 << "= "
                                               << "0.00"
                                               << ""
                                               << "= 1E20";
    QTest::newRow("everything empty") << 2.5 << ""
                                      << ""
                                      << ""
                                      << "2,5";
  }
  void previewFollowsTyping() {
    QFETCH(double, sample);
    QFETCH(QString, prefix);
    QFETCH(QString, mask);
    QFETCH(QString, suffix);
    QFETCH(QString, shown);
    open(sample);
    // Type character by character, as a user would; the preview follows without any button.
    for (const char* name : {"prefix", "mask", "suffix"}) edit(name)->clear();
    // keyClicks sends one key per character, so the preview is only compared after the last
    // character of the suffix.
    QTest::keyClicks(edit("prefix"), prefix);
    QTest::keyClicks(edit("mask"), mask);
    QTest::keyClicks(edit("suffix"), suffix);
    QCOMPARE(preview(), shown);
    control<QPushButton>("cancel")->click();
  }

  // bin/mask.ini holds three CRLF-terminated lines: prefix, mask and suffix. Status().mask joins
  // them, so the custom file gives "Result: 0.000 m", and the defaults give "= " because their
  // mask and suffix lines are empty.
  void closingAgainstTheFile() {
    struct Row {
      const char* name;
      QByteArray before;
      const char* prefix;  // nullptr: press Default instead of typing
      const char* button;
      QByteArray after;
      const char* status;
    };
    const QByteArray defaults = "= \r\n\r\n\r\n";
    const QByteArray custom = "Result: \r\n0.000\r\n m\r\n";
    const Row rows[] = {
        {"ok writes the three lines", defaults, "Result: ", "ok", custom, "Result: 0.000 m"},
        {"cancel discards typing", defaults, "Result: ", "cancel", defaults, "= "},
        {"default then cancel changes nothing", custom, nullptr, "cancel", custom,
         "Result: 0.000 m"},
        {"default then ok writes the defaults", custom, nullptr, "ok", defaults, "= "},
    };
    for (const Row& row : rows) {
      // Each row needs its own working directory, calculator and watchdog; this replaces the
      // objects the slot-level init already made.
      init();
      // The file is written before open so that StartUp reads the row's starting contents.
      workdir_->write("bin/mask.ini", row.before);
      open(2);
      if (row.prefix != nullptr) {
        edit("prefix")->setText(QString::fromLatin1(row.prefix));
        edit("mask")->setText(QStringLiteral("0.000"));
        edit("suffix")->setText(QStringLiteral(" m"));
      } else {
        // Default only refills the edits ("= ", preview "= 2"). The third row shows that nothing
        // is written until ok.
        control<QPushButton>("default2")->click();
        QCOMPARE(edit("prefix")->text(), QStringLiteral("= "));
        QCOMPARE(preview(), QStringLiteral("= 2"));
      }
      control<QPushButton>(row.button)->click();
      QVERIFY2(!dialog_->isVisible(), row.name);
      QCOMPARE(workdir_->read("bin/mask.ini"), row.after);
      // applied fires once for ok and never for cancel.
      QCOMPARE(applied_->count(), qstrcmp(row.button, "ok") == 0 ? 1 : 0);
      QCOMPARE(QString::fromStdString(calculator_->Status().mask), QString::fromLatin1(row.status));
      // Checks that the closed dialog's edits and the calculator's in-memory mask agree, for both
      // the ok and the cancel rows.
      QCOMPARE(edit("prefix")->text().toStdString(), calculator_->mask().prefix);
      QCOMPARE(edit("suffix")->text().toStdString(), calculator_->mask().suffix);
      cleanup();
    }
  }

  void captionsAndHints() {
    open(0);
    QCOMPARE(dialog_->objectName(), QStringLiteral("TForm3"));
    QCOMPARE(dialog_->windowTitle(), QStringLiteral("Mask options"));
    QCOMPARE(edit("prefix")->toolTip(), QStringLiteral("Type in a prefix value for the answer"));
    QCOMPARE(edit("mask")->toolTip(),
             QStringLiteral("Type in a mask to be used as a layer over the answer"));
    QCOMPARE(edit("suffix")->toolTip(), QStringLiteral("Type in a suffix value for the answer"));
    // Being the default button, ok is the one Enter activates in the dialog.
    QVERIFY(control<QPushButton>("ok")->isDefault());
    control<QPushButton>("cancel")->click();
  }
};

}  // namespace quorvex

// QTEST_MAIN creates the application and runs the private slots in order. The moc include is
// needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(quorvex::MaskOptionsDialogTest)
#include "mask_options_dialog_test.moc"
