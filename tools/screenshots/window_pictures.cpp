// Saves the main window after a solve, the graph window (its readout moved by keys, and a
// constant's chart), the table and statistics window and the general options in a light and
// a dark palette, at the scale the program runs at (QT_SCALE_FACTOR), as
// OUTPUT_DIR/<window>-<SCALE>-<light|dark>.png. Run by scripts/screenshot-windows at 100 % and
// 200 %, for a person to look over sizes and contrast.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "app/calculator.h"
#include "tools/screenshots/modal_steps.h"
#include "ui/main_window/main_window.h"
#include "ui/options/general_options_dialog.h"
#include "ui/widgets/dark_palette.h"

using quorvex::screenshots::ClickLater;
using quorvex::screenshots::ModalSteps;
using quorvex::screenshots::Save;

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR BIN_DIR SCALE\n", argv[0]);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  const QDir bin(QString::fromLocal8Bit(argv[2]));
  const QString scale = QString::fromLocal8Bit(argv[3]);
  QTemporaryDir work;
  quorvex::screenshots::CopyBinFolder(bin, work);
  QApplication::setStyle(QStringLiteral("Fusion"));
  const QPalette light = QApplication::style()->standardPalette();

  quorvex::Calculator calculator(work.path().toStdString());
  quorvex::MainWindow window(calculator, quorvex::MainWindowOptions{2500, false});
  window.show();
  window.FormActivate();
  quorvex::GraphSettings graph = calculator.graph();
  graph.start = "1";
  graph.stop = "10";
  graph.inc = "0,05";

  bool saved = true;
  for (const bool dark : {false, true}) {
    QApplication::setPalette(dark ? quorvex::DarkPalette() : light);
    graph.bcolor = dark ? 0x202020 : 0xFFFFFF;
    calculator.UseForThisSession(graph);
    const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
    auto name = [&](const char* window_name) {
      return out.filePath(
          QStringLiteral("%1-%2-%3.png").arg(QString::fromLatin1(window_name), scale, theme));
    };
    window.clearClick();
    window.input()->lineEdit()->setText(QStringLiteral("2*sqrt[16]+pi"));
    window.insertClick();
    window.solveClick();
    QApplication::processEvents();
    saved &= Save(&window, name("main"));

    std::vector<std::function<void(QWidget*)>> steps;
    steps.push_back([&](QWidget* modal) {
      QTimer::singleShot(400, modal, [&, modal] {
        // The readout moved by keys onto a point of the line, with the chart's focus mark.
        if (auto* chart = modal->findChild<QWidget*>(QStringLiteral("graph"))) {
          for (int step = 0; step < 60; ++step) {
            QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
            QApplication::sendEvent(chart, &right);
          }
          // The readout label takes its new width at the next layout pass.
          QApplication::processEvents();
        }
        saved &= Save(modal, name("graph"));
        ClickLater(modal, "table");
      });
    });
    steps.push_back([&](QWidget* table) {
      QTimer::singleShot(400, table, [&, table] {
        // With the confirmation of a copy in its status bar.
        if (auto* copy = table->findChild<QPushButton*>(QStringLiteral("copytable"))) copy->click();
        saved &= Save(table, name("table"));
        ClickLater(table, "close");
      });
    });
    steps.push_back([](QWidget* again) { ClickLater(again, "close"); });
    steps.push_back([&](QWidget* options) {
      QTimer::singleShot(400, options, [&, options] {
        saved &= Save(options, name("general-options"));
        ClickLater(options, "cancel");
      });
    });
    ModalSteps driver(std::move(steps));
    window.clearClick();
    window.input()->lineEdit()->setText(QStringLiteral("sin[x]"));
    window.insertClick();
    window.solveClick();
    window.optionsmenuClick();

    // A constant: the value axis is labelled at both ends.
    ModalSteps constant({[&](QWidget* modal) {
      QTimer::singleShot(400, modal, [&, modal] {
        saved &= Save(modal, name("graph-constant"));
        ClickLater(modal, "close");
      });
    }});
    window.clearClick();
    window.input()->lineEdit()->setText(QStringLiteral("x*0+5"));
    window.insertClick();
    window.solveClick();
  }
  return saved ? 0 : 1;
}
