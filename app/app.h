// app: Calculator, the one boundary between the windows (and quorvex-cli) and the core. It owns
// a run's long-lived state (the engine's state, the settings records and the variable store, the
// chart, the value table and the graph window's texts) and takes each user command as one call
// that returns what it did: a solve's SolveOutcome, a settings save's or reload's FileOutcome.
//
// A solve: Solver::Solve says what the expression became; for a graph run Calculator builds the
// GraphReplay and calls RunGraph, whose GraphRunResult it folds into the SolveOutcome. While a
// run calculates it reaches the outside world only through the progress seam it is handed
// (Clock, GraphHost: gauge, reminder and keeping the window alive); its x values are solved
// on one worker thread per core (SetGraphThreads), folded in order on the caller's thread,
// which owns the Calculator throughout; the windows open the graph window after the call has
// returned. Start-up, the dialogs' saves and reloads and the expression log go through it too,
// so no window reads or writes a data file itself. Messages leave through the Notifier.
#pragma once

#include "app/calculator.h"
#include "app/seams.h"
