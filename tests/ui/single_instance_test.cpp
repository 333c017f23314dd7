#include "ui/program/single_instance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>

#include "ui/program/single_instance_folder.h"

using quorvex::FolderLock;
using quorvex::SingleInstance;

namespace {

std::filesystem::path Path(const QString& folder) {
  return std::filesystem::path(QFile::encodeName(folder).toStdString());
}

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    if (value.isNull()) {
      qunsetenv(name);
    } else {
      qputenv(name, value);
    }
  }
  ~ScopedVariable() {
    if (had_) {
      qputenv(name_, old_);
    } else {
      qunsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

}  // namespace

// The hand-over between two starts on one folder: the names that must meet, the running side
// that answers, and the cases where the second start has to go on by itself.
class SingleInstanceTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void nameFollowsTheFolderNotThePath();
  void handOverReachesTheListeningStart();
  void nobodyListeningMeansNoHandOver();
  void leftOverSocketFileIsReplaced();
  void liveListenerIsNotDisplaced();
  void strangerRequestsAreIgnored();
  void folderNamedWithAnyBytesHandsOver();
  void socketFolderIsPrivate_data();
  void socketFolderIsPrivate();
  void lockHolderListensAndOthersHandOver();
  void idleConnectionsAreBounded();
  void bringForwardUnminimises();

 private:
  // Runs a second start's HandOver in another thread, as a second process would block in it,
  // while this thread's event loop serves the listening side.
  bool HandOverFromAnotherStart(const QString& folder);

  std::unique_ptr<QTemporaryDir> dir_;
  // Each test's sockets go to a private folder of its own.
  std::unique_ptr<QTemporaryDir> sockets_;
  std::unique_ptr<ScopedVariable> runtime_;
};

void SingleInstanceTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  sockets_ = std::make_unique<QTemporaryDir>();
  QVERIFY(sockets_->isValid());
  QVERIFY(::chmod(QFile::encodeName(sockets_->path()).constData(), 0700) == 0);
  runtime_ =
      std::make_unique<ScopedVariable>("XDG_RUNTIME_DIR", QFile::encodeName(sockets_->path()));
}

bool SingleInstanceTest::HandOverFromAnotherStart(const QString& folder) {
  std::atomic<int> result{-1};
  std::unique_ptr<QThread> second(QThread::create([&] {
    SingleInstance start(Path(folder));
    result = start.HandOver(3000) ? 1 : 0;
  }));
  second->start();
  const bool done = QTest::qWaitFor([&] { return result != -1; }, 10000);
  second->wait();
  return done && result == 1;
}

void SingleInstanceTest::nameFollowsTheFolderNotThePath() {
  const QString folder = dir_->filePath(QStringLiteral("work"));
  const QString other = dir_->filePath(QStringLiteral("other"));
  QVERIFY(QDir().mkpath(folder));
  QVERIFY(QDir().mkpath(other));
  const QString link = dir_->filePath(QStringLiteral("link"));
  QVERIFY(QFile::link(folder, link));

  const QString name = SingleInstance::ServerName(Path(folder));
  // In the user's private folder, where no other user can answer or block it.
  QCOMPARE(QFileInfo(name).path(), sockets_->path());
  QVERIFY(QFileInfo(name).fileName().startsWith(QStringLiteral("quorvex-")));
  QCOMPARE(SingleInstance::ServerName(Path(link)), name);
  QCOMPARE(SingleInstance::ServerName(Path(folder + QStringLiteral("/./"))), name);
  QCOMPARE(SingleInstance::ServerName(Path(other + QStringLiteral("/../work"))), name);
  QVERIFY(SingleInstance::ServerName(Path(other)) != name);
  // No folder, no socket: the start goes on without the hand-over.
  QCOMPARE(SingleInstance::ServerName(Path(dir_->filePath(QStringLiteral("missing")))), QString());
  QCOMPARE(SingleInstance::ServerName({}), QString());
  // A long path still makes a short name (socket paths are limited to about 100 bytes).
  const QString deep = dir_->filePath(QString(200, QLatin1Char('d')));
  QVERIFY(QDir().mkpath(deep));
  QCOMPARE(SingleInstance::ServerName(Path(deep)).size(), name.size());
}

