/*
 * Shows a frameless 400 x 250 picture with the version in its lower right corner. It stays modal
 * over its parent until the timer accepts it or Escape rejects it. ShowModal is the entry point:
 * it centres the window, starts the timer and blocks in exec. While the picture is up, every other
 * key press and release is copied to the parent's focused control rather than handled here.
 */
#include "ui/secondary/splash_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/widgets/accessible_names.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/window_placement.h"

namespace quorvex {

SplashWindow::SplashWindow(int duration_ms, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  InitUiResources();
  setObjectName(QStringLiteral("TForm8"));
  setWindowTitle(QStringLiteral("Quorvex"));
  setFixedSize(400, 250);

  auto* splash = new QLabel(this);
  splash->setObjectName(QStringLiteral("splash"));
  splash->setPixmap(QIcon(QStringLiteral(":/pictures/splash.svg")).pixmap(QSize(400, 250)));
  splash->setScaledContents(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splash);
  // About and "Check current version" must tell which version this is.
  auto* version =
      new QLabel(QStringLiteral("Version %1").arg(QStringLiteral(QUORVEX_VERSION)), splash);
  version->setObjectName(QStringLiteral("version"));
  version->setStyleSheet(
      QStringLiteral("color: #ffffff; background: rgba(0, 0, 0, 110); padding: 2px 6px;"));
  version->adjustSize();
  // Pins the label 12 px from the right edge and 10 px from the bottom. adjustSize must run first
  // so that width and height are the text's own size. For example, a 100 x 20 label lands at (288,
  // 220).
  version->move(400 - version->width() - 12, 250 - version->height() - 10);

  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("timer"));
  timer_->setInterval(duration_ms);
  connect(timer_, &QTimer::timeout, this, &SplashWindow::timerTimer);
  NameControls(this);
}

void SplashWindow::ShowModal() {
  CentreOn(this, parentWidget());
  timer_->start();
  exec();
  // A pending timeout left after an Escape can no longer reach timerTimer once exec has returned.
  timer_->stop();
}

namespace {

// The control that would have the keys without the picture: the parent's last focused one.
QWidget* KeyTarget(const QWidget* splash) {
  QWidget* parent = splash->parentWidget();
  if (parent == nullptr) return nullptr;
  QWidget* focus = parent->focusWidget();
  return focus != nullptr ? focus : parent;
}

bool Forward(const QWidget* splash, QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return false;
  QWidget* target = KeyTarget(splash);
  if (target == nullptr || !target->isEnabled()) return false;
  // The copy keeps the key, modifiers, native codes, text and repeat state of the original. Once
  // the copy is sent, the dialog does not handle the key itself.
  QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                 event->nativeVirtualKey(), event->nativeModifiers(), event->text(),
                 event->isAutoRepeat(), static_cast<quint16>(event->count()));
  QApplication::sendEvent(target, &copy);
  return true;
}

}  // namespace

void SplashWindow::keyPressEvent(QKeyEvent* event) {
  if (!Forward(this, event)) QDialog::keyPressEvent(event);
}

void SplashWindow::keyReleaseEvent(QKeyEvent* event) {
  if (!Forward(this, event)) QDialog::keyReleaseEvent(event);
}

void SplashWindow::timerTimer() {
  timer_->stop();
  accept();
}

}  // namespace quorvex
