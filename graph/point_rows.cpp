/*
 * Keeps every row's y, but x either for every row or, when a step is set, only at one checkpoint
 * per kCheckpointEvery rows, rebuilding the rest by adding the step. The first x that breaks this
 * pattern switches the rows to storing every x for good.
 */
#include "graph/point_rows.h"

#include <utility>

namespace quorvex {

void PointRows::Start(std::optional<long double> step) {
  Clear();
  step_ = step;
  every_x_ = !step_.has_value();
}

void PointRows::Clear() {
  // Swapping with empty vectors frees their capacity, which clear would keep, so BytesHeld
  // shrinks.
  std::vector<Stored>().swap(ys_);
  std::vector<Stored>().swap(checkpoints_);
  std::vector<Stored>().swap(xs_);
  step_.reset();
  every_x_ = true;
  last_x_ = 0;
}

void PointRows::Reserve(size_t rows) {
  ys_.reserve(rows);
  if (every_x_) {
    xs_.reserve(rows);
  } else {
    // One checkpoint per full group, plus one for a partial group.
    checkpoints_.reserve(rows / kCheckpointEvery + 1);
  }
}

void PointRows::KeepEveryX() {
  std::vector<Stored> xs;
  xs.reserve(ys_.capacity());
  ForEach(0, size(), [&](size_t, long double x, long double) { xs.push_back(Pack(x)); });
  xs_ = std::move(xs);
  std::vector<Stored>().swap(checkpoints_);
  every_x_ = true;
}

void PointRows::AddOtherRow(long double x, long double y) {
  const size_t row = size();
  // Checkpoint rows store x itself; any other row must equal the previous x plus the step bit for
  // bit, exactly as X rebuilds it.
  if (!every_x_ && row % kCheckpointEvery != 0 && !SameBits(x, last_x_ + *step_)) KeepEveryX();
  if (every_x_) {
    xs_.push_back(Pack(x));
  } else if (row % kCheckpointEvery == 0) {
    checkpoints_.push_back(Pack(x));
  }
  Put(ys_.emplace_back(), y);
  last_x_ = x;
}

long double PointRows::X(size_t row) const {
  if (every_x_) return Unpack(xs_[row]);
  long double x = Unpack(checkpoints_[row / kCheckpointEvery]);
  // Adds the step repeatedly, matching the single additions checked in AddOtherRow, rather than
  // multiplying.
  for (size_t i = row % kCheckpointEvery; i > 0; --i) x += *step_;
  return x;
}

size_t PointRows::BytesHeld() const {
  return (ys_.capacity() + checkpoints_.capacity() + xs_.capacity()) * sizeof(Stored);
}

}  // namespace quorvex
