#include <QApplication>
#include <QDir>
#include <QScreen>
#include <csignal>
#include <filesystem>

#include "app/calculator.h"
#include "ui/main_window/main_window.h"
#include "ui/program/command_line.h"
#include "ui/program/single_instance.h"
#include "ui/program/test_hooks.h"
#include "ui/widgets/icons.h"

// The calculator window. The data files are read from bin/ of the working directory.
int main(int argc, char* argv[]) {
  // Before QApplication, which needs a display.
  if (const std::optional<int> status = quorvex::AnswerCommandLine(argc, argv)) return *status;
  // A save past the file-size limit must fail like any other write (and be reported), not end
  // the program with SIGXFSZ.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvex"));
  QApplication::setApplicationVersion(QStringLiteral(QUORVEX_VERSION));
  // Ties the windows to the installed desktop entry and icon (the Wayland app id).
  QGuiApplication::setDesktopFileName(QStringLiteral(QUORVEX_APP_ID));
  QApplication::setWindowIcon(quorvex::AppIcon());

  quorvex::SingleInstance single_instance(QDir::currentPath());
  if (single_instance.HandOver(2000)) return 0;
  single_instance.Listen();

  quorvex::Calculator calculator(std::filesystem::current_path());
  quorvex::MainWindow window(calculator);
  QObject::connect(&single_instance, &quorvex::SingleInstance::forwardRequested, &window,
                   [&window] { quorvex::BringForward(&window); });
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
