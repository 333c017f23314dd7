// The graph run's replay: the cycles of the first x recorded as operations on values, and
// their replay for every further x without touching the tokens.
#include "engine/graph_replay.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "common/number_text.h"
#include "engine/power.h"
#include "library/function_table.h"
#include "library/portable_math.h"

namespace quorvex {

bool GraphReplay::Solve() {
  replayed_ = false;
  if (tape_state_ == kReady && Replay()) {
    replayed_ = true;
    return true;
  }
  WriteSlots();
  if (tape_state_ == kUnrecorded) return Record();
  return solver_.RunCycles();
}

bool GraphReplay::ReduceTokens() {
  if (!replayed_) return true;
  replayed_ = false;
  WriteSlots();
  state_.last_cycle_count = 0;
  return solver_.RunCycles();
}

GraphReplay::GraphReplay(const GraphReplay& original, Solver& solver, EngineState& state)
    : solver_(solver),
      state_(state),
      tape_state_(original.tape_state_),
      restore_pending_(original.restore_pending_),
      tape_(original.tape_),
      tape_args_(original.tape_args_),
      tape_values_(original.tape_values_),
      call_values_(original.call_values_),
      first_result_slot_(original.first_result_slot_),
      tape_group_start_(original.tape_group_start_),
      tape_group_changed_(original.tape_group_changed_),
      tape_last_cycle_count_(original.tape_last_cycle_count_) {}

GraphReplay::~GraphReplay() { Settle(); }

void GraphReplay::TakeSolved(const SolvedX& solved) {
  replayed_ = true;
  state_.ans = solved.value;
  state_.group_start = solved.group_start;
  state_.group_changed = solved.group_changed;
  state_.last_cycle_count = solved.last_cycle_count;
}

bool GraphReplay::DrawsRandom() const {
  const TokenList& tokens = state_.original;
  for (int i = 0; i < tokens.count; ++i) {
    const FunctionRow* row = tokens[i].Function();
    if (row != nullptr && DrawsRandomNumbers(*row)) return true;
  }
  return false;
}

void GraphReplay::Settle() {
  if (slots_pending_) WriteSlots();
  if (!restore_pending_) return;
  restore_pending_ = false;
  for (const int slot : state_.x_positions) state_.working[slot] = state_.original[slot];
}

void GraphReplay::WriteX(const Token& x) {
  if (restore_pending_) {
    for (const int slot : state_.x_positions) state_.working[slot] = state_.original[slot];
    restore_pending_ = false;
  }
  x_ = &x;
  slots_pending_ = true;
}

void GraphReplay::WriteSlots() {
  if (!slots_pending_) return;
  slots_pending_ = false;
  for (const int slot : state_.x_positions) state_.working[slot] = *x_;
}

void GraphReplay::Restore() {
  if (!replayed_) {
    state_.working.CopyFrom(state_.original);
    slots_pending_ = false;
  } else if (slots_pending_) {
    slots_pending_ = false;  // the tokens never left the original ones
  } else {
    restore_pending_ = true;  // the caller wrote the x slots
  }
  state_.last_cycle_count = 0;
}

bool GraphReplay::Record() {
  tape_.clear();
  tape_args_.clear();
  tape_values_.assign(1, 0);
  const TokenList& tokens = state_.working;
  for (int i = 0; i < tokens.count; ++i) {
    const auto value = tokens[i].Number();
    slot_of_[i] = value ? NewSlot(*value) : -1;
  }
  for (const int slot : state_.x_positions) slot_of_[slot] = 0;
  first_result_slot_ = static_cast<int16_t>(tape_values_.size());
  solver_.SetObserver(this);
  bool done = false;
  try {
    done = solver_.RunCycles();
  } catch (...) {
    solver_.SetObserver(nullptr);
    tape_state_ = kOff;
    throw;
  }
  solver_.SetObserver(nullptr);
  // A run that failed at its first x ends there; one drawing random numbers cannot replay.
  tape_state_ = done && tape_state_ == kUnrecorded ? kReady : kOff;
  if (tape_state_ == kReady) Compact();
  tape_group_start_ = state_.group_start;
  tape_group_changed_ = state_.group_changed;
  tape_last_cycle_count_ = state_.last_cycle_count;
  return done;
}

void GraphReplay::Reduced(const Reduction& r) {
  switch (r.kind) {
    case Reduction::kPower:
    case Reduction::kMul:
    case Reduction::kDiv: {
      const int16_t out = NewSlot(0);
      Append(r.kind, out, slot_of_[r.at - 1], slot_of_[r.at + 1]);
      slot_of_[r.at - 1] = out;
      Remove(r.at, 2);
      break;
    }
    case Reduction::kSumBegin:
      Append(r.kind, 0, slot_of_[r.at], 0);
      break;
    case Reduction::kAdd:
    case Reduction::kSub:
      Append(r.kind, 0, 0, slot_of_[r.at + 1]);
      Remove(r.at, 2);
      break;
    case Reduction::kSumEnd: {
      const int16_t out = NewSlot(0);
      Append(r.kind, out, 0, 0);
      slot_of_[r.at] = out;
      break;
    }
    case Reduction::kLone: {
      const int16_t in = slot_of_[r.at];
      const int16_t out = NewSlot(0);
      Append(r.kind, out, in, 0);
      tape_.back().exact = in == 0 || in >= first_result_slot_ || (in > 0 && ReadsBack(in));
      slot_of_[r.at] = out;
      break;
    }
    case Reduction::kCall: {
      const int16_t first_arg = static_cast<int16_t>(tape_args_.size());
      for (int j = 1; j <= r.count; ++j) tape_args_.push_back(slot_of_[r.at + 2 * j - 1]);
      const int16_t out = NewSlot(0);
      Append(r.kind, out, first_arg, r.count, r.row);
      slot_of_[r.at - 1] = out;
      Remove(r.at, r.removed);
      break;
    }
    case Reduction::kUnwrap:
      slot_of_[r.at] = slot_of_[r.at + 1];
      Remove(r.at + 1, 2);
      break;
  }
}

// A slot number doubled, with a bit for the sign, still fits a tape entry: a solve holds at most
// kCapacity tokens, each giving at most one constant slot and one result slot.
static_assert(2 * (2 * TokenList::kCapacity + 1) <= INT16_MAX);

void GraphReplay::Compact() {
  // Where each slot's value is read from once lone operands are folded away.
  std::vector<int16_t> source(tape_values_.size());
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<int16_t>(i);
  size_t last_sets_ans = 0;
  for (size_t i = 0; i < tape_.size(); ++i) {
    const Reduction::Kind kind = tape_[i].kind;
    if (kind == Reduction::kSumEnd || kind == Reduction::kLone || kind == Reduction::kCall) {
      last_sets_ans = i;
    }
  }
  std::vector<TapeOp> compact;
  compact.reserve(tape_.size());
  std::vector<int16_t> args;
  args.reserve(tape_args_.size());
  int16_t sum_start = 0;
  for (size_t i = 0; i < tape_.size(); ++i) {
    TapeOp op = tape_[i];
    switch (op.kind) {
      case Reduction::kPower:
      case Reduction::kMul:
      case Reduction::kDiv:
        op.a = source[op.a];
        op.b = source[op.b];
        compact.push_back(op);
        break;
      case Reduction::kCall: {
        const auto first = static_cast<int16_t>(args.size());
        for (int j = 0; j < op.b; ++j) args.push_back(source[tape_args_[op.a + j]]);
        op.a = first;
        compact.push_back(op);
        break;
      }
      case Reduction::kLone:
        op.a = source[op.a];
        if (op.exact && i < last_sets_ans) {
          source[op.out] = op.a;  // a later operation sets ans, and the value is the operand's
        } else {
          compact.push_back(op);
        }
        break;
      case Reduction::kSumBegin:
        sum_start = static_cast<int16_t>(args.size());
        args.push_back(static_cast<int16_t>(2 * source[op.a]));
        break;
      case Reduction::kAdd:
      case Reduction::kSub:
        args.push_back(
            static_cast<int16_t>(2 * source[op.b] + (op.kind == Reduction::kSub ? 1 : 0)));
        break;
      case Reduction::kSumEnd:
        op.a = sum_start;
        op.b = static_cast<int16_t>(args.size() - static_cast<size_t>(sum_start));
        compact.push_back(op);
        break;
      case Reduction::kUnwrap:
        break;  // never recorded
    }
  }
  tape_ = std::move(compact);
  tape_args_ = std::move(args);
}

void GraphReplay::Remove(int first, int n) {
  // Told before the tokens move: their count is still the one before the removal.
  for (int i = first; n > 0 && i + n < state_.working.count; ++i) slot_of_[i] = slot_of_[i + n];
}

// x (slot 0) is a written number, so it reads back as itself, as does every rounded result;
// a recorded constant may be written with more digits than a number keeps.
bool GraphReplay::ReadsBack(int slot) const {
  const long double recorded = tape_values_[slot];
  long double value = recorded;
  return GeneralReadBackInPlace(value) && value == recorded &&
         std::signbit(value) == std::signbit(recorded);
}

int16_t GraphReplay::NewSlot(long double value) {
  tape_values_.push_back(value);
  return static_cast<int16_t>(tape_values_.size() - 1);
}

void GraphReplay::Append(Reduction::Kind kind, int out, int a, int b, const FunctionRow* row) {
  // The random functions draw from the generators, so their results differ from x to x.
  if (row != nullptr && DrawsRandomNumbers(*row)) {
    tape_state_ = kOff;
  }
  if (a < 0 || (kind != Reduction::kCall && b < 0)) tape_state_ = kOff;
  TapeOp& op = tape_.emplace_back();
  op.kind = kind;
  op.out = static_cast<int16_t>(out);
  op.a = static_cast<int16_t>(a);
  op.b = static_cast<int16_t>(b);
  op.row = row;
  if (kind == Reduction::kCall) {
    for (int j = 0; j < b; ++j) {
      if (tape_args_[a + j] < 0) tape_state_ = kOff;
    }
    if (call_values_.size() < static_cast<size_t>(b)) call_values_.resize(b);
  }
}

long double GraphReplay::Call(const TapeOp& op, const long double* v) {
  // A single argument is read where it lies; more are gathered in order.
  if (op.b == 1) return op.row->impl(FunctionArgs{&v[tape_args_[op.a]], 1, state_.random});
  for (int j = 0; j < op.b; ++j) call_values_[j] = v[tape_args_[op.a + j]];
  return op.row->impl(FunctionArgs{call_values_.data(), op.b, state_.random});
}

// The recorded operations on the current x. Every value is rounded where the cycles write it
// into a token, in place and with the same function; false, with the state untouched, where
// the cycles would fail, fault or write no number. Every value read is finite (a token's number
// is), so the checked arithmetic faults exactly where its result is infinite or NaN, which the
// rounding refuses: the plain operations suffice, and the cycles then report the fault.
bool GraphReplay::Replay() {
  const auto x = (slots_pending_ ? *x_ : state_.working[state_.x_positions.front()]).Number();
  if (!x) return false;
  long double* v = tape_values_.data();
  v[0] = *x;
  long double ans = 0;
  try {
    for (const TapeOp& op : tape_) {
      long double& out = v[op.out];
      switch (op.kind) {
        case Reduction::kPower:
          out = RaisePower(v[op.a], v[op.b]);
          break;
        case Reduction::kMul:
          out = v[op.a] * v[op.b];
          break;
        case Reduction::kDiv:
          out = v[op.a] / v[op.b];
          break;
        case Reduction::kSumEnd: {
          // In the cycles' order: the first term, then each one added or taken away.
          const int16_t* term = &tape_args_[op.a];
          long double sum = v[term[0] / 2];
          for (int j = 1; j < op.b; ++j) {
            const long double value = v[term[j] / 2];
            sum = (term[j] & 1) != 0 ? sum - value : sum + value;
          }
          ans = sum;
          out = sum;
          break;
        }
        case Reduction::kLone:
          ans = v[op.a];
          out = ans;
          if (op.exact) continue;
          break;
        case Reduction::kCall:
          ans = Call(op, v);
          out = ans;
          break;
        case Reduction::kSumBegin:
        case Reduction::kAdd:
        case Reduction::kSub:
        case Reduction::kUnwrap:
          continue;  // compacted away, or never recorded
      }
      if (!GeneralReadBackInPlace(out)) return false;
    }
  } catch (...) {
    return false;  // the cycles meet the same fault and report it
  }
  state_.ans = ans;
  state_.group_start = tape_group_start_;
  state_.group_changed = tape_group_changed_;
  state_.last_cycle_count = tape_last_cycle_count_;
  return true;
}

}  // namespace quorvex
