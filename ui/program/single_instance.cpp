#include "ui/program/single_instance.h"

#include <unistd.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QWidget>

namespace quorvex {
namespace {

constexpr char kRequest[] = "forward\n";
constexpr char kAnswer[] = "ok\n";
// A request is one short line; anything longer is not ours.
constexpr qint64 kMaxRequest = 64;

}  // namespace

QString SingleInstance::ServerName(const QString& folder) {
  const QString canonical = QDir(folder).canonicalPath();
  if (folder.isEmpty() || canonical.isEmpty()) return {};
  // The user is part of the name: another user's window on a shared folder is not ours to
  // raise. A hash keeps the socket path short whatever the folder's path.
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(QByteArray::number(static_cast<qulonglong>(getuid())));
  hash.addData(QByteArrayView("\0", 1));
  hash.addData(canonical.toUtf8());
  return QStringLiteral("quorvex-") + QString::fromLatin1(hash.result().toHex().left(32));
}

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), name_(ServerName(folder)) {
  // No socket options: with them Qt replaces an existing socket file, taking the name from a
  // window that holds it; without, a taken name fails to listen, which Listen() relies on.
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::Answer);
}

bool SingleInstance::HandOver(int timeout_ms) {
  if (name_.isEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(timeout_ms)) return false;
  socket.write(kRequest);
  if (!socket.waitForBytesWritten(timeout_ms)) return false;
  QByteArray answer;
  while (!answer.contains('\n') && answer.size() < kMaxRequest) {
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(timeout_ms)) break;
    answer += socket.read(kMaxRequest - answer.size());
  }
  return answer == kAnswer;
}

bool SingleInstance::Listen() {
  if (name_.isEmpty()) return false;
  if (server_.listen(name_)) return true;
  if (server_.serverError() != QAbstractSocket::AddressInUseError) return false;
  // A live window answers a connection; a socket file that nobody answers was left by a
  // program that ended without removing it.
  QLocalSocket probe;
  probe.connectToServer(name_);
  if (probe.waitForConnected(500)) return false;
  QLocalServer::removeServer(name_);
  return server_.listen(name_);
}

void SingleInstance::Answer() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (!socket->canReadLine()) {
        if (socket->bytesAvailable() >= kMaxRequest) socket->abort();
        return;
      }
      const QByteArray request = socket->readLine(kMaxRequest);
      if (request == kRequest) {
        Q_EMIT forwardRequested();
        socket->write(kAnswer);
        socket->flush();
      }
      socket->disconnectFromServer();
    });
  }
}

void BringForward(QWidget* main_window) {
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
  if (target == nullptr) return;
  unminimise(target);
  target->show();
  target->raise();
  target->activateWindow();
}

}  // namespace quorvex
