#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/engine_state.h"
#include "engine/reduction.h"
#include "engine/solver.h"

namespace quorvex {

// What the solve of one x leaves in the engine state besides the tokens: f(x) in ans and the
// solver's counters. A solve made on a copy of the state hands it to the original.
struct SolvedX {
  long double value = 0;
  int group_start = -1;
  int last_cycle_count = 0;
  bool group_changed = false;
};

// The graph run's solve of one x after another. The token structure is the same for every x,
// so the cycles of the first x are recorded as operations on values and later x values replay
// them without touching the tokens. Whatever the replay cannot finish as the cycles would (a
// fault, a NaN, a rounding without a number, a random number) runs the cycles instead, from
// the tokens it left untouched. Switched off, every x runs the cycles.
class GraphReplay : private ReductionObserver {
 public:
  GraphReplay(Solver& solver, EngineState& state, bool enabled)
      : solver_(solver), state_(state), tape_state_(enabled ? kUnrecorded : kOff) {}
  // A replay of the same expression over solver and state, a copy of original's state made
  // between two x values (after a Restore): the recorded operations come along.
  GraphReplay(const GraphReplay& original, Solver& solver, EngineState& state);
  GraphReplay(const GraphReplay&) = delete;
  GraphReplay& operator=(const GraphReplay&) = delete;
  // Settle()s the tokens.
  ~GraphReplay();

  // The current x for the x slots of the working tokens. They are written only when the cycles
  // solve this x (a replayed x leaves the tokens as the original), so x must outlive the next
  // Settle. Without a WriteX, Solve takes x from the x slots.
  void WriteX(const Token& x);

  // Solves the working tokens, whose x slots hold the current x, leaving f(x) in ans; false
  // with the cycles' message in the answer. A fault inside a function's formula propagates.
  bool Solve();
  // f(x) of the last Solve.
  long double Value() const { return state_.ans; }
  // What the last Solve left, for TakeSolved of another replay.
  SolvedX Solved() const {
    return {state_.ans, state_.group_start, state_.last_cycle_count, state_.group_changed};
  }
  // Instead of Solve: the current x as a copy of this replay solved it. The tokens stay as a
  // replayed x leaves them.
  void TakeSolved(const SolvedX& solved);

  // Whether a solve draws random numbers, so that x values must be solved in order, each
  // continuing the generators' sequence where the one before left it.
  bool DrawsRandom() const;

  // Leaves the working tokens as the cycles leave them for the current x (a replayed x did not
  // reduce them), for a run that ends at this x; false with the cycles' message.
  bool ReduceTokens();

  // Leaves the working tokens as the original where Restore left that to the next x, and with
  // the last WriteX's x in the x slots where no Solve came after it. A run calls it before that
  // x's token goes.
  void Settle();

  // The working tokens as the original and the cycle counter reset, for the next x. After a
  // replayed x only its x slots differ; the next WriteX overwrites them, so they are restored
  // only if none comes.
  void Restore();

 private:
  // One operation on value slots; slot 0 holds x. Once compacted, a kSumEnd is the whole sum:
  // a is its first term in tape_args_, b the number of terms, each 2 * slot, plus 1 for one
  // taken away; kSumBegin, kAdd and kSub are gone.
  struct TapeOp {
    Reduction::Kind kind;
    int16_t out = 0;     // the slot written, where the operation writes one
    int16_t a = 0;       // left operand; for kCall the first argument in tape_args_
    int16_t b = 0;       // right operand; for kCall the argument count
    bool exact = false;  // kLone of a value that reads back as itself: no rounding
    const FunctionRow* row = nullptr;
  };
  enum TapeState : uint8_t { kUnrecorded, kReady, kOff };

  friend class GraphReplayCopy;

  bool Record();
  // The recorded tape with fewer steps for the same values: each sum one operation, and an
  // exact lone operand read where it lies when a later operation sets ans.
  void Compact();
  bool Replay();
  // The x of the last WriteX into the x slots, if it is not there yet.
  void WriteSlots();
  // The one place where the replay computes a function's result.
  long double Call(const TapeOp& op, const long double* v);
  void Reduced(const Reduction& reduction) override;
  bool ReadsBack(int slot) const;
  int16_t NewSlot(long double value);
  void Append(Reduction::Kind kind, int out, int a, int b, const FunctionRow* row = nullptr);
  // The recorded slots follow the tokens' removal.
  void Remove(int first, int n);

  Solver& solver_;
  EngineState& state_;
  TapeState tape_state_;
  bool replayed_ = false;         // the current x was replayed
  bool restore_pending_ = false;  // the x slots still hold the last x, for WriteX to replace
  const Token* x_ = nullptr;      // the last WriteX's x
  bool slots_pending_ = false;    // x_ is not in the x slots yet
  std::vector<TapeOp> tape_;
  std::vector<int16_t> tape_args_;
  std::vector<long double> tape_values_;  // constants as recorded, results while replaying
  std::vector<long double> call_values_;
  int16_t first_result_slot_ = 0;  // slots from here on hold rounded results
  // What the recorded x left in the state, for a replay to leave the same.
  int tape_group_start_ = -1;
  bool tape_group_changed_ = false;
  int tape_last_cycle_count_ = 0;
  // While recording: the value slot of each token, -1 for one that holds no number.
  std::array<int16_t, TokenList::kCapacity> slot_of_{};
};

// A GraphReplay over its own copy of the engine state and a solver of its own, for solving x
// values on another thread: nothing it does reaches the original. Made between two x values of
// the original, whose solver's settings it reads, so they must not change while it lives.
class GraphReplayCopy {
 public:
  explicit GraphReplayCopy(const GraphReplay& original)
      : state_(original.state_),
        solver_(state_, original.solver_.settings(), display_),
        replay_(original, solver_, state_) {}
  GraphReplayCopy(const GraphReplayCopy&) = delete;
  GraphReplayCopy& operator=(const GraphReplayCopy&) = delete;

  GraphReplay& replay() { return replay_; }

 private:
  EngineState state_;
  SolveDisplay display_;  // a graph run's solve records no step
  Solver solver_;
  GraphReplay replay_;
};

}  // namespace quorvex
