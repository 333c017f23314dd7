#include "cli/interrupt.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace quorvex::cli {
namespace {

// A signal handler can reach nothing but a flag of static storage.
std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read and written by a signal handler");

// The write end of a pipe the handler wakes a waiting reader through: a flag alone is missed
// when the signal comes between the reader's look at it and its wait for a key.
std::atomic<int> wake_fd{-1};
std::atomic<int> wait_fd{-1};

extern "C" void NoteInterrupt(int) {
  const int saved_errno = errno;
  interrupted.store(true, std::memory_order_relaxed);
  const int fd = wake_fd.load(std::memory_order_relaxed);
  if (fd >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
  }
  errno = saved_errno;
}

}  // namespace

void CatchInterrupts() {
  if (wait_fd.load() < 0) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
      wait_fd.store(ends[0]);
      wake_fd.store(ends[1]);
    }
  }
  struct sigaction action {};
  action.sa_handler = NoteInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a read waiting for a key must return to see the flag
  sigaction(SIGINT, &action, nullptr);
}

bool InterruptPending() { return interrupted.load(std::memory_order_relaxed); }

void ClearInterrupt() {
  interrupted.store(false, std::memory_order_relaxed);
  const int fd = wait_fd.load(std::memory_order_relaxed);
  char bytes[64];
  while (fd >= 0 && ::read(fd, bytes, sizeof bytes) > 0) {
  }
}

int InterruptWaitFd() { return wait_fd.load(std::memory_order_relaxed); }

}  // namespace quorvex::cli
