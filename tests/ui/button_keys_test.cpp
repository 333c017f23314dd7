// Enter on a focused button presses that button, in every dialog and window; Enter anywhere else
// presses the window's default button. Ctrl+Tab turns the pages whatever control has the focus,
// and a reader names a drop-down list by its label. A copy or a save says so in the status bar.
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

#include "graph/chart_model.h"
#include "graph/value_table.h"
#include "support/main_window_harness.h"
#include "ui/graph/graph_window.h"
#include "ui/graph/table_stats_window.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/status_panels.h"
#include "ui/options/edit_item_dialog.h"
#include "ui/options/general_options_dialog.h"
#include "ui/options/graph_options_dialog.h"
#include "ui/options/mask_options_dialog.h"
#include "ui/options/variables_dialog.h"

using quorvex::MainWindow;
using quorvex::TableStatsWindow;
using quorvex::ValueTable;
using quorvex::testing_support::MainWindowHarness;

// Picks a dialog of the main window.
using DialogOf = std::function<QDialog*(const MainWindow&)>;
// Changes the shown dialog's settings the way a user would.
using Edit = std::function<void(QDialog*)>;
// Registers the two std::function aliases as metatypes so they can travel as QTest data columns.
Q_DECLARE_METATYPE(DialogOf)
Q_DECLARE_METATYPE(Edit)

namespace {

// As in the other tests, a missing control stops the run through qFatal.
template <typename T>
T* Named(const QWidget* window, const char* name) {
  T* control = window->findChild<T*>(QString::fromLatin1(name));
  if (control == nullptr) qFatal("no control %s", name);
  return control;
}

// End moves the cursor past the existing content, so the typed text is appended rather than
// inserted at the start.
void TypeInto(QDialog* dialog, const char* name, const QString& text) {
  QWidget* field = Named<QWidget>(dialog, name);
  QTest::keyClick(field, Qt::Key_End);
  QTest::keyClicks(field, text);
}

}  // namespace

class ButtonKeysTest : public QObject, MainWindowHarness {
  Q_OBJECT

 private Q_SLOTS:
  // Each test gets a fresh main window that is shown and sent FormActivate before the test body
  // runs.
  void init() {
    StartMainWindow();
    window_->show();
    window_->FormActivate();
  }
  // Both values are read before teardown and compared after it, so a failing compare cannot skip
  // StopMainWindow. pending() must be 0, so every Expect a test sets up has to be used.
  void cleanup() {
    const QStringList unexpected = driver_->unexpected();
    const int pending = driver_->pending();
    StopMainWindow();
    QCOMPARE(unexpected, QStringList());
    QCOMPARE(pending, 0);
  }

  // Columns: the dialog getter, the settings file under dir_ that the dialog writes, and an edit
  // that makes the dialog differ from that file.
  void settingsDialogs_data() {
    QTest::addColumn<DialogOf>("dialogOf");
    QTest::addColumn<QString>("file");
    QTest::addColumn<Edit>("edit");
    QTest::newRow("general options")
        << DialogOf([](const MainWindow& w) { return w.generalOptionsDialog(); })
        << "bin/general.ini" << Edit([](QDialog* d) { Named<QCheckBox>(d, "solcheck")->toggle(); });
    QTest::newRow("mask options") << DialogOf([](const MainWindow& w) {
      return w.maskOptionsDialog();
    }) << "bin/mask.ini" << Edit([](QDialog* d) { TypeInto(d, "prefix", QStringLiteral("#")); });
    QTest::newRow("graph options")
        << DialogOf([](const MainWindow& w) { return w.graphOptionsDialog(); }) << "bin/graph.ini"
        << Edit([](QDialog* d) { TypeInto(d, "start", QStringLiteral("5")); });
    QTest::newRow("variables") << DialogOf([](const MainWindow& w) {
      return w.variablesDialog();
    }) << "bin/vard.ini" << Edit([](QDialog* d) { TypeInto(d, "list", QStringLiteral("zz")); });
  }

