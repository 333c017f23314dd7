#include "ui/program/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <cstdio>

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

std::optional<int> AnswerCommandLine(int argc, char* argv[]) {
  QStringList arguments;
  for (int index = 0; index < argc; ++index) arguments << QString::fromLocal8Bit(argv[index]);
  QString text;
  switch (ReadCommandLine(arguments)) {
    case CommandLineRequest::kRun:
      return std::nullopt;
    case CommandLineRequest::kHelp:
      text = HelpText();
      break;
    case CommandLineRequest::kVersion:
      text = VersionText();
      break;
  }
  const QByteArray bytes = text.toLocal8Bit();
  const bool written = std::fwrite(bytes.constData(), 1, bytes.size(), stdout) ==
                           static_cast<size_t>(bytes.size()) &&
                       std::fflush(stdout) == 0;
  // A closed or full output is a failure, not a silent success.
  return written ? 0 : 1;
}

}  // namespace quorvex
