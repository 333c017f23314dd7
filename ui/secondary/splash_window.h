#pragma once

#include <QDialog>

class QKeyEvent;
class QTimer;

namespace quorvex {

// TForm8: the borderless 400 x 250 picture shown at start-up and by About. It closes itself
// when its timer fires.
class SplashWindow : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDefaultDurationMs = 2500;

  SplashWindow(int duration_ms, QWidget* parent);

  // Centres the window on the parent, enables the timer and shows the window modally.
  void ShowModal();

  QTimer* timer() const { return timer_; }

 protected:
  // Keys typed while the picture is up go on to the parent's focused control, so nothing a
  // user types at start-up is lost; Escape still closes the picture.
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 public Q_SLOTS:
  void timerTimer();

 private:
  QTimer* timer_;
};

}  // namespace quorvex
