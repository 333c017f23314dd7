// The graph run's replay must be invisible: every graph expression of the test corpus runs
// with the replay on and off, and everything the run shows or leaves must be equal, points as
// exact hex doubles.
#include "engine/graph_replay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/calculator.h"
#include "fuzz_input.h"
#include "tests/engine/golden_corpus.h"

namespace quorvex {
namespace {

using testing_support::Unescape;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The %La format prints the exact value in hexadecimal, so two values give the same text only when
// they are equal to the last bit, which a rounded decimal print could hide.
std::string Hex(long double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%La", value);
  return buffer;
}

// The double form is used for chart points, which are doubles; it prints exactly, as the long
// double form does.
std::string Hex(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%a", value);
  return buffer;
}

// Writes one "name=line" row per element, so an empty list adds nothing to the description.
void AppendList(std::string& out, const char* name, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) out += std::string(name) + "=" + line + "\n";
}

// Everything a graph run shows or leaves for the next solve.
std::string Describe(const SolveOutcome& outcome, Calculator& calc) {
  std::string out = "answer=" + outcome.answer + "\n";
  AppendList(out, "step", outcome.steps);
  // A missing fault prints as "none", so a run with no fault and a run whose fault text is "none"
  // describe alike.
  out += "fault=" + outcome.fault.value_or("none") + "\n";
  // std::to_string prints the flags as 1 or 0 and the point count in decimal.
  out += "succeeded=" + std::to_string(outcome.succeeded) +
         " graph_run=" + std::to_string(outcome.graph_run) +
         " points=" + std::to_string(outcome.graph_points) +
         "\nformula=" + outcome.graph_formula.value_or("none") + "\n";
  // From here on the text shows the state left behind for the next solve, not the solve's own
  // outcome.
  const EngineState& engine = calc.engine();
  out += "ans=" + Hex(calc.ans()) + "\n";
  // The count comes before the joined tokens, so a run that left the x unreduced in the working
  // tokens differs even if the joined text matched.
  out += "working=" + std::to_string(engine.working.count) + ":" + engine.working.Joined() + "\n";
  const TokenList& saved = engine.LastCopied();
  out += "saved=" + std::to_string(saved.count) + ":" + saved.Joined() + "\n";
  out += "group_start=" + std::to_string(engine.group_start) +
         " group_changed=" + std::to_string(engine.group_changed) +
         " last_cycle_count=" + std::to_string(engine.last_cycle_count) + "\n";
  for (const ChartPoint& point : calc.chart().line().points()) {
    out += "point=" + Hex(point.x) + " " + Hex(point.y) + "\n";
  }
  const ValueTable& table = calc.table();
  AppendList(out, "row", table.table);
  AppendList(out, "top", table.top);
  AppendList(out, "max", table.max);
  AppendList(out, "bottom", table.bottom);
  AppendList(out, "min", table.min);
  AppendList(out, "zero", table.zero);
  // The summary boxes are strings joined with '|', so an empty box shows as two '|' in a row
  // rather than disappearing.
  out += "boxes=" + table.count + "|" + table.maxvalue + "|" + table.minvalue + "|" + table.sum +
         "|" + table.area + "|" + table.tcount + "|" + table.maxcount + "|" + table.bcount + "|" +
         table.mincount + "|" + table.zcount + "\n";
  out += "table_enabled=" + std::to_string(calc.graph_window().table_enabled) + "\n";
  return out;
}

// Two calculators that differ only in the replay switch, solving the same session.
struct Pair {
  // Both calculators get the same path and log setting, so the replay switch is the only
  // difference between them.
  Calculator on{"/nonexistent-quorvex-replay", LogWriting::kOff};
  Calculator off{"/nonexistent-quorvex-replay", LogWriting::kOff};
  // Each calculator reads its own clock with the same step, so the readings one calculator takes
  // cannot shift the other's.
  fuzzing::SteppingClock on_clock{1};
  fuzzing::SteppingClock off_clock{1};

