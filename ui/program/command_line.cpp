/*
 * Answers --help and --version, and checks for a display, all before any QApplication exists.
 * AnswerCommandLine turns argv into a QStringList and classifies it with ReadCommandLine. Help or
 * version text goes to stdout. For a normal run, it asks MissingDisplay whether the chosen Qt
 * platform can reach a display and prints the message to stderr when it cannot. Only a nullopt
 * result lets the caller go on and build the window.
 */
#include "ui/program/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <cstdio>
#include <cstdlib>

#include "ui/program/project_info.h"

namespace quorvex {

CommandLineRequest ReadCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  // "-reverse" (one of Qt's own options) must not read as -r -e -v ...
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(
      QStringList{QStringLiteral("h"), QStringLiteral("?"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  parser.addOption(help);
  parser.addOption(version);
  // Unknown arguments are no error: they are ignored.
  parser.parse(arguments);
  // Help is tested first, so "--version --help" prints the help.
  if (parser.isSet(help)) return CommandLineRequest::kHelp;
  if (parser.isSet(version)) return CommandLineRequest::kVersion;
  return CommandLineRequest::kRun;
}

QString HelpText() {
  return QStringLiteral(
             "Usage: quorvex [--help] [--version]\n"
             "Scientific calculator that solves expressions step by step.\n"
             "\n"
             "Opens the Quorvex window in $XDG_DATA_HOME/quorvex (by default\n"
             "~/.local/share/quorvex), whose bin/ holds the data files. Started again while\n"
             "that window is open, it brings the window forward. Other arguments are ignored.\n"
             "\n"
             "Options:\n"
             "  -h, --help     Print this help and exit.\n"
             "  -v, --version  Print the version and exit.\n"
             "\n"
             "Report bugs to: %1\n"
             "Homepage: %2\n")
      .arg(QString::fromLatin1(kBugReportAddress), QString::fromLatin1(kHomepageAddress));
}

QString VersionText() {
  return QStringLiteral("quorvex %1\n").arg(QString::fromLatin1(kProgramVersion));
}

std::optional<Message> MissingDisplay(const QStringList& arguments,
                                      const DisplayEnvironment& environment) {
  QString platforms = environment.platform;
  const qsizetype named = arguments.indexOf(QStringLiteral("-platform"));
  // The -platform argument outranks QT_QPA_PLATFORM; a -platform given last, with no value after
  // it, leaves the variable's choice in force.
  if (named >= 0 && named + 1 < arguments.size()) platforms = arguments[named + 1];
  // Qt tries each of a list such as "wayland;xcb" in turn.
  for (const QString& platform : platforms.split(QLatin1Char(';'))) {
    // An empty entry counts as needing X, but the test below also accepts WAYLAND_DISPLAY for it.
    const bool needs_x = platform.isEmpty() || platform == QLatin1String("xcb");
    // Example: with "wayland;xcb" and neither variable set, "wayland" is not X and returns nullopt
    // at once; "xcb" alone with DISPLAY unset falls through to kNoDisplay.
    if (!needs_x || environment.display || (platform.isEmpty() && environment.wayland_display)) {
      return std::nullopt;
    }
  }
  return MakeMessage(MessageKind::kNoDisplay);
}

std::optional<int> AnswerCommandLine(int argc, char* argv[]) {
  QStringList arguments;
  // argv[0] is kept, since ReadCommandLine expects the program name first.
  for (int index = 0; index < argc; ++index) arguments << QString::fromLocal8Bit(argv[index]);
  QString text;
  switch (ReadCommandLine(arguments)) {
    case CommandLineRequest::kRun: {
      auto is_set = [](const char* name) {
        const char* value = std::getenv(name);
        // A variable set to the empty string counts as unset.
        return value != nullptr && *value != '\0';
      };
      const char* platform = std::getenv("QT_QPA_PLATFORM");
      const std::optional<Message> missing =
          MissingDisplay(arguments, {QString::fromLocal8Bit(platform ? platform : ""),
                                     is_set("DISPLAY"), is_set("WAYLAND_DISPLAY")});
      if (!missing) return std::nullopt;
      std::fprintf(stderr, "%s\n", missing->text.c_str());
      return 1;
    }
    case CommandLineRequest::kHelp:
      text = HelpText();
      break;
    case CommandLineRequest::kVersion:
      text = VersionText();
      break;
  }
  const QByteArray bytes = text.toLocal8Bit();
  // A short fwrite and a failed fflush both count as failure, since buffered bytes may fail only
  // when they are flushed.
  const bool written = std::fwrite(bytes.constData(), 1, bytes.size(), stdout) ==
                           static_cast<size_t>(bytes.size()) &&
                       std::fflush(stdout) == 0;
  // A closed or full output is a failure, not a silent success.
  return written ? 0 : 1;
}

}  // namespace quorvex
