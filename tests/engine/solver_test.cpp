/*
 * Checks the solver through SolveFixture, with one parameterized test run over three tables of
 * SolveCase rows. Each row gets a fresh fixture, so no state passes between rows. The row's answer
 * decides whether the solve must succeed, and its step lines are compared only when the row lists
 * them. The SolveState tests use the fixture directly to check what a failed solve keeps, the
 * solcheck switch, ans carried between solves on one fixture, rounding of sums, and limits on
 * length and nesting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/checked_float.h"
#include "common/messages.h"
#include "common/number_text.h"
#include "solve_fixture.h"

namespace quorvex {
namespace {

using testing_support::SolveFixture;

struct SolveCase {
  const char* name;
  std::string expression;
  std::string answer;  // the answer box: "= " and the value, or a message
  // Left empty, the step lines go unchecked, so a row can test the answer box alone.
  std::vector<std::string> steps = {};
};

class SolveTest : public testing::TestWithParam<SolveCase> {};

TEST_P(SolveTest, AnswersAndSteps) {
  const SolveCase& c = GetParam();
  SolveFixture fixture;
  // rfind with position 0 is a prefix test: "= 14" gives 0, so message is false and the solve must
  // report success, while a message text gives npos and the solve must report failure.
  const bool message = c.answer.rfind("= ", 0) != 0;
  EXPECT_EQ(fixture.Solve(c.expression), !message);
  EXPECT_EQ(fixture.output.answer, c.answer);
  if (!c.steps.empty()) {
    EXPECT_EQ(fixture.output.steps, c.steps);
  }
}

// Evaluation order as the answers show it: "2^3^2" is (2^3)^2 = 64, not 2^9, and "-2^2" squares
// the signed number -2 to give 4.
const SolveCase kPrecedence[] = {
    {"ProductBeforeSum", "2+3*4", "= 14", {"Step 1: 2+3*4"}},
    {"SumAfterProduct", "2*3+4", "= 10"},
    {"DifferencesFromLeft", "10-2-3", "= 5"},
    {"PowersFromLeft", "2^3^2", "= 64"},
    {"QuotientsFromLeft", "8/2/2", "= 2"},
    {"NegativeExponent", "2^-1", "= 0,5"},
    {"MinusNegative", "2--3", "= 5"},
    {"SignedNumberSquared", "-2^2", "= 4"},
    {"SquareBelowSmallestValueIsZero", "{1E-3000}^2", "= 0"},
    {"ZeroMinusConstant", "0-pi", "= -3,14159265358979"},
    {"NegativeOneTimesConstant", "-1*pi", "= -3,14159265358979"},
    {"TrailingOperatorIgnored", "2+", "= 2"},
    {"SemicolonsWithoutBrackets", "1;2", "= 2"},
    {"LeadingZerosRewritten", "007", "= 7", {"Step 1: 007"}},
    {"LiteralExponent", "{1.5E-3}*2", "= 0,003"},
};
// Each instance is named after the row's name field, which gtest requires to be unique and made
// only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Precedence, SolveTest, testing::ValuesIn(kPrecedence),
                         [](const auto& info) { return std::string(info.param.name); });

// Each step line shows the expression before one reduction, innermost and leftmost group first: in
// LeftmostOfEqualDepth (1+2) becomes (3) before (3+4) is touched.
const SolveCase kSteps[] = {
    {"InnerGroupFirst", "4*(2+3)", "= 20", {"Step 1: 4*(2+3)", "Step 2: 4*(5)"}},
    {"LeftmostOfEqualDepth",
     "(1+2)*(3+4)",
     "= 21",
     {"Step 1: (1+2)*(3+4)", "Step 2: (3)*(3+4)", "Step 3: 3*(7)"}},
    {"OnePairPerCycle", "((5))", "= 5", {"Step 1: ((5))", "Step 2: (5)"}},
    {"FifteenDigitIntermediates",
     "(1/3)*3",
     "= 0,999999999999999",
     {"Step 1: (1/3)*3", "Step 2: (0,333333333333333)*3"}},
    {"OneStepWithoutBrackets", "2+3", "= 5", {"Step 1: 2+3"}},
    {"ConstantSubstitutedBeforeFirstStep",
     "2*pi",
     "= 6,28318530717958",
     {"Step 1: 2*3,14159265358979"}},
};
INSTANTIATE_TEST_SUITE_P(Steps, SolveTest, testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.name); });

// Expected texts come from MessageText and OperatorNaNMessage, so these rows follow those texts if
// they change. The operator passed names where the failure is reported: "-(2)" fails at "*" and
// "1E5" at "*" too.
const SolveCase kFailures[] = {
    {"NothingToEvaluate", "", MessageText(MessageKind::kNothingToEvaluate)},
    {"BlanksOnly", "   ", MessageText(MessageKind::kNothingToEvaluate)},
    {"RoundUnbalanced", "(2+3", MessageText(MessageKind::kRoundUnbalanced)},
    {"CloseBeforeOpen", ")(", MessageText(MessageKind::kRoundUnbalanced)},
    {"SquareUnbalanced", "sin[0", MessageText(MessageKind::kSquareUnbalanced)},
    {"SquareCloseFirst", "]sin[0", MessageText(MessageKind::kSquareUnbalanced)},
    {"SemicolonsInRoundGroup",
     "(1;2)",
     MessageText(MessageKind::kInvalidNesting),
     {"Step 1: (1;2)", "Step 2: (1;2)"}},
    {"SignBeforeBracket", "-(2)", OperatorNaNMessage("*")},
    {"SignBeforeConstant", "-pi", MessageText(MessageKind::kFirstOperandNaN)},
    {"DivisionByZero", "1/0", OperatorNaNMessage("/")},
    {"ZeroByZero", "0/0", OperatorNaNMessage("/")},
    {"UnknownRightOperand", "1+foo", OperatorNaNMessage("+")},
    {"UnknownFirstOperand", "foo+1", MessageText(MessageKind::kFirstOperandNaN)},
    {"OperatorBeforeClose", "(2+)", OperatorNaNMessage("+")},
    {"EmptyGroup", "()", MessageText(MessageKind::kFirstOperandNaN)},
    {"CaseSensitiveConstant", "Pi*2", OperatorNaNMessage("*")},
    {"ProductOverflow", "{1E4000}*{1E4000}", OperatorNaNMessage("*")},
    {"SumOverflow", "{1E4932}+{1E4932}", OperatorNaNMessage("+")},
    {"PowerOverflow", "10^5000", OperatorNaNMessage("^")},
    {"SquareOverflow", "{1E3000}^2", OperatorNaNMessage("^")},
    // Powers that are no real number fail at their own operator, not at a later one.
    {"FractionalPowerOfNegativeFailsAtPower", "(-8)^0,5*2", OperatorNaNMessage("^")},
    {"FractionalPowerAfterProductNamesPower", "2*(-8)^0,5", OperatorNaNMessage("^")},
    {"ZeroToNegativePowerAlone", "0^-1", OperatorNaNMessage("^")},
    {"ZeroToNegativePowerInSum", "1+0^-1", OperatorNaNMessage("^")},
    {"NegativeZeroToNegativeOddPower", "{-0}^-3", OperatorNaNMessage("^")},
    {"PowerAsFunctionParameter", "sqrt[(-1)^0,5]", OperatorNaNMessage("^")},
    {"TrailingSemicolon", "1;", MessageText(MessageKind::kFirstOperandNaN)},
    {"ExponentTextIsNoNumber", "1E5", OperatorNaNMessage("*")},
};
INSTANTIATE_TEST_SUITE_P(Failures, SolveTest, testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// A failed solve keeps the steps made so far and the working tokens as entered, and leaves the
// output unformatted.
TEST(SolveState, FailureKeepsStepsAndTokens) {
  SolveFixture fixture;
  EXPECT_FALSE(fixture.Solve("2*(1+foo)"));
  EXPECT_EQ(fixture.output.answer, OperatorNaNMessage("+"));
  EXPECT_EQ(fixture.output.steps, std::vector<std::string>{"Step 1: 2*(1+foo)"});
  EXPECT_EQ(fixture.state->working.Joined(), "2*(1+foo)");
  EXPECT_FALSE(fixture.output.formatted);
}

// Turning solcheck off only drops the step lines; the answer is unchanged.
TEST(SolveState, WithoutSolcheckNoStepsSameAnswer) {
  SolveFixture fixture;
  fixture.general.solcheck = false;
  EXPECT_TRUE(fixture.Solve("4*(2+3)"));
  EXPECT_TRUE(fixture.output.steps.empty());
  EXPECT_EQ(fixture.output.answer, "= 20");
}

// On a fresh fixture ans is 0, so "ans+1" gives 1. After "1/3", ans enters the first step as its
// fifteen-digit text.
TEST(SolveState, AnsCarriesOverAndStartsAtZero) {
  SolveFixture fixture;
  EXPECT_TRUE(fixture.Solve("ans+1"));
  EXPECT_EQ(fixture.output.answer, "= 1");
  EXPECT_TRUE(fixture.Solve("1/3"));
  EXPECT_TRUE(fixture.Solve("ans*2"));
  EXPECT_EQ(fixture.output.steps.front(), "Step 1: 0,333333333333333*2");
}

TEST(SolveState, SumsAccumulateAtFullPrecision) {
  // The chain is rounded once, at the end, not after each term.
  SolveFixture fixture;
  // 0,5+1E15 has sixteen significant digits, so rounding that sum to fifteen would lose the half
  // and give 0.
  EXPECT_TRUE(fixture.Solve("0,5+{1E15}-{1E15}"));
  EXPECT_EQ(fixture.output.answer, "= 0,5");
}

TEST(SolveState, NotANumberTextFailsAtTheNextReduction) {
  // "NAN" written back into the list is no number, so even as the last value it fails.
  SolveFixture fixture;
  EXPECT_FALSE(fixture.Solve("sqrt[-1]"));
  EXPECT_EQ(fixture.output.answer, MessageText(MessageKind::kFirstOperandNaN));
  // The second step shows the "NAN" written back before it is rejected.
  EXPECT_EQ(fixture.output.steps, (std::vector<std::string>{"Step 1: sqrt[-1]", "Step 2: NAN"}));
}

TEST(SolveState, ThousandTokensSolve) {
  std::string text;
  // 500 copies of "1+" make 1000 tokens, and the trailing "+" is ignored as in
  // TrailingOperatorIgnored.
  for (int i = 0; i < 500; ++i) text += "1+";
  SolveFixture fixture;
  EXPECT_TRUE(fixture.Solve(text));
  EXPECT_EQ(fixture.output.answer, "= 500");
  // A single extra token, 1001 in all, goes past the limit and gives the too-large message.
  EXPECT_FALSE(fixture.Solve(text + "1"));
  EXPECT_EQ(fixture.output.answer, MessageText(MessageKind::kTooLarge));
}

// Since one bracket pair is removed per cycle (OnePairPerCycle), 300 nested pairs need 300 cycles
// before the answer.
TEST(SolveState, DeepNestingSolves) {
  SolveFixture fixture;
  EXPECT_TRUE(fixture.Solve(std::string(300, '(') + "1" + std::string(300, ')')));
  EXPECT_EQ(fixture.output.answer, "= 1");
}

}  // namespace
}  // namespace quorvex