  Pair() {
    off.SetGraphReplay(false);
    on.SetClock(&on_clock);
    off.SetClock(&off_clock);
    // Both calculators get the same variables: 'rand[3]' draws random numbers, '1E300*x^9' can
    // leave the double range, and 'empty' has an empty assignment.
    for (Calculator* calc : {&on, &off}) {
      VariableStore v = calc->variables();
      v.declarations = {"a", "b", "r", "big", "empty"};
      v.assignments = {"2*x", "x^2+1", "rand[3]", "1E300*x^9", ""};
      calc->UseForThisSession(v);
    }
  }

  template <typename Change>
  void Both(Change change) {
    change(on);
    change(off);
  }

  // Solves in both and returns whether the outcomes are equal; what differs goes to the log.
  bool SameOutcome(const std::string& expression, const std::string& label) {
    // Each description is built right after its own solve, so it captures that calculator's state
    // before anything else changes it.
    const std::string with_replay = Describe(on.Solve(expression), on);
    const std::string without = Describe(off.Solve(expression), off);
    EXPECT_EQ(with_replay, without) << label << ": " << expression;
    // The result lets callers stop at the first difference instead of logging a failure for every
    // later solve.
    return with_replay == without;
  }
};

// The values stay as strings because they go straight into the graph settings; "0,1" uses the
// comma as the decimal separator.
struct Range {
  const char* start;
  const char* stop;
  const char* inc;
};

// '0,125' from 0 to 1 gives nine x values, 0 up to 1 in eighths; the last range starts near 1E14,
// so its x values are large and differ by 1.
const Range kRanges[] = {{"1", "10", "1"},
                         {"-2", "2", "0,1"},
                         {"-3", "3", "0,5"},
                         {"0", "1", "0,125"},
                         {"99999999999990", "100000000000010", "1"}};

// Expressions whose later x values fail, give NaN, fault, leave the double range, draw random
// numbers or go through variables; the corpus has few of them.
const char* const kLaterX[] = {"sin[x]*x^2+ln[x]",
                               "3*x^2-2*x+1",
                               "1/(x-3)",
                               "ln[x]+1",
                               "(x-1)^0,5",
                               "x^4000",
                               "10^(x*1000)",
                               "big*x",
                               "rec[x]",
                               "![x]",
                               "fibo[x]+1",
                               "x/(x-x)",
                               "a*x+b",
                               "ans*x+1",
                               "rand[x]+x",
                               "r*x",
                               "randr[x;5]*x",
                               "max[x;1;x^2]",
                               "sum[x;-x;x*2]/count[x;x]",
                               "((x))+(1/3)*3",
                               "sin[cos[x]]^2+cos[sin[x]]^2",
                               "mod[x;0]",
                               "sin[x;2]",
                               "[x]",
                               "x*1E4000",
                               "1,23456789012345678*x",
                               "x^2^0,5",
                               "-x^2+x",
                               "atanh[x]*x",
                               "2*empty+x",
                               "x;x*2",
                               "(x;2)",
                               "x+"};

// Five ranges times two table settings make ten solves per expression, each after both calculators
// get the same range and table option for the session.
void RunOverRanges(Pair& pair, const std::string& expression, const std::string& label) {
  for (const Range& range : kRanges) {
    for (const bool table : {true, false}) {
      pair.Both([&](Calculator& calc) {
        GraphSettings session_graph = calc.graph();
        session_graph.start = range.start;
        session_graph.stop = range.stop;
        session_graph.inc = range.inc;
        calc.UseForThisSession(session_graph);
        GeneralSettings session_general = calc.general();
        session_general.tscheck = table;
        calc.UseForThisSession(session_general);
      });
      // One difference is enough to report an expression, so its remaining ranges are skipped.
      if (!pair.SameOutcome(expression, label + " from " + range.start)) return;
    }
  }
}

TEST(GraphReplay, LaterXExpressionsGiveTheSameOutcomeWithAndWithoutIt) {
  Pair pair;  // one session: ans and the random generators carry over
  for (const char* expression : kLaterX) RunOverRanges(pair, expression, "later x");
}

// A reminder comes before the x is solved, with the x already written: a stop leaves that x in
// the tokens, whether the x before it was replayed or not.
TEST(GraphReplay, RemindersGiveTheSameOutcomeWithAndWithoutIt) {
  // Each step and answer pair gets a fresh Pair, so reminders from one case cannot carry over into
  // another.
  for (const uint32_t step : {2500u, 5000u}) {
    for (const bool go_on : {true, false}) {
      Pair pair;
      // The assignment keeps the address passed to SetClock in the constructor, so both
      // calculators read the new step.
      pair.on_clock = fuzzing::SteppingClock(step);
      pair.off_clock = fuzzing::SteppingClock(step);
      // One host serves both calculators and gives the same answer, go_on, to every reminder.
      fuzzing::ScriptedHost host(go_on);
      pair.Both([&](Calculator& calc) { calc.SetGraphHost(&host); });
      for (const char* expression : {"3*x^2-2*x+1", "sin[x]*x^2+ln[x]", "rand[x]+x", "1/(x-7)"}) {
        pair.SameOutcome(expression, "clock step " + std::to_string(step));
      }
    }
  }
}

TEST(GraphReplay, CorpusGraphExpressionsGiveTheSameOutcomeWithAndWithoutIt) {
  // If the file cannot be opened, getline fails at once and the count check at the end reports
  // zero graph lines.
  std::ifstream in(std::string(QUORVEX_GOLDEN_DIR) + "/corpus.txt", std::ios::binary);
  Pair pair;
  int graphs = 0;
  std::string line;
  // 'number' counts every line, skipped ones too, so the label points to the line in the file.
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string expression = Unescape(line);
    // Any 'x' counts, even one inside a name: "max[1;2]" is kept as a graph line.
    if (expression.find('x') == std::string::npos) continue;
    ++graphs;
    RunOverRanges(pair, expression, "corpus line " + std::to_string(number));
  }
  // More than 100 graph lines are required, so a missing or truncated corpus cannot pass by
  // checking almost nothing.
  EXPECT_GT(graphs, 100);
}

