/*
 * Tests the helpers that copy a settings record into a window's controls and back, matching each
 * field to a child control by object name. ShowSettingFields fills the controls from a record.
 * ReadSettingFields writes the controls' values back into a record. MissingSettingControls lists
 * the field names that have no matching control of the right type. The helpers are run against a
 * small window built for the Probe record, then checked against the three real options dialogs and
 * their field tables.
 */
#include "ui/options/setting_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "app/calculator.h"
#include "support/probe_record.h"
#include "support/qt_workdir.h"
#include "support/recording_notifier.h"
#include "ui/options/color_swatch.h"
#include "ui/options/general_options_dialog.h"
#include "ui/options/graph_options_dialog.h"
#include "ui/options/mask_options_dialog.h"

namespace quorvex {

using testing_support::kProbeFields;
using testing_support::Probe;
using testing_support::QtWorkdir;
using testing_support::RecordingNotifier;

namespace {

// A window with one control of each kind, named as the probe's rows name them.
struct ProbeWindow {
  // The layout is given the window as parent, so each addWidget reparents a control to the window,
  // and the window deletes all four when the ProbeWindow is destroyed.
  ProbeWindow() {
    auto* layout = new QVBoxLayout(&window);
    shown->setObjectName(QStringLiteral("shown"));
    shape->setObjectName(QStringLiteral("shape"));
    // Three items are needed so that the index 2 set in the first test is a real entry and can be
    // read back.
    shape->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    label->setObjectName(QStringLiteral("label"));
    tint->setObjectName(QStringLiteral("tint"));
    for (QWidget* control : std::initializer_list<QWidget*>{shown, shape, label, tint}) {
      layout->addWidget(control);
    }
  }

  // The window is declared before the control pointers, so it already exists when the constructor
  // puts the controls into its layout.
  QWidget window;
  QCheckBox* shown = new QCheckBox;
  QComboBox* shape = new QComboBox;
  QLineEdit* label = new QLineEdit;
  ColorSwatch* tint = new ColorSwatch;
};

}  // namespace

class SettingControlsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void showsEachFieldInItsControlAndReadsItBack() {
    ProbeWindow probe;
    // "\x80" is the euro sign in Windows-1252: the text crosses into Unicode and back.
    const Probe shown{.shown = false, .shape = 2, .label = "\x80 5", .tint = 0x0000FF};
    ShowSettingFields<Probe>(&probe.window, kProbeFields, shown);
    QCOMPARE(probe.shown->isChecked(), false);
    QCOMPARE(probe.shape->currentIndex(), 2);
    QCOMPARE(probe.label->text(), QStringLiteral("\u20AC 5"));
    QCOMPARE(probe.tint->Color(), uint32_t{0x0000FF});

    Probe read;
    ReadSettingFields<Probe>(&probe.window, kProbeFields, read);
    // Reading back what was just shown must give an equal record, including the label after its
    // trip into Unicode and back.
    QVERIFY(read == shown);

    probe.shown->setChecked(true);
    probe.shape->setCurrentIndex(0);
    // The surrounding spaces are kept: the expected record below shows that reading does not trim
    // text.
    probe.label->setText(QStringLiteral("  kept  "));
    probe.tint->SetColor(0xABCDEF);
    // A field without a control keeps what the record holds.
    Probe edited{.hidden = true};
    ReadSettingFields<Probe>(&probe.window, kProbeFields, edited);
    QVERIFY(
        edited ==
        (Probe{.shown = true, .shape = 0, .label = "  kept  ", .tint = 0xABCDEF, .hidden = true}));
  }

  // A control that has been renamed away, or a name carried by a widget of another type, is
  // reported the same way as a missing control.
  void reportsControlsMissingOrOfTheWrongType() {
    ProbeWindow probe;
    QCOMPARE(MissingSettingControls<Probe>(&probe.window, kProbeFields), QStringList{});
    probe.shown->setObjectName(QStringLiteral("renamed"));
    auto* not_an_edit = new QLabel(&probe.window);
    // With its name cleared, the real edit box is no longer found, so the only child named "label"
    // is the QLabel.
    probe.label->setObjectName(QString());
    not_an_edit->setObjectName(QStringLiteral("label"));
    QCOMPARE(MissingSettingControls<Probe>(&probe.window, kProbeFields),
             (QStringList{QStringLiteral("shown"), QStringLiteral("label")}));
  }

  // A control renamed in a dialog would silently drop its setting from fill and read-back.
  void everyOptionsDialogHoldsEveryControlOfItsRecord() {
    QtWorkdir workdir;
    RecordingNotifier notifier;
    // The dialogs are built on a calculator started in a throwaway work folder, so their controls
    // exist as they would for a user.
    Calculator calculator(workdir.root());
    QVERIFY(calculator.StartUp(notifier));
    GeneralOptionsDialog general(calculator, notifier);
    QCOMPARE(MissingSettingControls<GeneralSettings>(&general, kGeneralFields), QStringList{});
    MaskOptionsDialog mask(calculator, notifier);
    QCOMPARE(MissingSettingControls<MaskSettings>(&mask, kMaskFields), QStringList{});
    GraphOptionsDialog graph(calculator, notifier);
    QCOMPARE(MissingSettingControls<GraphSettings>(&graph, kGraphFields), QStringList{});
  }
};

}  // namespace quorvex

QTEST_MAIN(quorvex::SettingControlsTest)
#include "setting_controls_test.moc"
