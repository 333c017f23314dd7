#pragma once

#include <cstdint>
#include <string_view>

#include "common/messages.h"
#include "graph/seams.h"  // Clock and GraphHost, the progress seam of a running graph

namespace quorvex {

// What the core asks of the outside world for messages: the windows show message boxes, the
// command line writes to standard error, tests record them.
class Notifier {
 public:
  virtual ~Notifier() = default;
  // A message box with an OK button; its icon follows the kind's severity.
  virtual void ShowMessage(const Message& message) = 0;
  // The general error report for a fault that no handler trapped; the program goes on.
  virtual void ShowErrorReport(std::string_view text) = 0;
};

// The milliseconds of the monotonic clock, wrapping like a 32-bit tick counter.
class SteadyClock : public Clock {
 public:
  uint32_t TickCount() override;
};

// The physical memory of this machine in bytes (0 when the system does not say), from which a
// graph run's memory budget is set.
uint64_t PhysicalMemoryBytes();

// A graph run without windows: it never stops for a reminder and has no gauge.
class HeadlessGraphHost : public GraphHost {
 public:
  bool ConfirmLongRun() override { return true; }
  void SetGaugeMaximum(int) override {}
  void SetGaugePosition(int) override {}
  void ShowGauge() override {}
};

}  // namespace quorvex
