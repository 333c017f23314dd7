#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "common/messages.h"

namespace quorvex {

// The window program's command line, read before any window or display exists: --help and
// --version print and end the program; every other argument is ignored, as it always was
// (Qt's own options such as -platform still reach QApplication).
enum class CommandLineRequest { kRun, kHelp, kVersion };

// ARGUMENTS holds the program name first, as argv does.
CommandLineRequest ReadCommandLine(const QStringList& arguments);
QString HelpText();
QString VersionText();

// What QApplication needs to find a display. Without one it aborts (status 134).
struct DisplayEnvironment {
  QString platform;  // QT_QPA_PLATFORM
  bool display = false;
  bool wayland_display = false;
};

// The message when the window cannot open for want of a display: the platform (Qt's -platform
// argument, else QT_QPA_PLATFORM) is X (xcb, or none named) and DISPLAY is unset, and with none
// named WAYLAND_DISPLAY is unset too. Other platforms (offscreen, ...) are left to Qt.
std::optional<Message> MissingDisplay(const QStringList& arguments,
                                      const DisplayEnvironment& environment);

// The exit status when the command line is answered without a window (help, version), or
// nothing when the window program should start.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);

}  // namespace quorvex