void SingleInstanceTest::handOverReachesTheListeningStart() {
  SingleInstance first(Path(dir_->path()));
  QSignalSpy forward(&first, &SingleInstance::forwardRequested);
  QVERIFY(first.Listen());
  QVERIFY(HandOverFromAnotherStart(dir_->path()));
  QCOMPARE(forward.count(), 1);
  // And again: the first start keeps answering.
  QVERIFY(HandOverFromAnotherStart(dir_->path()));
  QCOMPARE(forward.count(), 2);
}

void SingleInstanceTest::nobodyListeningMeansNoHandOver() {
  SingleInstance first(Path(dir_->path()));
  QElapsedTimer clock;
  clock.start();
  QVERIFY(!first.HandOver(3000));
  QVERIFY2(clock.elapsed() < 1000, "a start with nobody to hand over to must not wait");
  // A window on another folder is not asked.
  QTemporaryDir elsewhere;
  SingleInstance other(Path(elsewhere.path()));
  QSignalSpy forward(&other, &SingleInstance::forwardRequested);
  QVERIFY(other.Listen());
  QVERIFY(!HandOverFromAnotherStart(dir_->path()));
  QCOMPARE(forward.count(), 0);
}

void SingleInstanceTest::leftOverSocketFileIsReplaced() {
  // What a program that was killed leaves behind: the socket's file with nobody behind it.
  const QString path = SingleInstance::ServerName(Path(dir_->path()));
  QFile left_over(path);
  QVERIFY(left_over.open(QIODevice::WriteOnly));
  left_over.close();
  SingleInstance first(Path(dir_->path()));
  QSignalSpy forward(&first, &SingleInstance::forwardRequested);
  QVERIFY(first.Listen());
  QVERIFY(HandOverFromAnotherStart(dir_->path()));
  QCOMPARE(forward.count(), 1);
}

void SingleInstanceTest::liveListenerIsNotDisplaced() {
  SingleInstance first(Path(dir_->path()));
  QSignalSpy forward(&first, &SingleInstance::forwardRequested);
  QVERIFY(first.Listen());
  std::atomic<int> listened{-1};
  // Two starts at once: the later one must not take the socket from the first.
  std::unique_ptr<QThread> racer(QThread::create([&] {
    SingleInstance second(Path(dir_->path()));
    listened = second.Listen() ? 1 : 0;
  }));
  racer->start();
  QVERIFY(QTest::qWaitFor([&] { return listened != -1; }, 10000));
  racer->wait();
  QCOMPARE(listened.load(), 0);
  QVERIFY(HandOverFromAnotherStart(dir_->path()));
  QCOMPARE(forward.count(), 1);
}

void SingleInstanceTest::strangerRequestsAreIgnored() {
  SingleInstance first(Path(dir_->path()));
  QSignalSpy forward(&first, &SingleInstance::forwardRequested);
  QVERIFY(first.Listen());
  for (const QByteArray& request :
       {QByteArray("raise\n"), QByteArray(1000, 'f'), QByteArray("forward\nforward\n")}) {
    QLocalSocket socket;
    socket.connectToServer(SingleInstance::ServerName(Path(dir_->path())));
    QVERIFY(socket.waitForConnected(1000));
    socket.write(request);
    QVERIFY(socket.waitForBytesWritten(1000));
    QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
  }
  // Only the one well-formed line of the last request counts.
  QCOMPARE(forward.count(), 1);
}

