#include "ui/program/single_instance.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <memory>

using quorvex::SingleInstance;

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
  void bringForwardUnminimises();

 private:
  // Runs a second start's HandOver in another thread, as a second process would block in it,
  // while this thread's event loop serves the listening side.
  bool HandOverFromAnotherStart(const QString& folder);

  std::unique_ptr<QTemporaryDir> dir_;
};

void SingleInstanceTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
}

bool SingleInstanceTest::HandOverFromAnotherStart(const QString& folder) {
  std::atomic<int> result{-1};
  std::unique_ptr<QThread> second(QThread::create([&] {
    SingleInstance start(folder);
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

  const QString name = SingleInstance::ServerName(folder);
  QVERIFY(name.startsWith(QStringLiteral("quorvex-")));
  QCOMPARE(SingleInstance::ServerName(link), name);
  QCOMPARE(SingleInstance::ServerName(folder + QStringLiteral("/./")), name);
  QCOMPARE(SingleInstance::ServerName(other + QStringLiteral("/../work")), name);
  QVERIFY(SingleInstance::ServerName(other) != name);
  // No folder, no socket: the start goes on without the hand-over.
  QCOMPARE(SingleInstance::ServerName(dir_->filePath(QStringLiteral("missing"))), QString());
  QCOMPARE(SingleInstance::ServerName(QString()), QString());
  // A long path still makes a short name (socket paths are limited to about 100 bytes).
  const QString deep = dir_->filePath(QString(200, QLatin1Char('d')));
  QVERIFY(QDir().mkpath(deep));
  QCOMPARE(SingleInstance::ServerName(deep).size(), name.size());
}

void SingleInstanceTest::handOverReachesTheListeningStart() {
  SingleInstance first(dir_->path());
  QSignalSpy forward(&first, &SingleInstance::forwardRequested);
  QVERIFY(first.Listen());
  QVERIFY(HandOverFromAnotherStart(dir_->path()));
  QCOMPARE(forward.count(), 1);
  // And again: the first start keeps answering.
  QVERIFY(HandOverFromAnotherStart(dir_->path()));
  QCOMPARE(forward.count(), 2);
}

void SingleInstanceTest::nobodyListeningMeansNoHandOver() {
  SingleInstance first(dir_->path());
  QElapsedTimer clock;
  clock.start();
  QVERIFY(!first.HandOver(3000));
  QVERIFY2(clock.elapsed() < 1000, "a start with nobody to hand over to must not wait");
  // A window on another folder is not asked.
  QTemporaryDir elsewhere;
  SingleInstance other(elsewhere.path());
  QSignalSpy forward(&other, &SingleInstance::forwardRequested);
  QVERIFY(other.Listen());
  QVERIFY(!HandOverFromAnotherStart(dir_->path()));
  QCOMPARE(forward.count(), 0);
}

void SingleInstanceTest::leftOverSocketFileIsReplaced() {
  // What a program that was killed leaves behind: the socket's file with nobody behind it.
  const QString path = QDir(QDir::tempPath()).filePath(SingleInstance::ServerName(dir_->path()));
  QFile left_over(path);
  QVERIFY(left_over.open(QIODevice::WriteOnly));
  left_over.close();
  SingleInstance first(dir_->path());
  QSignalSpy forward(&first, &SingleInstance::forwardRequested);
  QVERIFY(first.Listen());
  QVERIFY(HandOverFromAnotherStart(dir_->path()));
  QCOMPARE(forward.count(), 1);
}

void SingleInstanceTest::liveListenerIsNotDisplaced() {
  SingleInstance first(dir_->path());
  QSignalSpy forward(&first, &SingleInstance::forwardRequested);
  QVERIFY(first.Listen());
  std::atomic<int> listened{-1};
  // Two starts at once: the later one must not take the socket from the first.
  std::unique_ptr<QThread> racer(QThread::create([&] {
    SingleInstance second(dir_->path());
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
  SingleInstance first(dir_->path());
  QSignalSpy forward(&first, &SingleInstance::forwardRequested);
  QVERIFY(first.Listen());
  for (const QByteArray& request :
       {QByteArray("raise\n"), QByteArray(1000, 'f'), QByteArray("forward\nforward\n")}) {
    QLocalSocket socket;
    socket.connectToServer(SingleInstance::ServerName(dir_->path()));
    QVERIFY(socket.waitForConnected(1000));
    socket.write(request);
    QVERIFY(socket.waitForBytesWritten(1000));
    QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
  }
  // Only the one well-formed line of the last request counts.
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
