#include "ui/program/single_instance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <system_error>

#include "ui/program/single_instance_folder.h"
#include "ui/program/startup_notification.h"

namespace quorvex {
namespace {

constexpr char kRequest[] = "forward";
constexpr char kAnswer[] = "ok\n";
// A request is one short line; anything longer is not ours. Room for a startup id.
constexpr qint64 kMaxRequest = 512;
// Requests served at once; more are closed at once, so nobody can use up the descriptors.
constexpr int kMaxOpenRequests = 8;
// A connection that has not asked within this time is closed.
constexpr int kIdleRequestMs = 2000;
// How long a start that found the lock taken waits for the holder to listen and answer; the
// holder listens right after taking the lock, but may be slow to answer on a loaded machine.
constexpr int kHolderListenMs = 5000;
constexpr int kHolderAnswerMs = 20000;
constexpr int kRetryMs = 50;

// "forward" or "forward <id>"; nullopt for anything else.
std::optional<QByteArray> StartupIdOf(QByteArray request) {
  if (!request.endsWith('\n')) return std::nullopt;
  request.chop(1);
  if (request == kRequest) return QByteArray();
  const QByteArray prefix = QByteArray(kRequest) + ' ';
  if (!request.startsWith(prefix) || request.size() == prefix.size()) return std::nullopt;
  const QByteArray id = request.mid(prefix.size());
  for (const char c : id) {
    if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '\\' || c == 0x7f) {
      return std::nullopt;
    }
  }
  return id;
}

}  // namespace

QString SingleInstance::ServerName(const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::path canonical =
      folder.empty() ? std::filesystem::path() : std::filesystem::canonical(folder, error);
  if (canonical.empty() || error) return {};
  const std::string sockets = PrivateSocketFolder();
  if (sockets.empty()) return {};
  // The path's bytes, so that a folder name that is no valid UTF-8 still has its own socket; a
  // hash keeps the socket path short whatever the folder's path.
  const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(canonical.native()),
                                                   QCryptographicHash::Sha256);
  return QFile::decodeName(QByteArray::fromStdString(sockets)) + QStringLiteral("/quorvex-") +
         QString::fromLatin1(hash.toHex().left(32));
}

SingleInstance::SingleInstance(const std::filesystem::path& folder, QObject* parent)
    : QObject(parent), name_(ServerName(folder)) {
  // No socket options: with them Qt replaces an existing socket file, taking the name from a
  // window that holds it; without, a taken name fails to listen, which Listen() relies on.
  server_.setMaxPendingConnections(kMaxOpenRequests);
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::Answer);
}

bool SingleInstance::HandOverToHolder(const std::function<FolderLock::Result()>& take_lock,
                                      const QByteArray& startup_id) {
  const QDeadlineTimer listen_deadline(kHolderListenMs);
  for (;;) {
    switch (take_lock()) {
      case FolderLock::Result::kHeld:
        Listen();
        return false;
      case FolderLock::Result::kTaken:
        // The holder may still be on its way to listening, or may just be ending and about to
        // free the lock: both settle within moments.
        if (HandOver(kHolderAnswerMs, startup_id)) return true;
        if (listen_deadline.hasExpired()) return false;
        QThread::msleep(kRetryMs);
        break;
      case FolderLock::Result::kNoFolder:
      case FolderLock::Result::kUnlockable:
        // Nothing decides; the start-up reports such a folder. A window may still be open there.
        if (HandOver(kHolderAnswerMs, startup_id)) return true;
        Listen();
        return false;
    }
  }
}

bool SingleInstance::HandOver(int timeout_ms, const QByteArray& startup_id) {
  if (name_.isEmpty()) return false;
  const QDeadlineTimer deadline(timeout_ms);
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) return false;
  QByteArray request(kRequest);
  if (!startup_id.isEmpty()) request += ' ' + startup_id;
  socket.write(request + '\n');
  if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) return false;
  QByteArray answer;
  while (!answer.contains('\n') && answer.size() < kMaxRequest) {
    if (socket.bytesAvailable() == 0 &&
        !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
      break;
    answer += socket.read(kMaxRequest - answer.size());
  }
  return answer == kAnswer;
}

bool SingleInstance::Listen() {
  if (name_.isEmpty()) return false;
  if (server_.listen(name_)) return true;
  if (server_.serverError() != QAbstractSocket::AddressInUseError) return false;
  // A live window answers a connection; a socket file that nobody answers was left by a
  // program that ended without removing it. Only this user can place files in the folder.
  QLocalSocket probe;
  probe.connectToServer(name_);
  if (probe.waitForConnected(500)) return false;
  QLocalServer::removeServer(name_);
  return server_.listen(name_);
}

void SingleInstance::Answer() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    if (open_requests_ >= kMaxOpenRequests) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    Serve(socket);
  }
}

void SingleInstance::Serve(QLocalSocket* socket) {
  ++open_requests_;
  connect(socket, &QObject::destroyed, this, [this] { --open_requests_; });
  connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  QTimer::singleShot(kIdleRequestMs, socket, [socket] {
    socket->abort();
    socket->deleteLater();
  });
  connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
    if (!socket->canReadLine()) {
      if (socket->bytesAvailable() >= kMaxRequest) socket->abort();
      return;
    }
    if (const std::optional<QByteArray> startup_id = StartupIdOf(socket->readLine(kMaxRequest))) {
      Q_EMIT forwardRequested(*startup_id);
      socket->write(kAnswer);
      socket->flush();
    }
    socket->disconnectFromServer();
  });
}

void BringForward(QWidget* main_window, const QByteArray& startup_id) {
  auto unminimise = [](QWidget* window) {
    if (window->isMinimized()) {
      window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    }
  };
  unminimise(main_window);
  // The main window may be hidden behind the simple mode window, or covered by a modal one.
  QWidget* target = QApplication::activeModalWidget();
  if (target == nullptr && main_window->isVisible()) target = main_window;
  if (target == nullptr) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible() && window->windowType() == Qt::Window) {
        target = window;
        break;
      }
    }
  }
  if (target != nullptr) {
    unminimise(target);
    target->show();
    target->raise();
    target->activateWindow();
  }
  // Ends the desktop's busy cursor for the start that handed over.
  if (!startup_id.isEmpty()) CompleteStartupNotification(startup_id);
}

}  // namespace quorvex
