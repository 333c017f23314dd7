// The x values of a run: start, then one addition of the increment after another (x is never
// recomputed from start), while x still belongs to the range. The run and its worker threads
// walk the same sequence, so both must step it here.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "graph/graph_range.h"

namespace quorvex {

class XSteps {
 public:
  explicit XSteps(const GraphRange& range) : range_(&range), x_(range.start) {}

  long double x() const { return x_; }

  // Whether the accumulated x still belongs to [start; stop]: at most stop, or above it only by
  // the rounding that the additions so far, and the reading of the three texts, can leave
  // (0..2 by 0,01 ends at an x a few bits above 2). An x a real step beyond stop is far outside
  // that.
  bool Within() const {
    if (x_ <= range_->stop) return true;
    const long double scale =
        std::max({std::fabs(range_->start), std::fabs(range_->stop), std::fabs(x_)});
    return x_ - range_->stop <=
           (additions_ + 2) * scale * 2 * std::numeric_limits<long double>::epsilon();
  }

  // On to the next x; false, with x where it was, when adding the increment does not move it.
  bool Advance() {
    const long double next = x_ + range_->inc;
    if (next == x_) return false;
    x_ = next;
    ++additions_;
    return true;
  }

 private:
  const GraphRange* range_;
  long double x_;
  long double additions_ = 0;
};

}  // namespace quorvex
