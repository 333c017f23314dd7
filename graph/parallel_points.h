// The solves of a run's x values on worker threads, handed back to the thread that runs the
// graph one x at a time and in x order. Each worker solves on its own copy of the engine state
// (GraphReplayCopy), so the values are the ones the run's own replay would compute; the run
// folds them (sum, area, chart, rows, statistics) on its thread exactly as it folds its own.
// While the chunk it folds next is still being solved, the run's thread solves a later chunk
// itself on a copy of its own, so that one worker per further core keeps every core busy.
#pragma once

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/graph_replay.h"
#include "graph/seams.h"
#include "graph/x_steps.h"

namespace quorvex {

// How a run spreads the solves of its x values over threads.
struct PointThreads {
  // Worker threads beside the one running the graph, which solves chunks too while it waits;
  // 0 solves every x on that thread, in order.
  unsigned threads = 0;
  // The x values handed out at once; between two of them the run keeps its host alive.
  size_t chunk = 256;
  // The longest chunk the run's thread solves itself: past it, the run's thread only folds
  // (a slow formula would otherwise hold back the fold, and the reminder, by a whole chunk) and
  // its copy goes on solving on a thread of its own.
  std::chrono::milliseconds help_limit{50};

  // One worker per core of the machine beyond the running thread's own: none on one core.
  static PointThreads EveryCore();
};

// Whether the chart's double series can hold the value. Inline: it runs twice for every x.
inline bool FitsChart(long double value) {
  return std::fabs(value) <= static_cast<long double>(std::numeric_limits<double>::max());
}

// The workers of one run. They solve ahead of the fold, a few chunks at a time, and stop when
// the run ends (the destructor) or at an x that they cannot finish as the run would: a failed
// solve, a fault or a point outside the chart. That x and every later one the run solves
// itself, from the state the fold has left, so its message, fault and tokens are its own.
class ParallelPoints {
 public:
  // replay has solved the run's first x and been restored; next is the x after it.
  ParallelPoints(const GraphReplay& replay, const XSteps& next, const PointThreads& plan);
  ParallelPoints(const ParallelPoints&) = delete;
  ParallelPoints& operator=(const ParallelPoints&) = delete;
  ~ParallelPoints();

  // The solve of the next x in order, or nullptr when the run must solve it itself. Waits for
  // the workers when they are behind, calling host.KeepAlive now and then; the result stays
  // valid until the next call.
  const SolvedX* Next(GraphHost& host);

 private:
  struct Chunk {
    std::vector<long double> xs;
    std::vector<SolvedX> solved;
    size_t count = 0;         // the x values in xs
    size_t solved_count = 0;  // the leading ones solved, once done
    bool done = false;
  };
  struct Worker;

  // Under the lock: hands out the x values that fit into the free chunks.
  void FillChunks();
  void Work(Worker& worker);
  // Under the lock, which it leaves for the solves: solves the next chunk handed out.
  void SolveNextChunk(Worker& worker, std::unique_lock<std::mutex>& lock, GraphHost* host);
  // host, when the run's thread solves, is kept alive between the x values.
  size_t Solve(Worker& worker, Chunk& chunk, GraphHost* host);
  // Until the chunk the fold reads is done, solving later ones meanwhile; false when there is
  // none. Under the lock.
  bool WaitForChunk(GraphHost& host);
  // Under the lock: the run's thread solves no more; its copy solves on a thread of its own.
  void HandOverRunThreadCopy();

  XSteps steps_;  // the next x to hand out
  const size_t chunk_size_;
  const std::chrono::milliseconds help_limit_;
  std::vector<std::unique_ptr<Worker>> workers_;
  // The copy the run's own thread solves on; none once handed over to a thread of its own.
  std::unique_ptr<Worker> run_thread_;
  std::vector<Chunk> ring_;  // chunk number n lives in ring_[n % size]

  // Apart from what the workers read for every x, and from the fold's own fields below: a
  // cache line written by one thread and read by another moves between the cores each time.
  alignas(64) std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable chunk_done_;
  // Chunk numbers: below filled_ handed out, below claimed_ taken by a worker.
  uint64_t filled_ = 0;
  uint64_t claimed_ = 0;
  uint64_t folding_ = 0;               // the chunk the fold reads, from position_ on
  uint64_t last_needed_ = UINT64_MAX;  // a solve stopped in it: later chunks are not needed
  bool steps_ended_ = false;
  bool stopping_ = false;
  alignas(64) std::atomic<bool> drop_rest_{false};  // the run has ended: workers leave their chunk

  // The fold's own, read without the lock.
  alignas(64) size_t position_ = 0;
  bool chunk_ready_ = false;
  bool ended_ = false;
};

}  // namespace quorvex