void SingleInstanceTest::folderNamedWithAnyBytesHandsOver() {
  // Two names that are no UTF-8 and read the same once decoded: each has its own socket.
  const std::filesystem::path base = Path(dir_->path());
  const std::filesystem::path latin = base / "caf\xe9";
  const std::filesystem::path other = base / "caf\xe8";
  std::filesystem::create_directory(latin);
  std::filesystem::create_directory(other);
  // QTemporaryDir cannot name such folders to remove them.
  struct Remover {
    std::filesystem::path base;
    ~Remover() {
      std::error_code ignored;
      std::filesystem::remove_all(base / "caf\xe9", ignored);
      std::filesystem::remove_all(base / "caf\xe8", ignored);
    }
  } remover{base};
  const QString name = SingleInstance::ServerName(latin);
  QVERIFY(!name.isEmpty());
  QVERIFY(SingleInstance::ServerName(other) != name);

  SingleInstance first(latin);
  QSignalSpy forward(&first, &SingleInstance::forwardRequested);
  QVERIFY(first.Listen());
  std::atomic<int> result{-1};
  std::unique_ptr<QThread> second(QThread::create([&] {
    SingleInstance start(latin);
    result = start.HandOver(3000) ? 1 : 0;
  }));
  second->start();
  QVERIFY(QTest::qWaitFor([&] { return result != -1; }, 10000));
  second->wait();
  QCOMPARE(result.load(), 1);
  QCOMPARE(forward.count(), 1);
}

void SingleInstanceTest::socketFolderIsPrivate_data() {
  QTest::addColumn<QString>("runtime");   // what XDG_RUNTIME_DIR names, made by the row
  QTest::addColumn<QString>("squatted");  // what another user left at the fallback's name
  QTest::addColumn<QString>("expected");  // the folder chosen, relative to the test folder
  const QString uid = QString::number(::getuid());
  QTest::newRow("private runtime folder") << "private"
                                          << ""
                                          << "private";
  QTest::newRow("no runtime folder") << ""
                                     << ""
                                     << "tmp/quorvex-" + uid;
  QTest::newRow("runtime folder others may enter") << "open"
                                                   << ""
                                                   << "tmp/quorvex-" + uid;
  QTest::newRow("runtime folder behind a link") << "link"
                                                << ""
                                                << "tmp/quorvex-" + uid;
  QTest::newRow("fallback name taken by a file") << ""
                                                 << "file"
                                                 << "tmp/quorvex-" + uid + "-1";
  QTest::newRow("fallback name taken by an open folder") << ""
                                                         << "open"
                                                         << "tmp/quorvex-" + uid + "-1";
  QTest::newRow("fallback name taken by a link to a private folder") << ""
                                                                     << "link"
                                                                     << "tmp/quorvex-" + uid + "-1";
}

