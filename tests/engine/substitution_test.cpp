/*
 * Tests for substituting declared variables into an expression before it is solved. Each table
 * case declares its variables in order on a fresh SolveFixture, solves one expression, and
 * compares the answer. When a first step is given, it also compares the first step's text. The
 * cases cover bracketing, nesting, empty and literal assignments, constants, duplicate names,
 * loops, and a store of 200 declarations. Separate tests check ans, x starting a graph run,
 * declarations that have no assignment line, and the bound on the working list after a failed
 * solve.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/messages.h"
#include "solve_fixture.h"

namespace quorvex {
namespace {

using testing_support::SolveFixture;

// Appends "1+" times times, so 300 repeats give 600 characters ending in "+"; with "b" appended,
// the assignment refers to itself after 600 tokens.
std::string RepeatedOnePlus(int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += "1+";
  return text;
}

struct Variable {
  std::string name;
  std::string assignment;
};

// An empty first_step means the case does not check the steps.
struct SubstitutionCase {
  const char* name;
  std::vector<Variable> variables;
  std::string expression;
  std::string answer;
  std::string first_step = "";
};

class SubstitutionTest : public testing::TestWithParam<SubstitutionCase> {};

TEST_P(SubstitutionTest, Substitutes) {
  const SubstitutionCase& c = GetParam();
  SolveFixture fixture;
  for (const Variable& v : c.variables) fixture.Declare(v.name, v.assignment);
  fixture.Solve(c.expression);
  EXPECT_EQ(fixture.output.answer, c.answer);
  if (!c.first_step.empty()) {
    // The ASSERT keeps front() from being read on an empty step list.
    ASSERT_FALSE(fixture.output.steps.empty());
    EXPECT_EQ(fixture.output.steps.front(), c.first_step);
  }
}

// b is spliced in without brackets, so "b*3" becomes "1+1*3" = 4, while "(b)*3" gives 6. area
// expands rad, and pi becomes its 15-digit value.
const std::vector<Variable> kWorked = {{"b", "1+1"}, {"rad", "2"}, {"area", "pi*rad^2"}};

// Enough declarations for the lookup to go through its index: 200 names of letters ("va",
// "vb", ..., "vrh"), each holding its own number, then the names given, which may repeat them.
std::string LetterName(int i) {
  // Writes i in base 26, least significant letter first, after "v". So 0 gives "va", 7 gives "vh",
  // and 199 (7*26+17) gives "vrh".
  std::string name = "v";
  do {
    name += static_cast<char>('a' + i % 26);
    i /= 26;
  } while (i > 0);
  return name;
}

// The 200 lettered names come first. A name in last that repeats one of them, such as "vh", loses
// to the earlier declaration, which holds 7.
std::vector<Variable> Many(std::vector<Variable> last) {
  std::vector<Variable> variables;
  for (int i = 0; i < 200; ++i) variables.push_back({LetterName(i), std::to_string(i)});
  variables.insert(variables.end(), last.begin(), last.end());
  return variables;
}

// Answers use a decimal comma. "1.5E-3" without braces does not stay one number and fails at "*",
// while "{1.5E-3}" is a literal: 0,0015*2 = 0,003.
const SubstitutionCase kCases[] = {
    {"NoBracketsAroundVariable", kWorked, "b*3", "= 4", "Step 1: 1+1*3"},
    {"BracketedVariable", kWorked, "(b)*3", "= 6"},
    {"NestedVariablesDepthFirst", kWorked, "area", "= 12,5663706143592",
     "Step 1: 3,14159265358979*2^2"},
    {"VariableUsedTwice", kWorked, "b+b", "= 4"},
    {"EmptyAssignmentRemovesName", {{"b", ""}}, "2*b+1", OperatorNaNMessage("*")},
    {"ExponentInAssignmentIsNotANumber", {{"w", "1.5E-3"}}, "w", OperatorNaNMessage("*")},
    {"LiteralInAssignment", {{"w", "{1.5E-3}"}}, "w*2", "= 0,003"},
    {"ConstantWinsOverVariable", {{"pi", "3"}}, "pi", "= 3,14159265358979"},
    {"FirstDeclarationWins", {{"v", "1"}, {"v", "2"}}, "v", "= 1"},
    {"EmptyBracesInAssignment", {{"v", "{}"}}, "v", MessageText(MessageKind::kEmptyBraces)},
    {"CircularVariables", {{"b", "q"}, {"q", "b"}}, "b", MessageText(MessageKind::kVariableLoop)},
    {"SelfReferenceGrows", {{"b", "b+1"}}, "b", MessageText(MessageKind::kVariableLoop)},
    {"ManyDeclarationsFirstAndLast", Many({{"w", "1000"}}), "va+vrh+w", "= 1199"},
    {"ManyDeclarationsFirstWins", Many({{"vh", "1000"}}), "vh", "= 7"},
    {"ManyDeclarationsNestedAndUnknown", Many({{"w", "vm*2"}}), "w+u", OperatorNaNMessage("+")},
    {"ManyDeclarationsNameIsCaseSensitive", Many({}), "VA+1",
     MessageText(MessageKind::kFirstOperandNaN)},
    {"LongAssignmentOverflows",
     {{"b", RepeatedOnePlus(300) + "b"}},
     "b",
     MessageText(MessageKind::kTooLarge)},
};

// The case name becomes the test name, so each name must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Cases, SubstitutionTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The step shows ans written with 15 significant digits.
TEST(Substitution, AnsIsThePreviousAnswerWithFifteenDigits) {
  SolveFixture fixture;
  ASSERT_TRUE(fixture.Solve("1/3"));
  ASSERT_TRUE(fixture.Solve("ans*2"));
  EXPECT_EQ(fixture.output.steps.front(), "Step 1: 0,333333333333333*2");
}

// Solve reports false and kGraphRunDue without writing steps. x is token 2 of sin, [, x, and the
// recorded expression holds b already substituted without brackets.
TEST(Substitution, XMakesAGraphRunAndIsRecorded) {
  SolveFixture fixture;
  fixture.Declare("b", "1+1");
  EXPECT_FALSE(fixture.Solve("sin[x]*b"));
  EXPECT_EQ(fixture.result, SolveKind::kGraphRunDue);
  EXPECT_EQ(fixture.state->x_positions, std::vector<int>{2});
  EXPECT_EQ(fixture.state->original.Joined(), "sin[x]*1+1");
  EXPECT_TRUE(fixture.output.steps.empty());
}

// An x that arrives through f's assignment is still found, as token 0.
TEST(Substitution, VariableHoldingXMakesAGraphRun) {
  SolveFixture fixture;
  fixture.Declare("f", "x^2");
  fixture.Solve("f+1");
  EXPECT_EQ(fixture.result, SolveKind::kGraphRunDue);
  EXPECT_EQ(fixture.state->x_positions, std::vector<int>{0});
}

// The two lists pair up by index, so b has no assignment line and is removed, and "2*b" fails at
// the "*".
TEST(Substitution, DeclarationWithoutAssignmentLineRemovesName) {
  SolveFixture fixture;
  fixture.variables.declarations = {"a", "b"};
  fixture.variables.assignments = {"5"};
  fixture.Solve("2*b+a");
  EXPECT_EQ(fixture.output.answer, OperatorNaNMessage("*"));
}

TEST(Substitution, FailureLeavesTheWorkingList) {
  SolveFixture fixture;
  fixture.Declare("b", "q");
  fixture.Declare("q", "b");
  EXPECT_FALSE(fixture.Solve("1+b"));
  EXPECT_EQ(fixture.output.answer, MessageText(MessageKind::kVariableLoop));
  // 1000 is the TokenList limit that the tokenizer tests check.
  EXPECT_LE(fixture.state->working.count, 1000);
}

}  // namespace
}  // namespace quorvex
