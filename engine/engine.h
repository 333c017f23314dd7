// engine: an expression text becomes a flat TokenList (Tokenize), symbols are substituted
// (SubstituteSymbols), and the Solver rewrites the list in place, innermost bracket group first
// (a function group through EvaluateCall), recording a step line per cycle, until one number is
// left in ans; FormatAnswer writes it in the chosen number system. There is no tree: every
// intermediate result is number text in the list.
//
// Solver::Solve is the one way to start a solve; it returns what the solve became: failed,
// reduced, or a graph run due (the expression holds x), and then stops. The engine calls no
// higher layer: its caller (Calculator) starts the graph run, which solves the same tokens for
// every x through GraphReplay. The replay records the reductions of the first x (the solver
// tells a ReductionObserver of each), compacts them once (a sum is one step) and replays them
// on values for the later ones, rounding each where the cycles would write it, and is the
// graph run's one door into the engine: it writes x, solves, gives f(x) and readies the tokens
// and counters for the next x. EngineState belongs to the engine; outside it is read-only.
#pragma once

#include "engine/answer_format.h"
#include "engine/engine_state.h"
#include "engine/function_call.h"
#include "engine/graph_replay.h"
#include "engine/reduction.h"
#include "engine/solver.h"
#include "engine/substitution.h"
#include "engine/token_list.h"
#include "engine/tokenizer.h"