// The graph-run fuzzer's seeds, set up as the fuzzer does: range, chart and table options, the
// clock's step (which brings reminders), the reminder's answer, axis limits, mask, expression.
TEST(GraphReplay, FuzzSeedsGiveTheSameOutcomeWithAndWithoutIt) {
  // The lists hold malformed entries, such as "", "abc", "1E400" and "nan", because the seed bytes
  // pick among them by index.
  const char* const starts[] = {"1", "0", "-3", "0,5", "-1E-3", "{1}", "", "abc", "1E400"};
  const char* const stops[] = {"10", "1", "3", "-2", "0", "2,5", "", "x", "1e1"};
  const char* const increments[] = {"1", "0,5", "0,25", "-1", "0", "", "-0,5", "1E-400", "nan"};
  const uint32_t clock_steps[] = {0, 1, 999, 5000, 10000, 0xFFFFFFFFu};
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(QUORVEX_GRAPH_SEED_DIR)) {
    ++seeds;
    const std::string data = ReadFile(entry.path());
    // The order of the reads below decides what each seed byte means: five bytes, six lines, then
    // the rest as the expression.
    fuzzing::FuzzInput input(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    Pair pair;
    const uint8_t start = input.Byte(), stop = input.Byte(), inc = input.Byte();
    const uint8_t flags = input.Byte();
    // The fifth byte picks the clock step: a byte of 7 gives 7 % 6 = 1, so the step is 1.
    const uint32_t step = clock_steps[input.Byte() % std::size(clock_steps)];
    pair.on_clock = fuzzing::SteppingClock(step);
    pair.off_clock = fuzzing::SteppingClock(step);
    // Bit 128 of the flags byte is the reminder's answer; bits 1 to 64 set the options below, so
    // flags 65 turns on x auto and the table only.
    fuzzing::ScriptedHost host((flags & 128) != 0);
    const std::string xmin = input.Line(), xmax = input.Line(), ymin = input.Line(),
                      ymax = input.Line(), percent = input.Line(), mask = input.Line();
    pair.Both([&](Calculator& calc) {
      GraphSettings graph = calc.graph();
      graph.start = starts[start % std::size(starts)];
      graph.stop = stops[stop % std::size(stops)];
      graph.inc = increments[inc % std::size(increments)];
      graph.xautocheck = (flags & 1) != 0;
      graph.yautocheck = (flags & 2) != 0;
      graph.xlogcheck = (flags & 4) != 0;
      graph.ylogcheck = (flags & 8) != 0;
      graph.xinvcheck = graph.yinvcheck = (flags & 16) != 0;
      graph.dcheck = graph.scheck = graph.pcheck = (flags & 32) != 0;
      // The general and mask settings are applied first and the graph settings last, on each
      // calculator in turn.
      GeneralSettings session_general = calc.general();
      session_general.tscheck = (flags & 64) != 0;
      calc.UseForThisSession(session_general);
      calc.SetGraphHost(&host);
      graph.xmin = xmin;
      graph.xmax = xmax;
      graph.ymin = ymin;
      graph.ymax = ymax;
      graph.percent = percent;
      MaskSettings session_mask = calc.mask();
      session_mask.mask = mask;
      calc.UseForThisSession(session_mask);
      calc.UseForThisSession(graph);
    });
    // Whatever the reads above left becomes the expression, and the seed's file name labels any
    // difference.
    pair.SameOutcome(input.Rest(), entry.path().filename().string());
  }
  // An empty or wrong seed directory would otherwise pass without running anything.
  EXPECT_GT(seeds, 0);
}

