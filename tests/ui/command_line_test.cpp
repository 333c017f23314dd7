#include "ui/program/command_line.h"

#include <QTest>

#include "ui/program/project_info.h"

using quorvex::CommandLineRequest;

Q_DECLARE_METATYPE(CommandLineRequest)

// The window program's own options are read before any display exists; all other arguments,
// Qt's among them, must start the window as they always did.
class CommandLineTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void requestFromArguments_data();
  void requestFromArguments();
  void textsNameVersionAndAddresses();
};

void CommandLineTest::requestFromArguments_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<CommandLineRequest>("request");
  const auto run = CommandLineRequest::kRun;
  const auto help = CommandLineRequest::kHelp;
  const auto version = CommandLineRequest::kVersion;
  QTest::newRow("no arguments start the window") << QStringList{} << run;
  QTest::newRow("--help") << QStringList{"--help"} << help;
  QTest::newRow("-h") << QStringList{"-h"} << help;
  QTest::newRow("-?") << QStringList{"-?"} << help;
  QTest::newRow("--version") << QStringList{"--version"} << version;
  QTest::newRow("-v") << QStringList{"-v"} << version;
  QTest::newRow("help wins over version") << QStringList{"--version", "--help"} << help;
  QTest::newRow("an unknown option before --version is ignored")
      << QStringList{"--no-such-option", "--version"} << version;
  QTest::newRow("unknown options and files start the window")
      << QStringList{"--no-such-option", "some/file.txt"} << run;
  // Read as compact short options, Qt's -reverse would hold -v.
  QTest::newRow("Qt's -reverse is not -v") << QStringList{"-reverse"} << run;
  QTest::newRow("Qt's -platform with its value") << QStringList{"-platform", "offscreen"} << run;
  QTest::newRow("after --, --version is a file name") << QStringList{"--", "--version"} << run;
}

void CommandLineTest::requestFromArguments() {
  QFETCH(QStringList, arguments);
  QFETCH(CommandLineRequest, request);
  arguments.prepend(QStringLiteral("quorvex"));
  QCOMPARE(quorvex::ReadCommandLine(arguments), request);
}

void CommandLineTest::textsNameVersionAndAddresses() {
  QCOMPARE(quorvex::VersionText(), QStringLiteral("quorvex %1\n").arg(QUORVEX_VERSION));
  const QString help = quorvex::HelpText();
  QVERIFY(help.startsWith(QStringLiteral("Usage: quorvex ")));
  for (const char* part :
       {"--help", "--version", quorvex::kBugReportAddress, quorvex::kHomepageAddress}) {
    QVERIFY2(help.contains(QString::fromLatin1(part)), part);
  }
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
