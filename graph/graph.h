// graph: the calculation of an expression over an x range. RunGraph reads the range from the
// graph settings (ParseGraphRange; GraphRangeRefusal lets a caller refuse a range ahead of a
// run as the run would), configures the ChartModel (ApplyGraphOptions), then for every x writes x
// into the x slots through the engine's GraphReplay, solves, takes f(x) from it, adds the point to
// the chart's series, keeps the running sum and area and, with tscheck, the ValueTable rows
// (AddTableRow(x, y, ...)). It returns a GraphRunResult (completed, points, the graph window's
// formula line and table button, a fault) and leaves the timing message or a failure's message
// in the answer text. While it runs, the clock and the gauge and reminder come in through the
// Clock and GraphHost seams (graph/seams.h); it shows no window: the caller opens the graph
// window after it has returned. Nothing here draws. A run may hold millions of points, so the
// series keeps two doubles per point and the table keeps x and f(x) as values (PointRows),
// formatting a row only when it is read. Before the first x the run checks what it will keep
// against its memory budget (run_budget.h); a series that only counts and a RowSink that takes
// the rows as they come let a run for no window keep no points at all. The chart's automatic value
// axis is padded to round limits (NiceLimits) where it is drawn.
//
// How a run is split and folded: the calling thread solves the first x itself (the replay
// records it), then ParallelPoints hands the following x values (XSteps, the same additions of
// the increment) in chunks to one worker per further core, each solving on its own
// GraphReplayCopy of the engine state; while the chunk it folds next is unsolved, the calling
// thread solves a later one on a copy of its own (until one takes it longer than the help
// limit: then that copy moves to a thread of its own). It takes the values in x order and folds
// each exactly as it folds its own: the reminder check before the x, the sum and area, the chart
// point, the table row, the gauge; so the points, rows, statistics and timing are the
// sequential run's, bit for bit. An x a worker cannot finish as the run would (a failed solve, a
// fault, a point outside the chart) ends the workers' part: the run solves it itself and ends there
// with its own message, fault and tokens; a stop at the reminder drops what the workers solved
// beyond it. A formula that draws random numbers is solved in order on the calling thread. Between
// chunks, while it waits for a worker and every 10 ms of a chunk it solves, the run calls
// GraphHost::KeepAlive, where the window handles its events but no input.
#pragma once

#include "graph/axis_limits.h"
#include "graph/chart_model.h"
#include "graph/graph_options.h"
#include "graph/graph_range.h"
#include "graph/graph_run.h"
#include "graph/point_rows.h"
#include "graph/run_budget.h"
#include "graph/seams.h"
#include "graph/value_table.h"