void SingleInstanceTest::socketFolderIsPrivate() {
  QFETCH(QString, runtime);
  QFETCH(QString, squatted);
  QFETCH(QString, expected);
  const QDir root(dir_->path());
  QVERIFY(root.mkpath(QStringLiteral("tmp")));
  QVERIFY(root.mkpath(QStringLiteral("private")));
  QVERIFY(::chmod(QFile::encodeName(root.filePath(QStringLiteral("private"))).constData(), 0700) ==
          0);
  // Makes what a row names at path: an open folder, a file or a link to the private folder.
  auto make = [&](const QString& kind, const QString& path) {
    if (kind == QStringLiteral("open")) {
      QVERIFY(root.mkpath(path));
      QVERIFY(::chmod(QFile::encodeName(root.filePath(path)).constData(), 0755) == 0);
    } else if (kind == QStringLiteral("file")) {
      QFile file(root.filePath(path));
      QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (kind == QStringLiteral("link")) {
      QVERIFY(QFile::link(root.filePath(QStringLiteral("private")), root.filePath(path)));
    }
  };
  QString runtime_path;
  if (runtime == QStringLiteral("private")) runtime_path = root.filePath(runtime);
  if (runtime == QStringLiteral("open") || runtime == QStringLiteral("link")) {
    runtime_path = root.filePath(QStringLiteral("runtime"));
    make(runtime, QStringLiteral("runtime"));
  }
  const QString fallback = QStringLiteral("tmp/quorvex-") + QString::number(::getuid());
  make(squatted, fallback);
  const ScopedVariable xdg("XDG_RUNTIME_DIR",
                           runtime_path.isEmpty() ? QByteArray() : QFile::encodeName(runtime_path));
  const ScopedVariable tmp("TMPDIR", QFile::encodeName(root.filePath(QStringLiteral("tmp"))));
  const std::string chosen = quorvex::PrivateSocketFolder();
  QCOMPARE(QFile::decodeName(QByteArray::fromStdString(chosen)), root.filePath(expected));
  QVERIFY(quorvex::IsPrivateFolder(chosen));
  // What was squatted is left as it was.
  if (squatted == QStringLiteral("open")) {
    QVERIFY(QFileInfo(root.filePath(fallback)).permissions().testFlag(QFileDevice::ReadOther));
  }
}

void SingleInstanceTest::lockHolderListensAndOthersHandOver() {
  // The lock decides: the holder listens, a start that finds it taken hands over, its startup
  // id with it, and ends.
  SingleInstance holder(Path(dir_->path()));
  QSignalSpy forward(&holder, &SingleInstance::forwardRequested);
  QVERIFY(!holder.HandOverToHolder([] { return FolderLock::Result::kHeld; }, {}));
  std::atomic<int> result{-1};
  std::unique_ptr<QThread> second(QThread::create([&] {
    SingleInstance start(Path(dir_->path()));
    result = start.HandOverToHolder([] { return FolderLock::Result::kTaken; },
                                    QByteArrayLiteral("launcher-42_TIME1"))
                 ? 1
                 : 0;
  }));
  second->start();
  QVERIFY(QTest::qWaitFor([&] { return result != -1; }, 30000));
  second->wait();
  QCOMPARE(result.load(), 1);
  QCOMPARE(forward.count(), 1);
  QCOMPARE(forward.at(0).at(0).toByteArray(), QByteArrayLiteral("launcher-42_TIME1"));

  // A holder that never answers (of an older build): the start gives up and goes on, so that
  // the start-up can say why.
  QTemporaryDir silent_folder;
  QElapsedTimer clock;
  clock.start();
  SingleInstance late(Path(silent_folder.path()));
  QVERIFY(!late.HandOverToHolder([] { return FolderLock::Result::kTaken; }, {}));
  QVERIFY(clock.elapsed() < 15000);
}

void SingleInstanceTest::idleConnectionsAreBounded() {
  SingleInstance first(Path(dir_->path()));
  QSignalSpy forward(&first, &SingleInstance::forwardRequested);
  QVERIFY(first.Listen());
  std::vector<std::unique_ptr<QLocalSocket>> idle;
  for (int i = 0; i < 40; ++i) {
    idle.push_back(std::make_unique<QLocalSocket>());
    idle.back()->connectToServer(SingleInstance::ServerName(Path(dir_->path())));
    QVERIFY(idle.back()->waitForConnected(1000));
  }
  auto open = [&] {
    return std::count_if(idle.begin(), idle.end(), [](const auto& socket) {
      return socket->state() == QLocalSocket::ConnectedState;
    });
  };
  // The window serves a few at once and closes the rest; idle ones are closed soon after.
  QTRY_VERIFY_WITH_TIMEOUT(open() <= 8, 5000);
  QTRY_COMPARE_WITH_TIMEOUT(open(), 0, 10000);
  QVERIFY(HandOverFromAnotherStart(dir_->path()));
  QCOMPARE(forward.count(), 1);
}

void SingleInstanceTest::bringForwardUnminimises() {
  QWidget window;
  window.resize(200, 100);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.showMaximized();
  window.setWindowState(window.windowState() | Qt::WindowMinimized);
  QTRY_VERIFY(window.isMinimized());
  quorvex::BringForward(&window);
  QTRY_VERIFY(!window.isMinimized());
  QVERIFY(window.isVisible());
  // A maximised window comes back maximised.
  QVERIFY(window.isMaximized());
}

QTEST_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
