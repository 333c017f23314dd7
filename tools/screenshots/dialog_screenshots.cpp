// Saves a picture of every options dialog page, the variable wizard and both browsers into
// OUTPUT_DIR, for a person to look over, from a scratch working directory seeded with BIN_DIR.
// Run by scripts/screenshot-dialogs.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

#include "app/calculator.h"
#include "ui/browsers/constants_browser.h"
#include "ui/browsers/functions_browser.h"
#include "ui/options/general_options_dialog.h"
#include "ui/options/graph_options_dialog.h"
#include "ui/options/mask_options_dialog.h"
#include "ui/options/variable_wizard.h"
#include "ui/options/variables_dialog.h"

namespace {

// Nothing here should fail; should it, the text goes to the terminal instead of a box.
class PrintingNotifier : public quorvex::Notifier {
 public:
  // Only message.text is used, so plain messages and error reports end in the same stderr line.
  void ShowMessage(const quorvex::Message& message) override { ShowErrorReport(message.text); }
  void ShowErrorReport(std::string_view text) override {
    // The length goes in through %.*s because a string_view need not end in a null character.
    std::fprintf(stderr, "message: %.*s\n", static_cast<int>(text.size()), text.data());
  }
};

void WriteFile(const QDir& dir, const char* name, const QByteArray& bytes) {
  QFile file(dir.filePath(QString::fromLatin1(name)));
  // If the file cannot be opened nothing is written and nothing is reported.
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

bool Save(QWidget& window, const QDir& folder, const QString& name) {
  // The window is shown and pending events processed before grab, so the picture shows laid-out
  // controls.
  window.show();
  QApplication::processEvents();
  const QString file = folder.filePath(name + QStringLiteral(".png"));
  const bool saved = window.grab().save(file);
  std::printf("%s %s\n", saved ? "saved" : "could not save", qPrintable(file));
  return saved;
}

// Every page of the window's tab widget, one picture each.
bool SavePages(QWidget& window, const QDir& folder, const QString& name) {
  // Takes the first QTabWidget found among the window's children. One file is written per page,
  // named from the window name plus the tab's text in lower case.
  auto* tabs = window.findChild<QTabWidget*>();
  bool saved = true;
  for (int page = 0; page < tabs->count(); ++page) {
    tabs->setCurrentIndex(page);
    // &= keeps the loop going after a failed save, so every page is still attempted.
    saved &= Save(window, folder, name + QStringLiteral("-") + tabs->tabText(page).toLower());
  }
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The QApplication is built before the argument check, since Qt must see argv first.
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR BIN_DIR\n", argv[0]);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  folder.mkpath(QStringLiteral("."));
  const QDir source(QString::fromLocal8Bit(argv[2]));
  // The scratch directory is deleted when main returns, so the dialogs only ever write to the
  // copy.
  QTemporaryDir work;
  const QDir bin(work.filePath(QStringLiteral("bin")));
  bin.mkpath(QStringLiteral("."));
  // Only plain files are copied, and the fresh bin folder means nothing is overwritten.
  for (const QString& name : source.entryList(QDir::Files)) {
    QFile::copy(source.filePath(name), bin.filePath(name));
  }
  // Some content, so that the pictures show filled controls.
  WriteFile(bin, "log.ini", "2*sqrt[16]+pi\r\nsin[x]*x\r\n(1+2)*3\r\n");
  // These are written after the copy, so they replace any copied log and variable files.
  WriteFile(bin, "vard.ini", "rate\r\nyears\r\n");
  WriteFile(bin, "vara.ini", "0,05\r\n10\r\n");

  using namespace quorvex;
  PrintingNotifier notifier;
  Calculator calculator(work.path().toStdString());
  // StartUp must succeed before any dialog is built; if it fails the run ends with 1 and no
  // pictures.
  if (!calculator.StartUp(notifier)) return 1;

  // Each Save adds its result here, so every picture is attempted and the exit code is 1 if any
  // failed.
  bool saved = true;
  GeneralOptionsDialog general(calculator, notifier);
  general.LoadLogViewer();
  saved &= SavePages(general, folder, QStringLiteral("general-options"));

  MaskOptionsDialog mask(calculator, notifier);
  mask.setSample(2);
  saved &= Save(mask, folder, QStringLiteral("mask-options"));

  VariablesDialog variables(calculator, notifier);
  saved &= Save(variables, folder, QStringLiteral("variables"));
  // The wizard is shown and grabbed on its own, not opened through Create var.
  saved &= Save(*variables.wizard(), folder, QStringLiteral("variable-wizard"));

  GraphOptionsDialog graph(calculator, notifier);
  saved &= SavePages(graph, folder, QStringLiteral("graph-options"));

  FunctionsBrowser functions(notifier);
  functions.show();
  // Showing first and then selecting row 3 leaves the fourth entry selected in the picture.
  functions.findChild<QListWidget*>(QStringLiteral("list"))->setCurrentRow(3);
  saved &= Save(functions, folder, QStringLiteral("functions"));

  ConstantsBrowser constants(notifier);
  constants.show();
  constants.findChild<QListWidget*>(QStringLiteral("list"))->setCurrentRow(0);
  saved &= Save(constants, folder, QStringLiteral("constants"));
  // 0 only if every picture was saved.
  return saved ? 0 : 1;
}
