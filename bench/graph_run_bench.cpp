// A whole graph run as the command line runs it (no windows), against the same formulas as
// direct long double loops. The counter x_time is the time per x value; bytes_per_point is the
// storage the chart's series and the value table hold per point after the run. BM_GraphRun
// solves every x on one thread (the engine's cost per x); BM_GraphRunAllCores times the same
// runs by the wall clock with a worker on every core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "app/calculator.h"

namespace {

constexpr const char* kMixed = "sin[x]*x^2+ln[x]";
constexpr const char* kPolynomial = "3*x^2-2*x+1";
// Arguments of 1 to 6 significant digits up to 1, where a result lies next to a 15-digit tie
// most often (sinh[0,003] is 0,003000004500002025...).
constexpr const char* kScaledSinh = "sinh[x/1000]";
// Every point in the max, min and zero lists.
constexpr const char* kConstantZero = "0*x";

void SetPerX(benchmark::State& state, int64_t xs) {
  state.counters["x_time"] =
      benchmark::Counter(static_cast<double>(xs), benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

// x = 1 to range(0) in steps of 1, or in thousandths: 0,001 to range(0) / 1000 in steps of 0,001.
void RunGraphs(benchmark::State& state, const quorvex::PointThreads& threads,
               const char* expression, bool table, bool replay, bool thousandths) {
  quorvex::Calculator calculator(".", quorvex::LogWriting::kOff);
  quorvex::GeneralSettings session_general = calculator.general();
  session_general.tscheck = table;
  calculator.UseForThisSession(session_general);
  calculator.SetGraphReplay(replay);
  calculator.SetGraphThreads(threads);
  quorvex::GraphSettings session_graph = calculator.graph();
  session_graph.stop = std::to_string(state.range(0));
  if (thousandths) {
    session_graph.start = "0,001";
    session_graph.inc = "0,001";
    session_graph.stop = std::to_string(state.range(0) / 1000);
  }
  calculator.UseForThisSession(session_graph);
  for (auto _ : state) {
    quorvex::SolveOutcome outcome = calculator.Solve(expression);
    if (!outcome.succeeded) state.SkipWithError(outcome.answer.c_str());
    benchmark::DoNotOptimize(outcome);
  }
  SetPerX(state, state.range(0));
  const size_t bytes = calculator.chart().line().BytesHeld() + calculator.table().BytesHeld();
  state.counters["bytes_per_point"] =
      static_cast<double>(bytes) / static_cast<double>(calculator.chart().line().PointCount());
}

void BM_GraphRun(benchmark::State& state, const char* expression, bool table, bool replay = true,
                 bool thousandths = false) {
  RunGraphs(state, quorvex::PointThreads{}, expression, table, replay, thousandths);
}
BENCHMARK_CAPTURE(BM_GraphRun, MixedTableOff, kMixed, false)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GraphRun, MixedTableOn, kMixed, true)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GraphRun, ConstantZeroTableOn, kConstantZero, true)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GraphRun, ScaledSinhTableOff, kScaledSinh, false, true, true)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GraphRun, PolynomialTableOff, kPolynomial, false)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
// Every x through the reduction cycles: what the replay saves.
BENCHMARK_CAPTURE(BM_GraphRun, MixedTableOffWithoutReplay, kMixed, false, false)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GraphRun, PolynomialTableOffWithoutReplay, kPolynomial, false, false)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

void BM_GraphRunAllCores(benchmark::State& state, const char* expression, bool table) {
  RunGraphs(state, quorvex::PointThreads::EveryCore(), expression, table, true, false);
}
BENCHMARK_CAPTURE(BM_GraphRunAllCores, MixedTableOff, kMixed, false)
    ->Arg(1000000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GraphRunAllCores, MixedTableOn, kMixed, true)
    ->Arg(1000000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same formulas evaluated directly, as the floor a graph run can approach.
void BM_DirectMixed(benchmark::State& state) {
  const long double stop = static_cast<long double>(state.range(0));
  for (auto _ : state) {
    long double sum = 0;
    for (long double x = 1; x < stop + 1; x += 1) {
      sum += std::sin(x) * std::pow(x, 2.0L) + std::log(x);
    }
    benchmark::DoNotOptimize(sum);
  }
  SetPerX(state, state.range(0));
}
BENCHMARK(BM_DirectMixed)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_DirectPolynomial(benchmark::State& state) {
  const long double stop = static_cast<long double>(state.range(0));
  for (auto _ : state) {
    long double sum = 0;
    for (long double x = 1; x < stop + 1; x += 1) {
      benchmark::DoNotOptimize(x);
      sum += 3 * std::pow(x, 2.0L) - 2 * x + 1;
    }
    benchmark::DoNotOptimize(sum);
  }
  SetPerX(state, state.range(0));
}
BENCHMARK(BM_DirectPolynomial)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
