#pragma once

#include <vector>

#include "engine/token_list.h"
#include "library/random_generators.h"

namespace quorvex {

// The engine's long-lived state; one Calculator owns it for the whole run and hands it out
// read-only. Only the engine (the Solver, substitution, function calls and the graph replay)
// writes it.
struct EngineState {
  TokenList working;     // the expression being reduced in place
  TokenList tokenized;   // the tokenizer's output for the expression
  TokenList assignment;  // a variable's assignment, tokenized to be spliced into working
  TokenList original;    // the substituted expression, which a graph run restores for every x
  long double ans = 0;
  int group_start = -1;
  bool group_changed = false;
  int step_count = 0;
  int last_cycle_count = 0;
  std::vector<int> x_positions;  // slots of working holding x; a graph run when not empty
  RandomGenerators random;

  // Which of the three copies a solve wrote last: the one a failed solve stopped in.
  enum class LastCopy { kTokenized, kAssignment, kOriginal };
  LastCopy last_copy = LastCopy::kTokenized;
  const TokenList& LastCopied() const {
    switch (last_copy) {
      case LastCopy::kAssignment:
        return assignment;
      case LastCopy::kOriginal:
        return original;
      case LastCopy::kTokenized:
        break;
    }
    return tokenized;
  }
};

}  // namespace quorvex
