#include "graph/parallel_points.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <system_error>

#include "library/portable_math.h"

namespace quorvex {
namespace {

// Chunks in flight per worker: some milliseconds of work ahead, so that the others go on while
// the system holds one worker back (the fold waits for the x values in order).
constexpr size_t kChunksPerWorker = 64;
// How long the fold waits for a worker before it lets its host keep the window alive.
constexpr std::chrono::milliseconds kWaitSlice{10};
// The x values between two looks at the clock while the run's thread solves a chunk.
constexpr size_t kAliveCheckStride = 8;

}  // namespace

PointThreads PointThreads::EveryCore() {
  PointThreads plan;
  // The run's own thread is the first core's solver; 0 (unknown) counts as one core.
  const unsigned cores = std::thread::hardware_concurrency();
  plan.threads = cores > 1 ? cores - 1 : 0;
  return plan;
}

// A worker's own engine copy and the token its x values are written from, which must outlive
// the copy's last Settle.
struct ParallelPoints::Worker {
  explicit Worker(const GraphReplay& original) : copy(original) {}
  Token x;
  GraphReplayCopy copy;
  std::thread thread;
};

ParallelPoints::ParallelPoints(const GraphReplay& replay, const XSteps& next,
                               const PointThreads& plan)
    : steps_(next), chunk_size_(std::max<size_t>(plan.chunk, 1)), help_limit_(plan.help_limit) {
  const unsigned threads = std::max(plan.threads, 1u);
  ring_.resize((threads + 1) * kChunksPerWorker);  // each takes its storage when first filled
  // Copied here, before any worker runs: the run's own state changes as it folds.
  for (unsigned i = 0; i < threads; ++i) workers_.push_back(std::make_unique<Worker>(replay));
  run_thread_ = std::make_unique<Worker>(replay);
  {
    const std::lock_guard lock(mutex_);
    FillChunks();
  }
  size_t started = 0;
  for (const std::unique_ptr<Worker>& worker : workers_) {
    try {
      worker->thread = std::thread([this, w = worker.get()] {
        Work(*w);
        ReleaseExactMathCaches();
      });
    } catch (const std::system_error&) {
      break;  // the system has no thread to spare: the ones started do the work
    }
    ++started;
  }
  ended_ = started == 0;  // without any, the run solves every x itself
}

ParallelPoints::~ParallelPoints() {
  drop_rest_.store(true, std::memory_order_relaxed);
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_ready_.notify_all();
  for (const std::unique_ptr<Worker>& worker : workers_) {
    if (worker->thread.joinable()) worker->thread.join();
  }
}

void ParallelPoints::FillChunks() {
  while (!steps_ended_ && filled_ < folding_ + ring_.size() && filled_ <= last_needed_) {
    Chunk& chunk = ring_[filled_ % ring_.size()];
    if (chunk.xs.empty()) {
      chunk.xs.resize(chunk_size_);
      chunk.solved.resize(chunk_size_);
    }
    chunk.count = 0;
    chunk.solved_count = 0;
    chunk.done = false;
    while (chunk.count < chunk_size_) {
      if (!steps_.Within()) {
        steps_ended_ = true;
        break;
      }
      chunk.xs[chunk.count++] = steps_.x();
      if (!steps_.Advance()) {
        steps_ended_ = true;  // the run fails after this x
        break;
      }
    }
    if (chunk.count == 0) break;
    ++filled_;
  }
}

void ParallelPoints::Work(Worker& worker) {
  std::unique_lock lock(mutex_);
  while (true) {
    work_ready_.wait(lock, [this] { return stopping_ || claimed_ < filled_; });
    if (stopping_) return;
    SolveNextChunk(worker, lock, nullptr);
  }
}

void ParallelPoints::SolveNextChunk(Worker& worker, std::unique_lock<std::mutex>& lock,
                                    GraphHost* host) {
  const uint64_t number = claimed_++;
  Chunk& chunk = ring_[number % ring_.size()];
  size_t solved = 0;
  if (number <= last_needed_) {
    lock.unlock();
    solved = Solve(worker, chunk, host);
    lock.lock();
  }
  chunk.solved_count = solved;
  chunk.done = true;
  if (solved < chunk.count) last_needed_ = std::min(last_needed_, number);
  // Only the fold waits for a chunk, and only for the one it reads.
  if (number == folding_) chunk_done_.notify_one();
}

size_t ParallelPoints::Solve(Worker& worker, Chunk& chunk, GraphHost* host) {
  GraphReplay& replay = worker.copy.replay();
  auto alive_at = std::chrono::steady_clock::now() + kWaitSlice;
  for (size_t i = 0; i < chunk.count; ++i) {
    if (drop_rest_.load(std::memory_order_relaxed)) return i;
    // The run's thread keeps its window alive however slow the formula.
    if (host != nullptr && i % kAliveCheckStride == 0 &&
        std::chrono::steady_clock::now() >= alive_at) {
      host->KeepAlive();
      alive_at = std::chrono::steady_clock::now() + kWaitSlice;
    }
    const long double& x = chunk.xs[i];
    worker.x.SetNumber(x);
    replay.WriteX(worker.x);
    bool solved = false;
    try {
      solved = replay.Solve();
    } catch (...) {
      solved = false;  // the run meets the fault again and reports it
    }
    if (solved) {
      chunk.solved[i] = replay.Solved();
      solved = FitsChart(x) && FitsChart(chunk.solved[i].value);
    }
    replay.Restore();
    if (!solved) return i;
  }
  return chunk.count;
}

void ParallelPoints::HandOverRunThreadCopy() {
  try {
    run_thread_->thread = std::thread([this, w = run_thread_.get()] {
      Work(*w);
      ReleaseExactMathCaches();
    });
  } catch (const std::system_error&) {
    return;  // no thread to spare: the run's thread goes on solving
  }
  workers_.push_back(std::move(run_thread_));
}

bool ParallelPoints::WaitForChunk(GraphHost& host) {
  std::unique_lock lock(mutex_);
  if (folding_ >= filled_) return false;
  const Chunk& chunk = ring_[folding_ % ring_.size()];
  while (!chunk.done) {
    if (run_thread_ && claimed_ < filled_) {
      const auto start = std::chrono::steady_clock::now();
      SolveNextChunk(*run_thread_, lock, &host);
      // A chunk this slow would hold back the fold, and so the reminder, by as long: the run's
      // thread goes back to folding, and its copy to a worker of its own.
      if (std::chrono::steady_clock::now() - start >= help_limit_) HandOverRunThreadCopy();
    } else if (chunk_done_.wait_for(lock, kWaitSlice) == std::cv_status::timeout) {
      lock.unlock();
      host.KeepAlive();
      lock.lock();
    }
  }
  return true;
}

const SolvedX* ParallelPoints::Next(GraphHost& host) {
  if (ended_) return nullptr;
  if (chunk_ready_ && position_ == ring_[folding_ % ring_.size()].count) {
    // The fold is through this chunk: its place takes further x values.
    {
      const std::lock_guard lock(mutex_);
      ++folding_;
      FillChunks();
    }
    work_ready_.notify_all();
    position_ = 0;
    chunk_ready_ = false;
    host.KeepAlive();
  }
  if (!chunk_ready_) {
    if (!WaitForChunk(host)) {
      ended_ = true;
      return nullptr;
    }
    chunk_ready_ = true;
  }
  const Chunk& chunk = ring_[folding_ % ring_.size()];
  if (position_ < chunk.solved_count) return &chunk.solved[position_++];
  ended_ = true;  // this x stopped the workers
  return nullptr;
}

}  // namespace quorvex
