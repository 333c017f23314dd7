/*
 * Checks, through Qt Test's data-driven slots, how the window program reads its command line
 * before any display exists. It covers which request the arguments ask for, the version and help
 * texts, how failures handed over by the launcher are worded, and when a missing display is
 * reported. Each data slot fills rows that its paired test slot fetches, with a program name
 * prepended as argument zero. launchFailureIsWorded records each message kind it sees in reached_,
 * and everyLauncherKindIsReached then compares that set with the launcher's claimed kinds, so it
 * relies on Qt Test running slots in declaration order.
 */
#include "ui/program/command_line.h"

#include <QTest>
#include <set>
#include <vector>

#include "support/message_reach.h"
#include "ui/program/launch_failure.h"
#include "ui/program/project_info.h"

using quorvex::CommandLineRequest;
using quorvex::DisplayEnvironment;

// Registers CommandLineRequest with Qt's meta-type system, so it can serve as a QTest data column
// and be read back with QFETCH.
Q_DECLARE_METATYPE(CommandLineRequest)

// The window program's own options are read before any display exists; all other arguments,
// Qt's among them, must start the window as they always did.
class CommandLineTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void requestFromArguments_data();
  void requestFromArguments();
  void textsNameVersionAndAddresses();
  void launchFailureIsWorded_data();
  void launchFailureIsWorded();
  void everyLauncherKindIsReached();
  void displayMissing_data();
  void displayMissing();

 private:
  // Message kinds produced across all rows of launchFailureIsWorded; read once afterwards by
  // everyLauncherKindIsReached.
  std::set<quorvex::MessageKind> reached_;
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
  // With both options present, help is chosen whatever their order; here --version comes first and
  // help still results.
  QTest::newRow("help wins over version") << QStringList{"--version", "--help"} << help;
  QTest::newRow("an unknown option before --version is ignored")
      << QStringList{"--no-such-option", "--version"} << version;
  QTest::newRow("unknown options and files start the window")
      << QStringList{"--no-such-option", "some/file.txt"} << run;
  // Read as compact short options, Qt's -reverse would hold -v.
  QTest::newRow("Qt's -reverse is not -v") << QStringList{"-reverse"} << run;
  // The value after -platform is taken together with it, and the row expects the window to start.
  QTest::newRow("Qt's -platform with its value") << QStringList{"-platform", "offscreen"} << run;
  // Everything after -- is positional, so this spelling no longer asks for the version.
  QTest::newRow("after --, --version is a file name") << QStringList{"--", "--version"} << run;
}

void CommandLineTest::requestFromArguments() {
  QFETCH(QStringList, arguments);
  QFETCH(CommandLineRequest, request);
  // A real argv carries the program name first, so it is added here and the rows list only what
  // follows it.
  arguments.prepend(QStringLiteral("quorvex"));
  QCOMPARE(quorvex::ReadCommandLine(arguments), request);
}

void CommandLineTest::textsNameVersionAndAddresses() {
  // The version text is the program name, a space, the build's QUORVEX_VERSION and a trailing
  // newline.
  QCOMPARE(quorvex::VersionText(), QStringLiteral("quorvex %1\n").arg(QUORVEX_VERSION));
  const QString help = quorvex::HelpText();
  QVERIFY(help.startsWith(QStringLiteral("Usage: quorvex ")));
  // Each required piece must appear in the help text; QVERIFY2 prints the missing piece when the
  // check fails.
  for (const char* part :
       {"--help", "--version", quorvex::kBugReportAddress, quorvex::kHomepageAddress}) {
    QVERIFY2(help.contains(QString::fromLatin1(part)), part);
  }
}

// The launcher hands its failures to the window program, which words them from the catalogue.
void CommandLineTest::launchFailureIsWorded_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("kind");  // -1: no failure, the window starts
  QTest::addColumn<QString>("text");
  QTest::newRow("data folder")
      << QStringList{"--launch-failure", "folder", "/home/ana/.local/share/quorvex/bin",
                     "Permission denied"}
      << static_cast<int>(quorvex::MessageKind::kLaunchFolderFailed)
      << "Quorvex could not make or enter its data folder '/home/ana/.local/share/quorvex/bin': "
         "Permission denied";
  QTest::newRow("default file")
      << QStringList{"--launch-failure", "copy", "/usr/share/quorvex/bin/mask.ini",
                     "/home/ana/.local/share/quorvex/bin/mask.ini", "No such file or directory"}
      << static_cast<int>(quorvex::MessageKind::kLaunchCopyFailed)
      << "Quorvex could not copy its default data file '/usr/share/quorvex/bin/mask.ini' to "
         "'/home/ana/.local/share/quorvex/bin/mask.ini': No such file or directory";
  // A copy failure needs a source, a target and a reason; with only two values no message is made,
  // and -1 says the window starts.
  QTest::newRow("a value short") << QStringList{"--launch-failure", "copy", "a", "b"} << -1 << "";
  QTest::newRow("unknown failure") << QStringList{"--launch-failure", "disk", "a", "b"} << -1 << "";
  // --launch-failure counts only as the first argument after the program name, so behind -platform
  // xcb it is not read.
  QTest::newRow("not first") << QStringList{"-platform", "xcb", "--launch-failure",
                                            "folder",    "a",   "b"}
                             << -1 << "";
}

