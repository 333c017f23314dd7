// The same answer on every processor: over more than 50,000 generated expressions of the
// functions whose last bit differs between processors (ordinary arguments of 1 to 4 significant
// digits and of 15 digits, powers, logarithms, compounds, financial functions) and over graph
// runs of them, the answers, step lines, points and table rows are the same as built and when
// every inexact result of those functions is moved one unit in the last place either way, and
// when each call is moved its own way, by one unit or by two.
//
// The test solves the corpus itself, then runs itself again under the preload of tests/support/
// (QUORVEX_ULP_SHIFT=away and toward; mixed and mixed2 in a test of their own, so that each
// stays well inside its time limit) and compares what the children wrote. Under a preload of
// its own (the whole suite runs that way too) it compares the same.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/calculator.h"
#include "common/number_text.h"
#include "tests/support/prng.h"

namespace quorvex {
namespace {

using testing_support::Prng;

std::string Digits(Prng& r, int count) {
  std::string digits(1, static_cast<char>('1' + r.Below(9)));
  for (int i = 1; i < count; ++i) digits += static_cast<char>('0' + r.Below(10));
  return digits;
}

// A positive number of `count` significant digits, the decimal comma after `whole` of them
// (0 or less: 0,000ddd).
std::string Number(Prng& r, int count, int whole) {
  const std::string digits = Digits(r, count);
  if (whole >= count) return digits + std::string(static_cast<size_t>(whole - count), '0');
  if (whole > 0) return digits.substr(0, whole) + "," + digits.substr(whole);
  return "0," + std::string(static_cast<size_t>(-whole), '0') + digits;
}

// Ordinary arguments: 1 to 4 significant digits or 15, of magnitude about 10^low to 10^high.
std::string Argument(Prng& r, int low, int high) {
  const int count = r.Below(3) == 0 ? 15 : 1 + r.Below(4);
  return Number(r, count, low + r.Below(high - low + 1));
}

std::string Signed(Prng& r, const std::string& number) {
  return r.Below(3) == 0 ? "-" + number : number;
}

std::string Rate(Prng& r) {
  switch (r.Below(4)) {
    case 0:
      return Number(r, 1 + r.Below(3), -5 - r.Below(4));  // 1E-9 to 1E-5
    case 1:
      return Number(r, 1 + r.Below(3), -1 - r.Below(2));  // 0,001 to 0,099
    default:
      return Number(r, 1 + r.Below(2), 0);  // 0,1 to 0,99
  }
}

std::string Money(Prng& r) { return Number(r, 3 + r.Below(5), 3 + r.Below(3)); }

std::string Call(const std::string& name, std::initializer_list<std::string> params) {
  std::string call = name + "[";
  bool first = true;
  for (const std::string& p : params) {
    if (!first) call += ";";
    call += p;
    first = false;
  }
  return call + "]";
}

// The one-parameter functions built on the processor-dependent routines, with the argument
// range where they give a number.
struct Unary {
  const char* name;
  int low;
  int high;
  bool sign;
};
const Unary kUnary[] = {
    {"sinh", -3, 2, true},  {"cosh", -3, 2, true},  {"tanh", -3, 1, true},  {"exp", -3, 3, true},
    {"ln", -4, 6, false},   {"atan", -3, 4, true},  {"asin", 0, 0, true},   {"acos", 0, 0, true},
    {"acot", -3, 4, true},  {"asec", 1, 4, true},   {"acsc", 1, 4, true},   {"asinh", -3, 6, true},
    {"acosh", 1, 6, false}, {"atanh", 0, 0, true},  {"acoth", 1, 4, true},  {"asech", 0, 0, false},
    {"acsch", -3, 4, true}, {"sech", -3, 2, true},  {"csch", -3, 2, true},  {"coth", -3, 2, true},
    {"asqr", -3, 6, true},  {"acirc", -3, 6, true}, {"asphr", -3, 4, true}, {"vcube", -3, 4, true},
    {"vsphr", -3, 4, true},
};

std::string UnaryCall(Prng& r) {
  const Unary& f = r.Pick(kUnary);
  std::string argument = Argument(r, f.low, f.high);
  return Call(f.name, {f.sign ? Signed(r, argument) : argument});
}

std::string Power(Prng& r) {
  const std::string base = Argument(r, -2, 3);
  switch (r.Below(3)) {
    case 0:
      return base + "^" + std::to_string(2 + r.Below(9));
    case 1:
      return base + "^" + Number(r, 1 + r.Below(3), 0);
    default:
      return base + "^-" + Argument(r, 0, 1);
  }
}

std::string Logarithm(Prng& r) {
  switch (r.Below(3)) {
    case 0:
      return Call("log", {Argument(r, -3, 8), std::to_string(2 + r.Below(15))});
    case 1:
      return Call("yrtx", {Argument(r, -3, 8), std::to_string(2 + r.Below(6))});
    default:
      return Call("ln", {Argument(r, -3, 8)}) + "/" + Call("ln", {std::to_string(2 + r.Below(9))});
  }
}

std::string Multi(Prng& r) {
  switch (r.Below(6)) {
    case 0:
      return Call("atanxy", {Signed(r, Argument(r, -2, 3)), Signed(r, Argument(r, -2, 3))});
    case 1:
      return Call("acone", {Argument(r, -1, 3), Argument(r, -1, 3)});
    case 2:
      return Call("celip", {Argument(r, -1, 3), Argument(r, -1, 3)});
    case 3:
      return Call("gseq", {Argument(r, 0, 3), "1," + Digits(r, 1 + r.Below(3)),
                           std::to_string(2 + r.Below(30))});
    case 4:
      return Call("vcone", {Argument(r, -1, 3), Argument(r, -1, 3)});
    default:
      return Call("vcyl", {Argument(r, -1, 3), Argument(r, -1, 3)});
  }
}

std::string Financial(Prng& r) {
  const std::string t = r.Below(2) == 0 ? "e" : "s";
  const int n = 1 + r.Below(r.Below(2) == 0 ? 12 : 360);
  const std::string periods = std::to_string(n);
  const std::string period = std::to_string(1 + r.Below(n));
  switch (r.Below(6)) {
    case 0:
      return Call(t + "fut", {Rate(r), periods, "-" + Money(r), Money(r)});
    case 1:
      return Call(t + "pay", {Rate(r), periods, Money(r), r.Below(2) == 0 ? "0" : Money(r)});
    case 2:
      return Call(t + "pval", {Rate(r), periods, "-" + Money(r), "0"});
    case 3:
      return Call(t + "per", {Rate(r), "-" + Number(r, 3, 2 + r.Below(2)), Money(r), "0"});
    case 4:
      return Call(t + (r.Below(2) == 0 ? "ipay" : "ppay"),
                  {Rate(r), period, periods, Money(r), r.Below(3) == 0 ? "-" + Money(r) : "0"});
    default:
      return Call(t + "irate", {periods, "-" + Number(r, 3, 2), Number(r, 3, 4), "0"});
  }
}

// Compositions: one function's written result feeds another, a power or a sum.
std::string Compound(Prng& r) {
  switch (r.Below(5)) {
    case 0:
      return Call("sinh", {Call("ln", {Argument(r, 0, 3)})}) + "*" + Argument(r, 0, 2);
    case 1:
      return Call("exp", {Call("atan", {Argument(r, -2, 2)})}) + "^2-" + Argument(r, 0, 1);
    case 2:
      return Call("cosh", {Argument(r, -2, 1)}) + "^2-" + Call("sinh", {Argument(r, -2, 1)}) + "^2";
    case 3:
      return UnaryCall(r) + "+" + UnaryCall(r);
    default:
      return "(" + Power(r) + ")*" + Call("ln", {Argument(r, -2, 4)});
  }
}

std::vector<std::string> Expressions() {
  Prng r(24);
  // Formulas that cancel, at arguments where they are weakest, and the power at the top of
  // the range.
  std::vector<std::string> expressions = {
      "gseq[1;1,00000000000001;1000]",
      "asec[1,00000000018502]",
      "acsc[1,00000008151579]",
      "yrtx[{177932285217079E-65};0,5]",
      "kel>fah[255,371086995179]",
      "eirate[1;0;1000;-1000,001]",
      "eper[0,091683;-0,4;-8453368,28;6,53]",
      "{1,18973149535723176502E4932}^1",
  };
  for (int i = 0; i < 52000; ++i) {
    switch (i % 8) {
      case 0:
      case 1:
      case 2:
        expressions.push_back(UnaryCall(r));
        break;
      case 3:
        expressions.push_back(Power(r));
        break;
      case 4:
        expressions.push_back(Logarithm(r));
        break;
      case 5:
        expressions.push_back(Financial(r));
        break;
      case 6:
        expressions.push_back(Multi(r));
        break;
      default:
        expressions.push_back(Compound(r));
    }
  }
  return expressions;
}

const char* const kGraphs[] = {
    "sinh[x/1000]",
    "sin[x]*x^2+ln[x]",
    "sinh[x]",
    "cosh[x/3]",
    "exp[x/7]",
    "ln[x]",
    "atan[x*x]",
    "x^1,5",
    "x^x",
    "acosh[x+1]",
    "asinh[x/10]",
    "tanh[x/4]",
    "acot[x]",
    "log[x;3]",
    "yrtx[x;3]",
    "asech[x/11]",
    "acoth[x+1]",
    "sech[x/2]",
    "csch[x]",
    "coth[x/5]",
    "eipay[x/100;1;12;1000;0]",
    "sppay[x/1000;2;24;5000;0]",
    "efut[x/200;36;-100;0]",
    "epay[x/1200;360;200000;0]",
    "vsphr[x]",
    "acirc[x/3]",
    "2^x-x^2",
    "exp[ln[x]/3]",
};

struct Range {
  const char* start;
  const char* stop;
  const char* inc;
};
const Range kRanges[] = {{"1", "10", "0,01"}, {"0,001", "3", "0,003"}, {"1", "1000", "1"}};

// Runs of their own: formulas that cancel over ranges where they are weakest, the rate
// search (whose measure is the costliest) over a short one, and a long run of a growth
// formula near its zero, where rows next to a tie are many.
struct LongRun {
  const char* expression;
  Range range;
};
const LongRun kLongRuns[] = {
    {"eirate[12;-100;1000+x;0]", {"1", "300", "1"}},
    {"sirate[24;-50;1000+x;0]", {"1", "300", "1"}},
    {"eper[x/1000;-100;5000;0]", {"1", "1000", "1"}},
    {"sper[x/1000;-100;5000;0]", {"1", "1000", "1"}},
    {"gseq[1;1+x/1000000;100]", {"1", "1000", "1"}},
    {"asec[1+x/100000]", {"1", "1000", "1"}},
    {"efut[x;120;-100;1000]", {"0,0999", "0,1001", "0,000000004"}},
};

void Add(std::string& out, const std::string& text) {
  out += text;
  out += '\t';
}

// Everything the solve shows, on one line.
std::string Describe(const std::string& expression, const SolveOutcome& outcome, Calculator& calc) {
  std::string out = expression + '\t';
  if (!outcome.graph_run) Add(out, outcome.answer);  // a graph run's answer is its timing
  for (const std::string& step : outcome.steps) Add(out, step);
  if (outcome.fault) Add(out, "fault " + *outcome.fault);
  if (!outcome.graph_run) return out;
  for (const ChartPoint& point : calc.chart().line().points()) {
    Add(out, FormatGeneral(point.x) + " " + FormatGeneral(point.y));
  }
  const ValueTable& table = calc.table();
  for (size_t row = 0; row < table.table.size(); ++row) Add(out, table.table[row]);
  Add(out, table.sum + "|" + table.area + "|" + table.maxvalue + "|" + table.minvalue);
  return out;
}

std::vector<std::string> SolveCorpus() {
  std::vector<std::string> lines;
  Calculator calc("/nonexistent-quorvex-same-answer", LogWriting::kOff);
  for (const std::string& expression : Expressions()) {
    lines.push_back(Describe(expression, calc.Solve(expression), calc));
  }
  for (const Range& range : kRanges) {
    GraphSettings session_graph = calc.graph();
    session_graph.start = range.start;
    session_graph.stop = range.stop;
    session_graph.inc = range.inc;
    calc.UseForThisSession(session_graph);
    for (const char* expression : kGraphs) {
      lines.push_back(Describe(expression, calc.Solve(expression), calc));
    }
  }
  for (const LongRun& run : kLongRuns) {
    GraphSettings session_graph = calc.graph();
    session_graph.start = run.range.start;
    session_graph.stop = run.range.stop;
    session_graph.inc = run.range.inc;
    calc.UseForThisSession(session_graph);
    lines.push_back(Describe(run.expression, calc.Solve(run.expression), calc));
  }
  return lines;
}

std::string SelfPath() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

// The corpus solved again in a child under the preload; the lines it wrote, or none when it
// failed.
std::vector<std::string> SolveUnderPreload(const char* shift) {
  char raw[] = "/tmp/quorvex-same-answer-XXXXXX";
  const int fd = mkstemp(raw);
  if (fd < 0) return {};
  close(fd);
  const std::string command =
      "LD_PRELOAD='" + std::string(QUORVEX_ULP_PRELOAD) + "' QUORVEX_ULP_SHIFT=" + shift +
      " QUORVEX_SAME_ANSWER_OUT='" + raw + "' '" + SelfPath() +
      "' --gtest_filter='SameAnswer.WritesTheCorpusForItsParent' >/dev/null";
  const int status = std::system(command.c_str());
  std::vector<std::string> lines;
  std::ifstream in(raw, std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::remove(raw);
  if (status != 0) return {};
  return lines;
}

// The first tab-separated fields that differ: a long graph run is one line of megabytes.
std::pair<std::string, std::string> FirstDifference(const std::string& a, const std::string& b) {
  size_t start = 0;
  while (true) {
    const size_t end_a = a.find('\t', start);
    const size_t end_b = b.find('\t', start);
    std::string field_a = a.substr(start, end_a == std::string::npos ? end_a : end_a - start);
    std::string field_b = b.substr(start, end_b == std::string::npos ? end_b : end_b - start);
    if (field_a != field_b || end_a == std::string::npos || end_b == std::string::npos) {
      return {field_a, field_b};
    }
    start = end_a + 1;
  }
}

// The corpus as built here against the same under each preload mode.
void ExpectSameUnder(std::initializer_list<const char*> shifts) {
  const std::vector<std::string> plain = SolveCorpus();
  ASSERT_GT(plain.size(), 50000u);
  // The corpus must reach the functions it is about: most expressions give a number.
  size_t answered = 0;
  for (const std::string& line : plain) answered += line.find("\t= ") != std::string::npos;
  EXPECT_GT(answered, plain.size() * 9 / 10);

  for (const char* shift : shifts) {
    const std::vector<std::string> moved = SolveUnderPreload(shift);
    ASSERT_EQ(moved.size(), plain.size()) << "the run under the preload (" << shift << ") failed";
    int differences = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
      if (moved[i] == plain[i]) continue;
      if (++differences <= 20) {
        const auto [as_built, as_moved] = FirstDifference(plain[i], moved[i]);
        ADD_FAILURE() << "moved " << shift << ": " << plain[i].substr(0, plain[i].find('\t'))
                      << "\n  as built: " << as_built << "\n  moved:    " << as_moved;
      }
    }
    EXPECT_EQ(differences, 0) << "outcomes differ with the last bit moved " << shift;
  }
}

// Only as the child of the tests below: solves the corpus and writes it for the parent.
TEST(SameAnswer, WritesTheCorpusForItsParent) {
  const char* out_path = std::getenv("QUORVEX_SAME_ANSWER_OUT");
  if (out_path == nullptr) GTEST_SKIP() << "runs as the child of the tests below";
  std::ofstream out(out_path, std::ios::binary);
  for (const std::string& line : SolveCorpus()) out << line << '\n';
}

TEST(SameAnswer, AsBuiltAndWithTheLastBitMovedEitherWay) {
  if (std::getenv("QUORVEX_SAME_ANSWER_OUT") != nullptr) GTEST_SKIP();
  ExpectSameUnder({"away", "toward"});
}

// Another processor's routines err each in its own direction: errors that cancel when every
// routine moves the same way may add up instead.
TEST(SameAnswer, WithEachRoutineMovedItsOwnWayByOneOrTwoUnits) {
  if (std::getenv("QUORVEX_SAME_ANSWER_OUT") != nullptr) GTEST_SKIP();
  ExpectSameUnder({"mixed", "mixed2"});
}

}  // namespace
}  // namespace quorvex
