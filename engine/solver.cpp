/*
 * Reduces one expression to a number, step by step, over the shared engine state. Solve tokenizes
 * into the working tokens, checks bracket balance and substitutes symbols. If any x slot remains,
 * it stops with kGraphRunDue so the caller can run RunCycles once per x. Each cycle unwraps
 * single-token round groups, picks the leftmost deepest bracket and reduces its stretches: powers,
 * then products and quotients, then sums. A square group's result then goes to EvaluateCall. Each
 * reduction is reported to the observer, if one is set, with the slot it acts on and before any
 * tokens are removed, so a recorder can follow the list.
 */
#include "engine/solver.h"

#include <cmath>

#include "common/checked_float.h"
#include "common/messages.h"
#include "common/number_text.h"
#include "engine/answer_format.h"
#include "engine/function_call.h"
#include "engine/power.h"
#include "engine/substitution.h"
#include "engine/tokenizer.h"
#include "library/function_table.h"
#include "library/portable_math.h"

namespace quorvex {
namespace {

bool EndsStretch(const Token& token) {
  const char c = token.Single();
  return c == ')' || c == ']' || c == ';';
}

bool IsToken(const Token& token, char c) { return token.Is(c); }

// The balance of one bracket kind, stopping as soon as a closing bracket comes first.
bool Balanced(const TokenList& tokens, char open, char close) {
  int depth = 0;
  for (int i = 0; i < tokens.count && depth >= 0; ++i) {
    if (IsToken(tokens[i], open)) ++depth;
    if (IsToken(tokens[i], close)) --depth;
  }
  return depth == 0;
}

// A power of finite operands that is no finite real number fails at its own "^": an overflow,
// 0 to a negative power, a negative base with a fractional exponent. Written back as "INF" or
// "NAN" it would only fail later, naming an operator that is not at fault.
long double Power(long double base, long double exponent) {
  const long double result = RaisePower(base, exponent);
  // An infinite result from a zero base is reported as division by zero, as for 0^-1; any other,
  // such as 10^5000, is reported as an overflow.
  if (std::isinf(result)) {
    throw FloatFault(base == 0 ? FloatFaultKind::kDivisionByZero : FloatFaultKind::kOverflow);
  }
  if (std::isnan(result)) throw FloatFault(FloatFaultKind::kInvalidOperation);
  return result;
}

}  // namespace

// Only the counters and the display are reset; group_start, group_changed and ans carry over, and
// ans is what the "ans" symbol substitutes.
void Solver::BeginSolve() {
  state_.step_count = 0;
  state_.last_cycle_count = 0;
  out_.steps.clear();
  out_.answer.clear();
  out_.bits.clear();
  out_.formatted = false;
}

bool Solver::Fail(std::string_view message) {
  out_.answer.assign(message);
  return false;
}

bool Solver::StepsWanted() const {
  // Step lines are kept only for a solve without x, and only when the solcheck setting asks for
  // them.
  return state_.x_positions.empty() && settings_.general.solcheck;
}

SolveKind Solver::Solve(std::string_view expression) {
  BeginSolve();
  if (!Tokenized(expression) || !CheckBrackets() || !Substituted()) return SolveKind::kFailed;
  // With x present, RunCycles is not called here: the working tokens stay substituted but
  // unreduced for the graph run.
  if (!state_.x_positions.empty()) return SolveKind::kGraphRunDue;
  return RunCycles() ? SolveKind::kReduced : SolveKind::kFailed;
}

bool Solver::Tokenized(std::string_view expression) {
  state_.x_positions.clear();
  if (expression.size() > kMaxExpressionLength) return Fail(MessageTemplate(MessageKind::kTooLong));
  state_.last_copy = EngineState::LastCopy::kTokenized;
  if (auto failure = Tokenize(expression, 0, state_.tokenized)) return Fail(*failure);
  state_.working.CopyFrom(state_.tokenized);
  if (state_.working.count == 0) return Fail(MessageTemplate(MessageKind::kNothingToEvaluate));
  return true;
}

bool Solver::Substituted() {
  if (auto failure = SubstituteSymbols(state_, settings_.variables)) return Fail(*failure);
  return true;
}

bool Solver::CheckBrackets() {
  if (!Balanced(state_.working, '(', ')'))
    return Fail(MessageTemplate(MessageKind::kRoundUnbalanced));
  if (!Balanced(state_.working, '[', ']'))
    return Fail(MessageTemplate(MessageKind::kSquareUnbalanced));
  return true;
}

bool Solver::RunCycles() {
  TokenList& tokens = state_.working;
  while (true) {
    if (StepsWanted()) RecordStep();
    RemoveRedundantParentheses();
    // A cycle that leaves the token count unchanged made no progress and would repeat forever, so
    // it fails; the first cycle skips the check because the counter starts at 0.
    if (state_.last_cycle_count > 0 && state_.last_cycle_count == tokens.count) {
      return Fail(MessageTemplate(MessageKind::kInvalidNesting));
    }
    state_.last_cycle_count = tokens.count;

    bool square = false;
    state_.group_start = FindInnermostGroup(square);
    // With no bracket left, group_start is -1, so the stretch begins at slot 0 and covers the
    // whole list, whose reduction ends the solve.
    const bool whole_list = state_.group_start < 0;
    if (square) state_.group_changed = false;
    if (!ReduceGroup()) return false;
    if (whole_list) {
      if (state_.x_positions.empty()) {
        FormattedAnswer formatted = FormatAnswer(state_.ans, settings_.general, settings_.mask);
        out_.answer = std::move(formatted.answer);
        out_.bits = std::move(formatted.bits);
        out_.formatted = true;
      }
      return true;
    }
    // A round group is left as "( n )" and unwrapped by the next cycle; a square group's value
    // goes to its function here.
    if (square) {
      if (state_.group_changed && StepsWanted()) RecordStep();
      if (auto failure = EvaluateCall(state_, observer_)) return Fail(*failure);
    }
  }
}

void Solver::RecordStep() {
  if (out_.steps.empty()) out_.steps.reserve(8);
  std::string& line = out_.steps.emplace_back();
  line.reserve(64);  // one allocation for most lines
  line += "Step ";
  line += std::to_string(state_.step_count + 1);
  line += ": ";
  state_.working.AppendJoined(line);
  ++state_.step_count;
}

void Solver::RemoveRedundantParentheses() {
  TokenList& tokens = state_.working;
  int i = 0;
  while (i < tokens.count) {
    // i is not advanced after an unwrap, so a new "( a )" starting at the same slot is checked
    // again; the observer hears of the unwrap before the two tokens go.
    if (i + 2 < tokens.count && IsToken(tokens[i], '(') && IsToken(tokens[i + 2], ')')) {
      tokens[i] = std::move(tokens[i + 1]);
      Tell({Reduction::kUnwrap, i});
      tokens.Remove(i + 1, 2);
    } else {
      ++i;
    }
  }
}

int Solver::FindInnermostGroup(bool& square) const {
  const TokenList& tokens = state_.working;
  int depth = 0;
  int deepest = 0;
  int chosen = -1;
  for (int i = 0; i < tokens.count; ++i) {
    const char c = tokens[i].Single();
    if (c == '(' || c == '[') {
      // The strict comparison keeps the leftmost of equally deep groups: in "(1)+(2)" the group at
      // slot 0 is chosen.
      if (++depth > deepest) {
        deepest = depth;
        chosen = i;
        square = c == '[';
      }
    } else if (c == ')' || c == ']') {
      --depth;
    }
  }
  return chosen;
}

bool Solver::ReduceGroup() {
  while (true) {
    if (!ReduceStretch()) return false;
    // A reduced stretch is one number at group_start + 1, so a ';' at +2 starts the next argument:
    // in "f [ 1 + 2 ; 3 ]", group_start moves from the '[' at 1 to the ';' at 3.
    const int next = state_.group_start + 2;
    if (next < state_.working.count && IsToken(state_.working[next], ';')) {
      state_.group_start = next;
    } else {
      return true;
    }
  }
}

// Powers, then products and quotients, then sums, over the stretch after group_start.
bool Solver::ReduceStretch() {
  TokenList& tokens = state_.working;
  const int first = state_.group_start + 1;

  // Operands sit at even offsets from first, with operators between them, so k steps by 2. After
  // an applied operator, the result replaces the left operand and k stays put, which makes each
  // pass left-associative: 2^3^2 becomes 8^2, then 64.
  auto binary_pass = [&](auto applies, auto evaluate) {
    int k = first + 1;
    while (k < tokens.count - 1) {
      const Token& op = tokens[k];
      if (EndsStretch(op)) break;
      if (!applies(op)) {
        k += 2;
        continue;
      }
      state_.group_changed = true;
      const auto left = tokens[k - 1].Number();
      const auto right = tokens[k + 1].Number();
      long double result = 0;
      try {
        // A missing number on either side is reported like a faulting operation, with the
        // operator's message.
        if (!left || !right) throw FloatFault(FloatFaultKind::kInvalidOperation);
        result = evaluate(op.Single(), *left, *right);
      } catch (const FloatFault&) {
        return Fail(OperatorNaNMessage(op.text()));
      }
      // The observer gets the operator's slot before the result is written and the two tokens are
      // removed.
      if (observer_ != nullptr) {
        const char c = op.Single();
        Tell({c == '^' ? Reduction::kPower : (c == '*' ? Reduction::kMul : Reduction::kDiv), k});
      }
      tokens[k - 1].SetNumber(result);
      tokens.Remove(k, 2);
    }
    return true;
  };

  const bool powers_done =
      binary_pass([](const Token& op) { return IsToken(op, '^'); },
                  [](char, long double a, long double b) { return Power(a, b); });
  if (!powers_done) return false;
  const bool products_done =
      binary_pass([](const Token& op) { return IsToken(op, '*') || IsToken(op, '/'); },
                  [](char op, long double a, long double b) {
                    return op == '*' ? CheckedMul(a, b) : CheckedDiv(a, b);
                  });
  if (!products_done) return false;

  const auto first_value = first < tokens.count ? tokens[first].Number() : std::nullopt;
  // A first slot past the list's end, or one without a number, fails with its own message rather
  // than as an operator fault.
  if (!first_value) return Fail(MessageTemplate(MessageKind::kFirstOperandNaN));
  int k = first + 1;
  if (k >= tokens.count - 1 || EndsStretch(tokens[k])) {
    // A lone operand, as in sin[x]: written back as it is. Apart from the loop below, the
    // value never has to be spilled around a call.
    state_.ans = *first_value;
    Tell({Reduction::kLone, first});
    tokens[first].SetNumber(*first_value);
    return true;
  }

  // The sum runs in a local; ans follows it at every end.
  long double sum = *first_value;
  Tell({Reduction::kSumBegin, first});
  // Each step folds the next operand into sum and removes its operator and operand, so k stays on
  // the next operator.
  while (k < tokens.count - 1) {
    const Token& op = tokens[k];
    if (EndsStretch(op)) break;
    const bool plus = IsToken(op, '+');
    if (!plus && !IsToken(op, '-')) {
      k += 2;
      continue;
    }
    state_.group_changed = true;
    const auto right = tokens[k + 1].Number();
    try {
      if (!right) throw FloatFault(FloatFaultKind::kInvalidOperation);
      sum = plus ? CheckedAdd(sum, *right) : CheckedSub(sum, *right);
    } catch (const FloatFault&) {
      state_.ans = sum;
      return Fail(OperatorNaNMessage(op.text()));
    }
    // kSumBegin, each kAdd or kSub, and kSumEnd let the observer follow the whole sum as one
    // chain; ans and the first slot are written only at its end.
    Tell({plus ? Reduction::kAdd : Reduction::kSub, k});
    tokens.Remove(k, 2);
  }
  state_.ans = sum;
  Tell({Reduction::kSumEnd, first});
  tokens[first].SetNumber(sum);
  return true;
}

}  // namespace quorvex