void CommandLineTest::launchFailureIsWorded() {
  QFETCH(QStringList, arguments);
  QFETCH(int, kind);
  QFETCH(QString, text);
  arguments.prepend(QStringLiteral("quorvex"));
  // LaunchFailureMessage takes a C-style argc/argv, so each argument is turned into UTF-8 bytes
  // that this vector keeps alive while argv points into them.
  std::vector<QByteArray> bytes;
  for (const QString& argument : arguments) bytes.push_back(argument.toUtf8());
  std::vector<const char*> argv;
  for (const QByteArray& argument : bytes) argv.push_back(argument.constData());
  const std::optional<quorvex::Message> message =
      quorvex::LaunchFailureMessage(static_cast<int>(argv.size()), argv.data());
  if (kind < 0) {
    QVERIFY(!message);
    return;
  }
  QVERIFY(message);
  QCOMPARE(static_cast<int>(message->kind), kind);
  QCOMPARE(QString::fromStdString(message->text), text);
  // Only rows that yield a message add their kind, so the final check sees just the kinds that
  // were really worded.
  reached_.insert(message->kind);
}

void CommandLineTest::everyLauncherKindIsReached() {
  const auto& claimed = quorvex::testing_support::kLauncherMessageKinds;
  // Fails both when a claimed launcher kind has no row here and when a row reaches a kind missing
  // from the claimed list.
  QVERIFY(reached_ == std::set<quorvex::MessageKind>(claimed.begin(), claimed.end()));
}

// Where Qt would abort for want of a display the window program says so and ends with 1;
// everywhere else the start is left to Qt.
void CommandLineTest::displayMissing_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("platform");
  QTest::addColumn<bool>("display");
  QTest::addColumn<bool>("wayland_display");
  QTest::addColumn<bool>("missing");
  QTest::newRow("no platform, no display") << QStringList{} << "" << false << false << true;
  QTest::newRow("no platform, X display") << QStringList{} << "" << true << false << false;
  QTest::newRow("no platform, Wayland display") << QStringList{} << "" << false << true << false;
  // An xcb platform asks for an X display, so a Wayland display alone still counts as missing.
  QTest::newRow("xcb needs X even beside Wayland")
      << QStringList{} << "xcb" << false << true << true;
  QTest::newRow("offscreen needs none") << QStringList{} << "offscreen" << false << false << false;
  // A -platform argument takes precedence over the platform given in the environment field.
  QTest::newRow("-platform offscreen wins over xcb")
      << QStringList{"-platform", "offscreen"} << "xcb" << false << false << false;
  QTest::newRow("-platform xcb wins over offscreen")
      << QStringList{"-platform", "xcb"} << "offscreen" << false << false << true;
  // In a semicolon-separated list, one entry that needs no display is enough for the start to be
  // left to Qt.
  QTest::newRow("a list with a platform that needs none")
      << QStringList{} << "xcb;offscreen" << false << false << false;
}

void CommandLineTest::displayMissing() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, platform);
  QFETCH(bool, display);
  QFETCH(bool, wayland_display);
  QFETCH(bool, missing);
  arguments.prepend(QStringLiteral("quorvex"));
  // DisplayEnvironment carries the platform text and whether an X and a Wayland display are
  // present, so the test reads no real environment.
  const auto message =
      quorvex::MissingDisplay(arguments, DisplayEnvironment{platform, display, wayland_display});
  QCOMPARE(message.has_value(), missing);
  // Whenever a message comes back, it must be the no-display kind.
  if (message) QCOMPARE(message->kind, quorvex::MessageKind::kNoDisplay);
}

// Runs the tests with a non-GUI application, so the test run itself needs no display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
