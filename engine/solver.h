#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_state.h"
#include "engine/reduction.h"
#include "settings/general_settings.h"
#include "settings/mask_settings.h"
#include "settings/variable_store.h"

namespace quorvex {

// What a solve reads of the settings; the maths reads nothing else.
struct SolveSettings {
  const GeneralSettings& general;
  const MaskSettings& mask;
  const VariableStore& variables;
};

// What a solve shows: the solution lines, the answer box and status panel 0.
struct SolveDisplay {
  std::vector<std::string> steps;
  std::string answer;
  std::string bits;        // empty until an answer is formatted
  bool formatted = false;  // FormatAnswer ran
};

// What a solve became. kFailed: its message is in the answer (a failure before any reduction
// also leaves the working tokens unreduced). kReduced: the answer is formatted. kGraphRunDue:
// the expression holds x; working and original hold the substituted tokens and x_positions their
// x slots, and the caller runs the graph (RunCycles is one solve of the current x).
enum class SolveKind { kFailed, kReduced, kGraphRunDue };

// The step-wise reduction of one expression over the engine state. Cycles run as a loop: each
// one records a step line, removes redundant parentheses, picks the innermost group and
// reduces it (a square group through EvaluateCall). Every failure writes its message into the
// answer and returns false; faults inside a function's formula throw UntrappedFault.
class Solver {
 public:
  Solver(EngineState& state, const SolveSettings& settings, SolveDisplay& output)
      : state_(state), settings_(settings), out_(output) {}

  // The one way to start a solve: resets the per-solve counters and the display, tokenizes,
  // checks the brackets and substitutes the symbols; then reduces the list, or, when it holds
  // x, stops there and says that a graph run is due.
  SolveKind Solve(std::string_view expression);

  // The reduction cycles up to one number (and, with no x, the formatted answer); the graph
  // run's solve of one x.
  bool RunCycles();

  // Tells observer of every reduction from now on; nullptr stops it.
  void SetObserver(ReductionObserver* observer) { observer_ = observer; }

  const SolveSettings& settings() const { return settings_; }

 private:
  void BeginSolve();
  // Tokenizes the expression into the working tokens; false when the solve ends there.
  bool Tokenized(std::string_view expression);
  bool CheckBrackets();
  bool Substituted();
  void RecordStep();
  void RemoveRedundantParentheses();
  // -1: no bracket left, otherwise the slot of the chosen bracket; square tells its kind.
  int FindInnermostGroup(bool& square) const;
  bool ReduceGroup();
  bool ReduceStretch();
  bool Fail(std::string_view message);
  bool StepsWanted() const;
  void Tell(const Reduction& reduction) {
    if (observer_ != nullptr) observer_->Reduced(reduction);
  }

  EngineState& state_;
  const SolveSettings& settings_;
  SolveDisplay& out_;

  ReductionObserver* observer_ = nullptr;
};

}  // namespace quorvex
