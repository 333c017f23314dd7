// The number texts over inputs of every kind a solve meets, taken in turn so that no single
// input's branch is all that is timed: whole numbers, fractions, results of functions with all
// 64 bits set, tiny and huge magnitudes, negatives. The C library path (beyond the 128-bit
// range) has a case of its own.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/number_text.h"

namespace quorvex {
namespace {

// A fixed mix of values (the same on every run).
std::vector<long double> MixedValues() {
  std::vector<long double> values;
  uint64_t state = 12345;
  auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return state >> 11;
  };
  for (int i = 0; i < 4096; ++i) {
    const long double unit = static_cast<long double>(next()) * 0x1p-53L;  // [0; 1)
    long double value = 0;
    switch (i % 6) {
      case 0:
        value = static_cast<long double>(next() % 100000);
        break;  // whole
      case 1:
        value = std::floor(unit * 1e6L) / 100;
        break;  // two decimals
      case 2:
        value = std::sin(static_cast<long double>(i));
        break;  // every bit set
      case 3:
        value = std::log(1 + unit) * 1e8L;
        break;  // large, fractional
      case 4:
        value = unit * 1e-9L;
        break;  // small
      case 5:
        value = std::exp(unit * 80) * (i % 2 == 0 ? 1 : -1);
        break;
    }
    values.push_back(value);
  }
  return values;
}

const std::vector<long double>& Values() {
  static const std::vector<long double> values = MixedValues();
  return values;
}

void SetPerValue(benchmark::State& state, size_t count) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
}

void BM_FormatGeneralMixed(benchmark::State& state) {
  std::string text;
  for (auto _ : state) {
    for (const long double value : Values()) {
      AssignGeneral(value, text);
      benchmark::DoNotOptimize(text.data());
    }
  }
  SetPerValue(state, Values().size());
}
BENCHMARK(BM_FormatGeneralMixed);

// What every written intermediate of a graph run costs: the 15-digit read-back.
void BM_GeneralReadBackMixed(benchmark::State& state) {
  for (auto _ : state) {
    for (long double value : Values()) {
      benchmark::DoNotOptimize(GeneralReadBackInPlace(value));
      benchmark::DoNotOptimize(value);
    }
  }
  SetPerValue(state, Values().size());
}
BENCHMARK(BM_GeneralReadBackMixed);

void BM_ParseNumberMixed(benchmark::State& state) {
  std::vector<std::string> texts;
  for (const long double value : Values()) texts.push_back(FormatGeneral(value));
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(ParseNumber(text));
  }
  SetPerValue(state, texts.size());
}
BENCHMARK(BM_ParseNumberMixed);

// Beyond the 128-bit range and beyond 19 digits: the C library does the work.
void BM_NumberTextOutsideFastRange(benchmark::State& state) {
  const long double values[] = {1.23456789e300L, -7.5e-400L, 3.3e4000L};
  const char* texts[] = {"3,14159265358979323846264338327950288", "1,5E-4000", "2E4931"};
  for (auto _ : state) {
    for (const long double value : values) benchmark::DoNotOptimize(FormatGeneral(value));
    for (const char* text : texts) benchmark::DoNotOptimize(ParseNumber(text));
  }
}
BENCHMARK(BM_NumberTextOutsideFastRange);

}  // namespace
}  // namespace quorvex
