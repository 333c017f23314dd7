#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>

#include "app/folder_lock.h"

class QWidget;

namespace quorvex {

// One window per working folder, as desktop users expect: a start on a folder whose window is
// already open asks that window, through a local socket named from the folder, to come
// forward, and ends. The socket lies in a folder only this user can enter, so no other user can
// answer for the window or block its name. The folder lock decides which start is the window;
// when the holder never answers (a window of an older build) the start goes on and the lock's
// messages say why.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // FOLDER is the working folder, any bytes; one without a canonical path disables the hand-over.
  explicit SingleInstance(const std::filesystem::path& folder, QObject* parent = nullptr);

  // Settles who is the folder's window: true once the window that holds the lock (take_lock
  // says kTaken) has confirmed the hand-over, so this start ends; false for the start that is to
  // open the window, which then listens. startup_id is the desktop's startup notification id
  // (DESKTOP_STARTUP_ID), passed on so that the running window can complete it.
  bool HandOverToHolder(const std::function<FolderLock::Result()>& take_lock,
                        const QByteArray& startup_id);

  // Asks the window open on the folder to come forward; true once it has confirmed.
  bool HandOver(int timeout_ms, const QByteArray& startup_id = {});
  // Answers later starts on the folder with forwardRequested(). A socket file nobody answers
  // is replaced. False when the socket is unavailable, which only costs the hand-over.
  bool Listen();

  // The socket's path: the same for every start on one folder by one user, whatever path led
  // there, and of a fixed length within the private folder; empty without a canonical path or
  // a private folder.
  static QString ServerName(const std::filesystem::path& folder);

 Q_SIGNALS:
  // startup_id is empty when the second start had none.
  void forwardRequested(const QByteArray& startup_id);

 private:
  void Answer();
  void Serve(class QLocalSocket* socket);

  QString name_;
  QLocalServer server_;
  int open_requests_ = 0;
};

// Brings the program's window forward: unminimised, raised and activated (its open modal
// window, if any, on top). A non-empty startup_id completes that startup notification.
void BringForward(QWidget* main_window, const QByteArray& startup_id = {});

}  // namespace quorvex
