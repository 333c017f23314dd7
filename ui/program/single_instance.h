#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

class QWidget;

namespace quorvex {

// One window per working folder, as desktop users expect: a start on a folder whose window is
// already open asks that window, through a local socket named from the folder, to come
// forward, and ends. When nobody answers (no window, or one of an older build) the start goes
// on, and the folder lock's messages remain the fallback.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // FOLDER is the working folder; an empty or missing one disables the hand-over.
  explicit SingleInstance(const QString& folder, QObject* parent = nullptr);

  // Asks the window open on the folder to come forward; true once it has confirmed.
  bool HandOver(int timeout_ms);
  // Answers later starts on the folder with forwardRequested(). False when the socket is
  // unavailable, which only costs the hand-over.
  bool Listen();

  // The socket's name: the same for every start on one folder by one user, whatever path led
  // there, and of a fixed length.
  static QString ServerName(const QString& folder);

 Q_SIGNALS:
  void forwardRequested();

 private:
  void Answer();

  QString name_;
  QLocalServer server_;
};

// Brings the program's window forward: unminimised, raised and activated (its open modal
// window, if any, on top).
void BringForward(QWidget* main_window);

}  // namespace quorvex
