// Only in quorvex_test_build: the environment variables that real-window tests set.
#include "ui/program/test_hooks.h"

#include <QTimer>

#include "ui/main_window/main_window.h"
#include "ui/program/test_probe.h"
#include "ui/seams/qt_graph_host.h"

namespace quorvex {

void InstallTestHooks(QApplication& app, MainWindow& window) {
  // QUORVEX_QUIT_AFTER_MS ends the program after that many milliseconds, also from inside the
  // start-up's modal windows.
  bool quit_after_given = false;
  const int quit_after_ms =
      qEnvironmentVariableIntValue("QUORVEX_QUIT_AFTER_MS", &quit_after_given);
  if (quit_after_given) QTimer::singleShot(quit_after_ms, &app, [] { QCoreApplication::exit(0); });
  // QUORVEX_TEST_REMINDER_MS shortens the 10 seconds of calculation after which a graph run
  // offers to stop.
  bool reminder_given = false;
  const int reminder_ms = qEnvironmentVariableIntValue("QUORVEX_TEST_REMINDER_MS", &reminder_given);
  if (reminder_given && reminder_ms > 0) {
    window.graphHost()->setReminderInterval(static_cast<uint32_t>(reminder_ms));
  }
  // QUORVEX_TEST_PROBE names the file the probe writes the window state to.
  TestProbe::StartFromEnvironment(&app);
}

}  // namespace quorvex