// The equality above must not hold because nothing is replayed: a replayed x leaves the tokens
// unreduced, and what cannot replay (random numbers, a failed first x) never does.
struct ReplayRow {
  const char* name;
  const char* expression;
  // Whether the expression should be replayed from its second x when the switch is on.
  bool replays;
};

class GraphReplaySwitch : public testing::TestWithParam<ReplayRow> {};

TEST_P(GraphReplaySwitch, ReplaysTheSecondXOnlyWhenOnAndPossible) {
  // Each switch setting gets a fresh engine state and solver, so the two runs share nothing.
  for (const bool enabled : {true, false}) {
    EngineState state;
    GeneralSettings general;
    MaskSettings mask;
    VariableStore variables;
    SolveDisplay display;
    const SolveSettings settings{general, mask, variables};
    Solver solver(state, settings, display);
    std::vector<int> counts_after;  // the working token count after each x
    // The expression must stop as a pending graph run; on failure the display's answer is printed
    // to show why.
    ASSERT_EQ(solver.Solve(GetParam().expression), SolveKind::kGraphRunDue) << display.answer;
    GraphReplay replay(solver, state, enabled);
    // Each x goes through WriteX, Solve and Restore in that order; the count is recorded before
    // Restore, while the tokens still show how the x was solved.
    for (const long double x : {1.0L, 2.0L, 3.0L}) {
      Token x_token;
      x_token.SetNumber(x);
      replay.WriteX(x_token);
      ASSERT_TRUE(replay.Solve()) << display.answer;
      EXPECT_EQ(replay.Value(), state.ans);
      counts_after.push_back(state.working.count);
      replay.Restore();
      EXPECT_EQ(state.last_cycle_count, 0) << "the next x starts its own cycle count";
    }
    // The first x is never replayed, so it always reduces to a single token.
    EXPECT_EQ(counts_after[0], 1);
    // A replayed x leaves the tokens unreduced, as many as state.original; when the switch is off
    // or the row cannot replay, every x reduces to 1 token.
    const int later = enabled && GetParam().replays ? state.original.count : 1;
    EXPECT_EQ(counts_after[1], later) << (enabled ? "on" : "off");
    EXPECT_EQ(counts_after[2], later) << (enabled ? "on" : "off");
  }
}

// Two rows can replay; the two with random numbers cannot, whether the random function takes x or
// not.
const ReplayRow kReplayRows[] = {
    {"Polynomial", "3*x^2-2*x+1", true},
    {"FunctionsAndParentheses", "sin[(x)]*x^2+ln[x]", true},
    {"RandomFunctionRunsTheCycles", "rand[x]+x", false},
    {"RandomNumberWithoutXRunsTheCycles", "x+rand[2]", false},
};
// Each row's name becomes the suffix of its test's name.
INSTANTIATE_TEST_SUITE_P(Rows, GraphReplaySwitch, testing::ValuesIn(kReplayRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex
