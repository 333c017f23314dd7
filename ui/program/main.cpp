#include <QApplication>
#include <QScreen>
#include <csignal>
#include <filesystem>

#include "app/calculator.h"
#include "ui/main_window/main_window.h"
#include "ui/program/command_line.h"
#include "ui/program/launch_failure.h"
#include "ui/program/single_instance.h"
#include "ui/program/test_hooks.h"
#include "ui/widgets/icons.h"

// The calculator window. The data files are read from bin/ of the working directory.
int main(int argc, char* argv[]) {
  // Before QApplication, which needs a display.
  if (const std::optional<int> status = quorvex::AnswerCommandLine(argc, argv)) return *status;
  if (const std::optional<quorvex::Message> failure = quorvex::LaunchFailureMessage(argc, argv)) {
    return quorvex::ReportLaunchFailure(argc, argv, *failure);
  }
  // A save past the file-size limit must fail like any other write (and be reported), not end
  // the program with SIGXFSZ.
  std::signal(SIGXFSZ, SIG_IGN);
  // Taken before the toolkit reads and clears it, for the window that this start may hand over to.
  const QByteArray startup_id = qgetenv("DESKTOP_STARTUP_ID");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvex"));
  QApplication::setApplicationVersion(QStringLiteral(QUORVEX_VERSION));
  // Ties the windows to the installed desktop entry and icon (the Wayland app id).
  QGuiApplication::setDesktopFileName(QStringLiteral(QUORVEX_APP_ID));
  QApplication::setWindowIcon(quorvex::AppIcon());

  const std::filesystem::path folder = std::filesystem::current_path();
  quorvex::Calculator calculator(folder);
  quorvex::SingleInstance single_instance(folder);
  if (single_instance.HandOverToHolder([&calculator] { return calculator.LockFolder(); },
                                       startup_id)) {
    return 0;
  }
  quorvex::MainWindow window(calculator);
  QObject::connect(&single_instance, &quorvex::SingleInstance::forwardRequested, &window,
                   [&window](const QByteArray& id) { quorvex::BringForward(&window, id); });
  if (const QScreen* screen = window.screen()) {
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
  }
  quorvex::InstallTestHooks(app, window);
  window.show();
  const int status = QApplication::exec();
  return window.dataFileFailed() ? 1 : status;
}
