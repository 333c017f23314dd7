#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace quorvex {

// The window program's command line, read before any window or display exists: --help and
// --version print and end the program; every other argument is ignored, as it always was
// (Qt's own options such as -platform still reach QApplication).
enum class CommandLineRequest { kRun, kHelp, kVersion };

// ARGUMENTS holds the program name first, as argv does.
CommandLineRequest ReadCommandLine(const QStringList& arguments);
QString HelpText();
QString VersionText();

// The exit status when the command line is answered without a window (help, version), or
// nothing when the window program should start.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);

}  // namespace quorvex