  // The fault: Enter on Cancel fell through to OK and saved.
  void settingsDialogs() {
    // The file's bytes are captured before the dialog opens. After the edit and Enter on the
    // focused Cancel, the dialog must be hidden and the file unchanged byte for byte.
    QFETCH(DialogOf, dialogOf);
    QFETCH(QString, file);
    QFETCH(Edit, edit);
    QDialog* dialog = dialogOf(*window_);
    const QByteArray before = dir_->read(qPrintable(file));

    dialog->show();
    edit(dialog);
    auto* cancel = Named<QPushButton>(dialog, "cancel");
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dir_->read(qPrintable(file)), before);
  }

  void enterInAFieldPressesOk() {
    // A line edit and a check box pass Enter on to the dialog, whose default button is OK, also
    // after Enter on Cancel closed it last time.
    QDialog* mask = window_->maskOptionsDialog();
    mask->show();
    QVERIFY(QTest::qWaitForWindowActive(mask));
    auto* cancel = Named<QPushButton>(mask, "cancel");
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    // Closed through Cancel once, the dialog is shown again; Enter typed in the prefix field must
    // now go to OK, which writes a file starting "= #".
    QVERIFY(!mask->isVisible());
    mask->show();
    QVERIFY(QTest::qWaitForWindowActive(mask));
    auto* prefix = Named<QLineEdit>(mask, "prefix");
    QTest::keyClicks(prefix, QStringLiteral("#"));
    QTest::keyClick(prefix, Qt::Key_Return);
    QVERIFY(!mask->isVisible());
    QVERIFY(dir_->read("bin/mask.ini").startsWith("= #"));

    QDialog* general = window_->generalOptionsDialog();
    const QByteArray before = dir_->read("bin/general.ini");
    general->show();
    auto* solcheck = Named<QCheckBox>(general, "solcheck");
    solcheck->toggle();
    // Key_Enter is the keypad key, while Return above is the main key; both must press OK from a
    // check box.
    QTest::keyClick(solcheck, Qt::Key_Enter);
    QVERIFY(!general->isVisible());
    QVERIFY(dir_->read("bin/general.ini") != before);
  }

  void enterOnASwatchOpensTheColourDialog() {
    QDialog* dialog = window_->graphOptionsDialog();
    dialog->show();
    const QByteArray before = dir_->read("bin/graph.ini");
    QString opened;
    // The handler runs when the next modal appears: it records the modal's class name and closes
    // it, so the test does not block.
    driver_->Expect([&](QWidget* modal) {
      opened = QString::fromLatin1(modal->metaObject()->className());
      modal->close();
    });
    auto* swatch = Named<QPushButton>(dialog, "gcolor");
    QTest::keyClick(swatch, Qt::Key_Return);
    QCOMPARE(opened, QStringLiteral("QColorDialog"));
    // The colour dialog opened, yet the options dialog stays open and its file is unchanged;
    // reject then closes it without saving.
    QVERIFY(dialog->isVisible());
    QCOMPARE(dir_->read("bin/graph.ini"), before);
    dialog->reject();
  }

  void enterOnCancelKeepsTheListItem() {
    QTest::keyClicks(window_->input()->lineEdit(), QStringLiteral("1+1"));
    window_->insertClick();
    // The edit dialog opens modally from edititemClick. The handler changes the text to "2+2" and
    // then presses Enter on Cancel, so the item must stay "1+1".
    driver_->Expect([](QWidget* modal) {
      auto* edit = Named<QLineEdit>(modal, "edit");
      edit->setText(QStringLiteral("2+2"));
      QTest::keyClick(Named<QPushButton>(modal, "cancel"), Qt::Key_Return);
    });
    window_->edititemClick();
    QCOMPARE(window_->evaluate()->item(0)->text(), QStringLiteral("1+1"));
  }

  void tableWindowButtons() {
    ValueTable table;
    TableStatsWindow tables(table, nullptr);
    QTemporaryDir out;
    // The chooser replaces the save dialog and returns a path without an extension; the window
    // adds ".csv", giving points.csv.
    tables.setSavePathChooser([&](QWidget*, const QString&, const QString&, const QString&) {
      return out.filePath(QStringLiteral("points"));
    });
    tables.show();
    // The clipboard is cleared so the startsWith check cannot pass on leftover contents.
    QGuiApplication::clipboard()->clear();

    QTest::keyClick(tables.copyTableButton(), Qt::Key_Return);
    QVERIFY(tables.isVisible());
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("x;f(x)")));
    QCOMPARE(tables.statusBar()->currentMessage(), QStringLiteral("Table copied"));
    // What a screen reader reads of the status bar.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(tables.statusBar());
    // The status message must also be the status bar's accessible Name, the text a screen reader
    // announces.
    QVERIFY(reader != nullptr);
    QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Table copied"));

    QTest::keyClick(tables.saveCsvButton(), Qt::Key_Enter);
    QVERIFY(tables.isVisible());
    QVERIFY(QFile::exists(out.filePath(QStringLiteral("points.csv"))));
    QCOMPARE(tables.statusBar()->currentMessage(), QStringLiteral("Saved 'points.csv'"));

    // Anywhere else Enter presses Close, the default button.
    QTest::keyClick(Named<QWidget>(&tables, "table"), Qt::Key_Return);
    QVERIFY(!tables.isVisible());
  }

  void graphWindowButtons() {
    quorvex::ChartModel chart;
    // Three points, (0,0), (1,1) and (2,2), give the chart something to draw, so the copied image
    // is not null.
    for (int x = 0; x < 3; ++x) chart.AddPoint(x, x);
    ValueTable table;
    quorvex::GraphWindow graph(chart, table, nullptr);
    QTemporaryDir out;
    graph.setSavePathChooser([&](QWidget*, const QString&, const QString&, const QString&) {
      return out.filePath(QStringLiteral("curve"));
    });
    graph.show();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(graph.copy(), Qt::Key_Return);
    QVERIFY(graph.isVisible());
    QVERIFY(!QGuiApplication::clipboard()->image().isNull());
    QCOMPARE(graph.statusBar()->currentMessage(), QStringLiteral("Graph copied"));
    Named<QAction>(&graph, "savesvg")->trigger();
    QVERIFY(QFile::exists(out.filePath(QStringLiteral("curve.svg"))));
    QCOMPARE(graph.statusBar()->currentMessage(), QStringLiteral("Saved 'curve.svg'"));
  }

  void tableSaveThatFailsConfirmsNothing() {
    ValueTable table;
    TableStatsWindow tables(table, nullptr);
    // The path sits in a directory that does not exist, so the save fails. Exactly one message
    // must appear, and the status bar must stay empty rather than claim a save.
    tables.setSavePathChooser([](QWidget*, const QString&, const QString&, const QString&) {
      return QStringLiteral("/nonexistent-quorvex/points.csv");
    });
    tables.show();
    driver_->ExpectMessage();
    tables.saveCsvButton()->click();
    QCOMPARE(driver_->messages().size(), 1);
    QCOMPARE(tables.statusBar()->currentMessage(), QString());
  }

  void mainWindowButtons() {
    // Enter on a focused list button presses it instead of Insert.
    for (const char* text : {"1+1", "2+2"}) {
      QTest::keyClicks(window_->input()->lineEdit(), QString::fromLatin1(text));
      window_->insertClick();
    }
    QTest::keyClicks(window_->input()->lineEdit(), QStringLiteral("3+3"));
    // Enter on the focused deleteitem button takes the list from 2 items to 1 and leaves the typed
    // "3+3" in the input without inserting it.
    QTest::keyClick(Named<QToolButton>(window_.get(), "deleteitem"), Qt::Key_Return);
    QCOMPARE(window_->evaluate()->count(), 1);
    QCOMPARE(window_->input()->currentText(), QStringLiteral("3+3"));
    // Enter on Solve solves the selected item, not the typed text.
    QTest::keyClick(window_->solve(), Qt::Key_Return);
    // "= 2" shows that Solve solved the remaining "1+1" rather than the typed "3+3", which would
    // give 6; the count staying at 1 shows nothing was inserted.
    QCOMPARE(window_->answer()->text(), QStringLiteral("= 2"));
    QCOMPARE(window_->evaluate()->count(), 1);
  }

  void copiesAreConfirmed() {
    // 6*7 gives the answer 42, which copying the answer must place on the clipboard as "42".
    QTest::keyClicks(window_->input()->lineEdit(), QStringLiteral("6*7"));
    window_->insertClick();
    window_->solveClick();
    QStatusBar* status = window_->status();
    window_->copyansmenuClick();
    QCOMPARE(status->currentMessage(), QStringLiteral("Answer copied"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("42"));
    window_->copysolmenuClick();
    QCOMPARE(status->currentMessage(), QStringLiteral("Solution copied"));
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Step 1: ")));
  }

  void ctrlTabTurnsThePagesFromTheComboBox() {
    QDialog* dialog = window_->generalOptionsDialog();
    dialog->show();
    auto* tabs = Named<QTabWidget>(dialog, "tabs");
    auto* combo = Named<QComboBox>(dialog, "numbersys");
    // Walks up from the combo box to the widget that tabs lists as a page, which is the page that
    // holds the combo.
    QWidget* holder = combo;
    while (holder != nullptr && tabs->indexOf(holder) < 0) holder = holder->parentWidget();
    QVERIFY(holder != nullptr);
    const int page = tabs->indexOf(holder);
    tabs->setCurrentIndex(page);
    const int system = combo->currentIndex();
    QTest::keyClick(combo, Qt::Key_Tab, Qt::ControlModifier);
    // Ctrl+Tab moves to the next page, wrapping around: with 3 pages, page 2 goes to 0. The
    // combo's unchanged choice shows the key did not reach the combo.
    QCOMPARE(tabs->currentIndex(), (page + 1) % tabs->count());
    QCOMPARE(combo->currentIndex(), system);
    tabs->setCurrentIndex(page);
    QTest::keyClick(combo, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    // Ctrl+Shift+Backtab moves back one page: (page + count - 1) % count, so with 3 pages, page 0
    // goes to 2.
    QCOMPARE(tabs->currentIndex(), (page + tabs->count() - 1) % tabs->count());
    QCOMPARE(combo->currentIndex(), system);
    dialog->reject();
  }

  void dropDownListIsNamedByItsLabel() {
    QDialog* dialog = window_->generalOptionsDialog();
    dialog->show();
    auto* combo = Named<QComboBox>(dialog, "numbersys");
    // The screen reader must see a ComboBox named by its label, whose value is the current text;
    // after the last item is chosen, the value follows while the name stays.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(combo);
    QVERIFY(reader != nullptr);
    QCOMPARE(reader->role(), QAccessible::ComboBox);
    QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Number system"));
    QCOMPARE(reader->text(QAccessible::Value), QStringLiteral("Decimal"));
    // The list of choices stays its child, as in any combo box.
    QCOMPARE(reader->childCount(), 1);
    QCOMPARE(reader->child(0)->object(), combo->view());
    combo->setCurrentIndex(combo->count() - 1);
    QCOMPARE(reader->text(QAccessible::Value), combo->itemText(combo->count() - 1));
    QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Number system"));
    dialog->reject();
  }
};

QTEST_MAIN(ButtonKeysTest)
#include "button_keys_test.moc"
