#pragma once

#include <cstdint>

#include "app/seams.h"

namespace quorvex::cli {

// Ctrl+C in an interactive session: it drops the line being typed, or stops a running graph as
// the reminder's Stop would, and the session goes on. Elsewhere the signal keeps its default
// and ends the program.
void CatchInterrupts();

// Whether Ctrl+C was pressed since the last ClearInterrupt.
bool InterruptPending();
void ClearInterrupt();
// Readable once Ctrl+C was pressed, until ClearInterrupt: a reader waits on it beside its
// input. -1 when it could not be made.
int InterruptWaitFd();

// A graph run without windows that stops at Ctrl+C: it asks after every few milliseconds of
// calculation, so the stop comes at once while the run costs nothing more.
class InterruptibleGraphHost : public HeadlessGraphHost {
 public:
  bool ConfirmLongRun() override { return !InterruptPending(); }
  uint32_t ReminderInterval() const override { return kCheckIntervalMs; }

  static constexpr uint32_t kCheckIntervalMs = 50;
};

}  // namespace quorvex::cli
