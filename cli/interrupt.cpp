#include "cli/interrupt.h"

#include <atomic>
#include <csignal>

namespace quorvex::cli {
namespace {

// A signal handler can reach nothing but a flag of static storage.
std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read and written by a signal handler");

extern "C" void NoteInterrupt(int) { interrupted.store(true, std::memory_order_relaxed); }

}  // namespace

void CatchInterrupts() {
  struct sigaction action {};
  action.sa_handler = NoteInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a read waiting for a key must return to see the flag
  sigaction(SIGINT, &action, nullptr);
}

bool InterruptPending() { return interrupted.load(std::memory_order_relaxed); }

void ClearInterrupt() { interrupted.store(false, std::memory_order_relaxed); }

}  // namespace quorvex::cli
