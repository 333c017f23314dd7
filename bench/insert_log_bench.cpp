// Insert log in the main window: a log of many lines goes into the empty expression list, which
// is then laid out and painted. Adding the rows in one batch keeps this linear and measuring
// rows from cached character widths keeps it cheap. Reading the file alone is timed by
// BM_InsertLog100000Lines in quorvex_bench.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>

#include "app/calculator.h"
#include "ui/main_window/main_window.h"

namespace {

// Expressions of mixed length, like a long working session.
QByteArray LogText(int64_t lines) {
  QByteArray text;
  for (int64_t i = 0; i < lines; ++i) {
    text += "sin[" + QByteArray::number(i) + "]*2+" + QByteArray(static_cast<int>(i % 40), '1') +
            "\r\n";
  }
  return text;
}

// A working directory with the shipped bin/ and a log of the given length.
class LogDir {
 public:
  explicit LogDir(int64_t lines) {
    QDir().mkpath(dir_.filePath(QStringLiteral("bin")));
    const QDir source(QStringLiteral(QUORVEX_DEFAULT_BIN));
    for (const QString& name : source.entryList(QDir::Files)) {
      QFile::copy(source.filePath(name), dir_.filePath(QStringLiteral("bin/") + name));
    }
    QFile log(dir_.filePath(QStringLiteral("bin/log.ini")));
    if (log.open(QIODevice::WriteOnly | QIODevice::Truncate)) log.write(LogText(lines));
  }
  std::filesystem::path root() const { return dir_.path().toStdString(); }

 private:
  QTemporaryDir dir_;
};

void BM_InsertLogInWindow(benchmark::State& state) {
  LogDir dir(state.range(0));
  quorvex::Calculator calculator(dir.root());
  quorvex::MainWindow window(calculator, quorvex::MainWindowOptions{0, false});
  window.show();
  window.FormActivate();
  QApplication::processEvents();
  for (auto _ : state) {
    state.PauseTiming();
    window.clearClick();
    QApplication::processEvents();
    state.ResumeTiming();
    window.insertlogClick();
    // What the user waits for: the list laid out and painted with its last row in view.
    window.evaluate()->viewport()->repaint();
    QApplication::processEvents();
  }
  if (window.evaluate()->count() != state.range(0)) state.SkipWithError("rows missing");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InsertLogInWindow)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
