// A whole solve as the window runs it: tokenize, substitute, reduce, format the answer.
#include <benchmark/benchmark.h>

#include <string>

#include "app/calculator.h"

namespace {

// Reads settings from the current folder with log writing off; the expression gives 4*5 - (1/3)*9
// = 17.
void BM_SolveWithSteps(benchmark::State& state) {
  quorvex::Calculator calculator(".", quorvex::LogWriting::kOff);
  for (auto _ : state) {
    quorvex::SolveOutcome outcome = calculator.Solve("4*(2+3)-(1/3)*3^2");
    benchmark::DoNotOptimize(outcome);
  }
}
BENCHMARK(BM_SolveWithSteps);

void BM_SolveWithoutSteps(benchmark::State& state) {
  quorvex::Calculator calculator(".", quorvex::LogWriting::kOff);
  // Same expression as BM_SolveWithSteps with only solcheck cleared, and only for this session, so
  // the two timings differ in that one setting.
  quorvex::GeneralSettings session_general = calculator.general();
  session_general.solcheck = false;
  calculator.UseForThisSession(session_general);
  for (auto _ : state) {
    quorvex::SolveOutcome outcome = calculator.Solve("4*(2+3)-(1/3)*3^2");
    benchmark::DoNotOptimize(outcome);
  }
}
BENCHMARK(BM_SolveWithoutSteps);

void BM_SolveFunctionsAndConstants(benchmark::State& state) {
  quorvex::Calculator calculator(".", quorvex::LogWriting::kOff);
  for (auto _ : state) {
    // Function arguments sit in square brackets, split by ";": 2*4 + pi - 3.
    quorvex::SolveOutcome outcome = calculator.Solve("2*sqrt[16]+pi-max[abs[-3];2]");
    benchmark::DoNotOptimize(outcome);
  }
}
BENCHMARK(BM_SolveFunctionsAndConstants);

// A variable name of letters (digits would end the name): "va", "vb", ...
std::string LetterName(int i) {
  // Base-26 digits, lowest first: 0 gives "va", 1 gives "vb", 26 gives "vab", so each i yields its
  // own name.
  std::string name = "v";
  do {
    name += static_cast<char>('a' + i % 26);
    i /= 26;
  } while (i > 0);
  return name;
}

// 10,000 declared variables, 100 uses spread over them: each token of the solve is looked up.
void BM_SolveManyVariables(benchmark::State& state) {
  quorvex::Calculator calculator(".", quorvex::LogWriting::kOff);
  quorvex::GeneralSettings session_general = calculator.general();
  session_general.solcheck = false;
  calculator.UseForThisSession(session_general);
  quorvex::VariableStore variables;
  for (int i = 0; i < 10000; ++i) {
    variables.declarations.push_back(LetterName(i));
    // Values 0 to 6, so the sum of 100 uses stays small.
    variables.assignments.push_back(std::to_string(i % 7));
  }
  calculator.UseForThisSession(variables);
  std::string expression = LetterName(0);
  // i*101 for i from 1 to 99 reaches at most 9999, so every use names a declared variable spread
  // across all 10,000.
  for (int i = 1; i < 100; ++i) expression += "+" + LetterName(i * 101);
  for (auto _ : state) {
    quorvex::SolveOutcome outcome = calculator.Solve(expression);
    // A refused solve stops the benchmark with its answer text as the error.
    if (!outcome.succeeded) state.SkipWithError(outcome.answer.c_str());
    benchmark::DoNotOptimize(outcome);
  }
}
BENCHMARK(BM_SolveManyVariables)->Unit(benchmark::kMicrosecond);

}  // namespace
