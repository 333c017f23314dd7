/*
 * Turns the launcher's --launch-failure command line into a message and reports it.
 * LaunchFailureMessage accepts only the exact argument count for each kind of failure.
 * ReportLaunchFailure always prints to stderr first, and builds a QApplication only for the
 * message box, when stderr is no terminal and a display variable is set.
 */
#include "ui/program/launch_failure.h"

#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "ui/seams/qt_notifier.h"

namespace quorvex {
namespace {

bool DisplayAtHand() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return true;
  }
  return false;
}

}  // namespace

std::optional<Message> LaunchFailureMessage(int argc, const char* const argv[]) {
  // Example: argv {program, --launch-failure, folder, /f, reason} has argc 5 and gives
  // kLaunchFolderFailed; one value more or less gives nullopt.
  if (argc < 3 || std::string_view(argv[1]) != "--launch-failure") return std::nullopt;
  const std::string_view what = argv[2];
  if (what == "folder" && argc == 5) {
    return MakeMessage(MessageKind::kLaunchFolderFailed, {argv[3], argv[4]});
  }
  if (what == "copy" && argc == 6) {
    return MakeMessage(MessageKind::kLaunchCopyFailed, {argv[3], argv[4], argv[5]});
  }
  return std::nullopt;
}

int ReportLaunchFailure(int argc, char* argv[], const Message& message) {
  std::fprintf(stderr, "%s\n", message.text.c_str());
  std::fflush(stderr);
  if (::isatty(STDERR_FILENO) == 1 || !DisplayAtHand()) return 0;
  QApplication app(argc, argv);
  // Paths come as the system's bytes (UTF-8), not as the engine's single-byte text.
  QMessageBox box(QtNotifier::IconFor(message.kind), QStringLiteral("Quorvex"),
                  QString::fromLocal8Bit(message.text), QMessageBox::Ok);
  box.setObjectName(QStringLiteral("errorreport"));
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  box.exec();
  return 0;
}

}  // namespace quorvex
