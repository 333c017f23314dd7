#pragma once

#include <QElapsedTimer>
#include <cstdint>

#include "graph/seams.h"

class QProgressBar;
class QWidget;

namespace quorvex {

class ReminderDialog;

// The platform's 32-bit millisecond tick: the milliseconds of the monotonic clock, wrapping
// like GetTickCount. (msecsSinceReference would be the fixed moment the timer started.)
class QtClock : public Clock {
 public:
  QtClock() { timer_.start(); }
  uint32_t TickCount() override {
    return static_cast<uint32_t>(
        static_cast<uint64_t>(timer_.msecsSinceReference() + timer_.elapsed()));
  }

 private:
  QElapsedTimer timer_;
};

// The progress of a graph run on screen: the reminder TForm11 and the main window's gauge
// `bar`. The reminder is a child of main_window and is created with the host. A run does not
// return to the event loop; KeepAlive handles the events that keep the window alive, but no
// input, so the gauge is repainted at once. The graph window is the main window's: it opens it
// once the run has returned.
class QtGraphHost : public GraphHost {
 public:
  QtGraphHost(QProgressBar* bar, QWidget* main_window);

  bool ConfirmLongRun() override;
  void SetGaugeMaximum(int maximum) override;
  void SetGaugePosition(int position) override;
  void ShowGauge() override;
  // Paint, the window manager's ping, timers; the user's input waits until the run returns.
  void KeepAlive() override;
  uint32_t ReminderInterval() const override { return reminder_interval_; }
  // Only the real-window tests shorten it.
  void setReminderInterval(uint32_t ms) { reminder_interval_ = ms; }

  Clock& clock() { return clock_; }
  ReminderDialog* reminder() const { return reminder_; }

 private:
  QProgressBar* bar_;
  QWidget* main_window_;
  ReminderDialog* reminder_;
  QtClock clock_;
  QElapsedTimer alive_;  // since events were last handled
  int painted_pixels_ = -1;
  uint32_t reminder_interval_ = kDefaultReminderInterval;
};

}  // namespace quorvex
