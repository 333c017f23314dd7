/*
 * Checks the built-in function table against a fixed expected list: each row's name, parameter
 * count and category by position, exact-name lookup for hits and misses, category codes and
 * display names, descriptions, the formula line built from the parameter count, and which rows
 * draw random numbers. The parameterised suites index the expected arrays and the real table by
 * the same position, so the order of rows is tested as well as their contents. The random-column
 * test does not trust the flag alone: it runs every function twice on separately created
 * generators and checks that the results agree and that neither generator has moved.
 */
#include "library/function_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/row_name.h"

namespace quorvex {
namespace {

using testing_support::RowName;

// One expected row; param_count 0 marks a function that takes a whole array, which FormulaLine
// writes as "var[n1;n2;...]".
struct ExpectedRow {
  std::string_view name;
  int param_count;
  std::string_view category;
};

// The table in its order, as the functions browser and the lookup see it.
constexpr ExpectedRow kExpected[] = {
    {"!", 1, "p"},         {"abs", 1, "m"},      {"acirc", 1, "g"},     {"acos", 1, "t"},
    {"acosh", 1, "t"},     {"acot", 1, "t"},     {"acoth", 1, "t"},     {"acsc", 1, "t"},
    {"acsch", 1, "t"},     {"asec", 1, "t"},     {"asech", 1, "t"},     {"asin", 1, "t"},
    {"asinh", 1, "t"},     {"asphr", 1, "g"},    {"asqr", 1, "g"},      {"atan", 1, "t"},
    {"atanh", 1, "t"},     {"ccirc", 1, "g"},    {"ceil", 1, "m"},      {"cel>fah", 1, "cu"},
    {"cel>kel", 1, "cu"},  {"cel>ran", 1, "cu"}, {"cel>rea", 1, "cu"},  {"cos", 1, "t"},
    {"cosh", 1, "t"},      {"cot", 1, "t"},      {"coth", 1, "t"},      {"csc", 1, "t"},
    {"csch", 1, "t"},      {"cyc>deg", 1, "c"},  {"cyc>gra", 1, "c"},   {"cyc>rad", 1, "c"},
    {"dcount", 1, "mi"},   {"deg>cyc", 1, "c"},  {"deg>gra", 1, "c"},   {"deg>rad", 1, "c"},
    {"even", 1, "mi"},     {"exp", 1, "m"},      {"fah>cel", 1, "cu"},  {"fah>kel", 1, "cu"},
    {"fah>ran", 1, "cu"},  {"fah>rea", 1, "cu"}, {"feet>met", 1, "cu"}, {"fibo", 1, "mi"},
    {"floor", 1, "m"},     {"frac", 1, "m"},     {"gra>cyc", 1, "c"},   {"gra>deg", 1, "c"},
    {"gra>rad", 1, "c"},   {"int", 1, "m"},      {"kel>cel", 1, "cu"},  {"kel>fah", 1, "cu"},
    {"kel>ran", 1, "cu"},  {"kel>rea", 1, "cu"}, {"ln", 1, "m"},        {"luca", 1, "mi"},
    {"met>feet", 1, "cu"}, {"not", 1, "b"},      {"odd", 1, "mi"},      {"prime", 1, "mi"},
    {"primepi", 1, "mi"},  {"rad>cyc", 1, "c"},  {"rad>deg", 1, "c"},   {"rad>gra", 1, "c"},
    {"ran>cel", 1, "cu"},  {"ran>fah", 1, "cu"}, {"ran>kel", 1, "cu"},  {"ran>rea", 1, "cu"},
    {"rand", 1, "p"},      {"rea>cel", 1, "cu"}, {"rea>fah", 1, "cu"},  {"rea>kel", 1, "cu"},
    {"rea>ran", 1, "cu"},  {"rec", 1, "m"},      {"sec", 1, "t"},       {"sech", 1, "t"},
    {"sign", 1, "m"},      {"sin", 1, "t"},      {"sinh", 1, "t"},      {"sqrt", 1, "m"},
    {"tan", 1, "t"},       {"tanh", 1, "t"},     {"vcube", 1, "g"},     {"vsphr", 1, "g"},
    {"=", 2, "r"},         {"<>", 2, "r"},       {">", 2, "r"},         {"<", 2, "r"},
    {">=", 2, "r"},        {"<=", 2, "r"},       {"acone", 2, "g"},     {"aelip", 2, "g"},
    {"and", 2, "b"},       {"apoly", 2, "g"},    {"arect", 2, "g"},     {"atanxy", 2, "t"},
    {"atria", 2, "g"},     {"celip", 2, "g"},    {"div", 2, "mi"},      {"gcd", 2, "mi"},
    {"lcm", 2, "mi"},      {"log", 2, "m"},      {"lsh", 2, "b"},       {"hypot", 2, "m"},
    {"mod", 2, "m"},       {"nand", 2, "b"},     {"ncr", 2, "p"},       {"nor", 2, "b"},
    {"npr", 2, "p"},       {"or", 2, "b"},       {"randg", 2, "p"},     {"randr", 2, "p"},
    {"round", 2, "m"},     {"rsh", 2, "b"},      {"vcone", 2, "g"},     {"vcyl", 2, "g"},
    {"xnor", 2, "b"},      {"xor", 2, "b"},      {"yrtx", 2, "m"},      {"aseq", 3, "m"},
    {"atrap", 3, "g"},     {"gseq", 3, "m"},     {"slndep", 3, "f"},    {"velip", 3, "g"},
    {"vpyra", 3, "g"},     {"vrect", 3, "g"},    {"ddbal", 4, "f"},     {"efut", 4, "f"},
    {"eirate", 4, "f"},    {"epay", 4, "f"},     {"eper", 4, "f"},      {"epval", 4, "f"},
    {"sfut", 4, "f"},      {"sirate", 4, "f"},   {"spay", 4, "f"},      {"sper", 4, "f"},
    {"spval", 4, "f"},     {"syddep", 4, "f"},   {"eipay", 5, "f"},     {"eppay", 5, "f"},
    {"sipay", 5, "f"},     {"sppay", 5, "f"},    {"ave", 0, "s"},       {"count", 0, "s"},
    {"max", 0, "s"},       {"med", 0, "s"},      {"min", 0, "s"},       {"norm", 0, "s"},
    {"psdev", 0, "s"},     {"pvar", 0, "s"},     {"sdev", 0, "s"},      {"sum", 0, "s"},
    {"sumsq", 0, "s"},     {"svar", 0, "s"},     {"var", 0, "s"},
};

// The per-row suite only covers indices inside kExpected, so a row added at the end of the real
// table is caught only by this size check.
TEST(FunctionTableTest, HoldsEveryExpectedRow) {
  ASSERT_EQ(FunctionTable().size(), std::size(kExpected));
}

// Each row in its place, found by its own name, and a name the tokenizer reads as one name.
class FunctionTableRow : public testing::TestWithParam<size_t> {};

// Checks each row by its index i: the fields must match kExpected[i], the description must be
// non-empty, impl must be set, and the name must find this same row.
TEST_P(FunctionTableRow, MatchesItsPlaceAndIsFoundByItsName) {
  const size_t i = GetParam();
  const auto table = FunctionTable();
  // Guards table[i] when the table is shorter than kExpected, so the case fails instead of reading
  // past the end.
  ASSERT_LT(i, table.size());
  const FunctionRow& row = table[i];
  EXPECT_EQ(row.name, kExpected[i].name);
  EXPECT_EQ(row.param_count, kExpected[i].param_count);
  EXPECT_EQ(row.category, kExpected[i].category);
  EXPECT_FALSE(row.description.empty());
  EXPECT_NE(row.impl, nullptr);
  // Compares addresses, not contents, so FindFunction must return this very row; this can only
  // hold for every row because NamesAreDistinct holds.
  EXPECT_EQ(FindFunction(row.name), &row);
  // '>', '<', '=' and '!' are not in the set, so names such as "cel>fah", ">=" and "!" pass.
  EXPECT_EQ(row.name.find_first_of("0123456789,.+-*/^()[];"), std::string_view::npos);
}

// Parameters run from 0 to 154, one for each of the 155 expected rows; the generated name carries
// both the index and the row's name, so a failure identifies the row, for example index 19 with
// "cel>fah".
INSTANTIATE_TEST_SUITE_P(EveryRow, FunctionTableRow,
                         testing::Range<size_t>(0, std::size(kExpected)),
                         [](const testing::TestParamInfo<size_t>& info) {
                           return RowName(info.param, kExpected[info.param].name);
                         });

// Tallies rows by category and by parameter count; a row moved to the wrong category, or given the
// wrong count, changes two totals here even if the per-row suite is edited to match.
TEST(FunctionTableTest, CountsPerCategoryAndParameterCount) {
  std::map<std::string_view, int> per_category;
  std::map<int, int> per_count;
  for (const FunctionRow& row : FunctionTable()) {
    ++per_category[row.category];
    ++per_count[row.param_count];
  }
  // The map is compared as a whole, so an unknown category code or a missing one fails; these
  // totals add to 155, as do those in want_count.
  const std::map<std::string_view, int> want_category = {
      {"b", 9},  {"c", 12}, {"cu", 22}, {"f", 17}, {"g", 18}, {"mi", 10},
      {"m", 17}, {"p", 6},  {"r", 6},   {"s", 13}, {"t", 25}};
  const std::map<int, int> want_count = {{1, 84}, {2, 35}, {3, 7}, {4, 12}, {5, 4}, {0, 13}};
  EXPECT_EQ(per_category, want_category);
  EXPECT_EQ(per_count, want_count);
}

// set::insert returns false in .second for a name already seen, and that name is then reported.
TEST(FunctionTableTest, NamesAreDistinct) {
  std::set<std::string_view> seen;
  for (const FunctionRow& row : FunctionTable()) {
    EXPECT_TRUE(seen.insert(row.name).second) << "duplicate " << row.name;
  }
}

// what becomes the test name; name is passed to the lookup.
struct MissCase {
  const char* what;
  std::string_view name;
};

class FunctionLookupMiss : public testing::TestWithParam<MissCase> {};

TEST_P(FunctionLookupMiss, FindsNoRow) { EXPECT_EQ(FindFunction(GetParam().name), nullptr); }

// The misses show that lookup is exact and case-sensitive. It does no prefix matching ("si"), no
// trimming ("sin "), no case folding ("Sin"), and "cel>" is not a name even though several names
// start with it.
const MissCase kMisses[] = {{"UnknownName", "foo"},     {"CapitalLetter", "Sin"},
                            {"NumberToken", "2"},       {"EmptyName", ""},
                            {"PrefixOfAName", "si"},    {"NameWithBlank", "sin "},
                            {"HalfOfAUnitPair", "cel>"}};

INSTANTIATE_TEST_SUITE_P(Rows, FunctionLookupMiss, testing::ValuesIn(kMisses),
                         [](const auto& info) { return std::string(info.param.what); });

// "var" is the last row, so the lookup must search all the way to the end; ">=" is a two-character
// relational name taking two parameters.
TEST(FunctionTableTest, LookupFindsTheLastRowAndARelation) {
  ASSERT_NE(FindFunction("var"), nullptr);
  EXPECT_EQ(FindFunction("var"), &FunctionTable().back());
  ASSERT_NE(FindFunction(">="), nullptr);
  EXPECT_EQ(FindFunction(">=")->param_count, 2);
}

// A category code as rows carry it, with its display name.
struct CategoryCase {
  std::string_view code;
  std::string_view name;
};

// The categories in browser order.
constexpr CategoryCase kCategories[] = {
    {"b", "Bitwise Operators"}, {"c", "Conversion (Trig)"}, {"cu", "Conversion (Unit)"},
    {"f", "Financial"},         {"g", "Geometric"},         {"mi", "Math (Integer)"},
    {"m", "Math (Real)"},       {"p", "Probability"},       {"r", "Relational Operators"},
    {"s", "Statistic"},         {"t", "Trigonometric"}};

// Checks the count first, so that an extra category cannot hide behind the per-index suite.
TEST(FunctionTableTest, HoldsEveryCategory) {
  ASSERT_EQ(FunctionCategories().size(), std::size(kCategories));
}

class FunctionCategory : public testing::TestWithParam<size_t> {};

// Checks the same thing two ways: by position in FunctionCategories and through
// FunctionCategoryName lookup by code.
TEST_P(FunctionCategory, HasItsPlaceAndName) {
  const size_t i = GetParam();
  const auto categories = FunctionCategories();
  ASSERT_LT(i, categories.size());
  EXPECT_EQ(categories[i].code, kCategories[i].code);
  EXPECT_EQ(categories[i].name, kCategories[i].name);
  EXPECT_EQ(FunctionCategoryName(kCategories[i].code), kCategories[i].name);
}

// Index and display name make up each case's name.
INSTANTIATE_TEST_SUITE_P(BrowserOrder, FunctionCategory,
                         testing::Range<size_t>(0, std::size(kCategories)),
                         [](const testing::TestParamInfo<size_t>& info) {
                           return RowName(info.param, kCategories[info.param].name);
                         });

// An unknown code yields an empty name, not a failure. "M" shows that codes are case-sensitive,
// since "m" is known.
TEST(FunctionTableTest, UnknownCategoryCodesHaveNoName) {
  EXPECT_EQ(FunctionCategoryName("x"), "");
  EXPECT_EQ(FunctionCategoryName("M"), "");
}

// what names the case; description is the exact byte string expected for name.
struct DescriptionCase {
  const char* what;
  std::string_view name;
  std::string_view description;
};

class FunctionDescriptionByName : public testing::TestWithParam<DescriptionCase> {};

// Compared as raw bytes, so a description re-encoded on its way out would change length or content
// and fail.
TEST_P(FunctionDescriptionByName, KeepsWindows1252Bytes) {
  EXPECT_EQ(FunctionDescription(GetParam().name), GetParam().description);
}

// Each literal is split after its hex escape because a hex escape takes in every hex digit that
// follows it, so writing "\xE9a" in one piece would form a single, different escape. The "nosuch"
// case shows that an unknown name gives an empty description.
const DescriptionCase kDescriptions[] = {
    {"FirstRow", "!", "Returns the factorial of n1"},
    {"EAcuteInTheMiddle", "cel>rea",
     "Converts n1 measurement in Celsius into R\xE9"
     "aumur"},
    {"EAcuteBeforeTheUnitPair", "rea>ran",
     "Converts n1 measurement in R\xE9"
     "aumur into Rankine"},
    {"RightQuoteByte", "round",
     "Rounds n1 to a specified digit (n2) or power of ten using 'Banker\x92"
     "s rounding'"},
    {"RelationName",
     "<=", "Returns 1 (true) if n1 is less or equal to n2, else it returns 0 (false)"},
    {"LastRow", "var", "Returns the statistical sample variance from an array"},
    {"UnknownNameHasNone", "nosuch", ""},
};

INSTANTIATE_TEST_SUITE_P(Rows, FunctionDescriptionByName, testing::ValuesIn(kDescriptions),
                         [](const auto& info) { return std::string(info.param.what); });

// line is the whole formula text expected for the row found by name.
struct FormulaCase {
  const char* what;
  std::string_view name;
  std::string line;
};

class FormulaLineOf : public testing::TestWithParam<FormulaCase> {};

// FormulaLine writes the name, then "[", then n1 to nk joined by ";", then "]", where k is the
// row's param_count. For example, ddbal has 4 parameters and gives "ddbal[n1;n2;n3;n4]".
TEST_P(FormulaLineOf, NamesEveryParameter) {
  const FormulaCase& c = GetParam();
  const FunctionRow* row = FindFunction(c.name);
  // Stops the case before dereferencing a null row.
  ASSERT_NE(row, nullptr) << c.name;
  EXPECT_EQ(FormulaLine(*row), c.line);
}

// Covers every parameter count from 1 to 5, the array form (count 0), and a name that contains
// '>'.
const FormulaCase kFormulas[] = {{"OneParameter", "vcube", "vcube[n1]"},
                                 {"TwoParameters", "log", "log[n1;n2]"},
                                 {"ThreeParameters", "aseq", "aseq[n1;n2;n3]"},
                                 {"FourParameters", "ddbal", "ddbal[n1;n2;n3;n4]"},
                                 {"FiveParameters", "eipay", "eipay[n1;n2;n3;n4;n5]"},
                                 {"AnArray", "var", "var[n1;n2;...]"},
                                 {"AUnitPair", "cel>fah", "cel>fah[n1]"}};

INSTANTIATE_TEST_SUITE_P(Rows, FormulaLineOf, testing::ValuesIn(kFormulas),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace quorvex

namespace quorvex {
namespace {

// The vector comparison is ordered, so the flagged rows must come out as rand, randg, randr, which
// is their order in the table.
TEST(FunctionTableState, OnlyTheRandomFunctionsDependOnMoreThanTheirParameters) {
  std::vector<std::string> drawing;
  for (const FunctionRow& row : FunctionTable()) {
    if (DrawsRandomNumbers(row)) drawing.emplace_back(row.name);
  }
  EXPECT_EQ(drawing, (std::vector<std::string>{"rand", "randg", "randr"}));
}

// One call's outcome: its value, or that it threw; NaN equals NaN here.
struct CallOutcome {
  // An outcome that threw keeps value 0, and its value is ignored when outcomes are compared.
  bool threw = false;
  long double value = 0;
  bool operator==(const CallOutcome& other) const {
    // If either side threw, the two are equal only when both threw.
    if (threw || other.threw) return threw == other.threw;
    // NaN never equals NaN under ==, so the isnan branch is needed for a function that returns NaN
    // on both calls to count as repeatable.
    return value == other.value || (std::isnan(value) && std::isnan(other.value));
  }
};

// Catches any std::exception, so a function that faults on these arguments still gives a
// comparable outcome instead of ending the test.
CallOutcome Call(const FunctionRow& row, const std::vector<long double>& args,
                 RandomGenerators& random) {
  try {
    // FunctionArgs refers to the caller's vector through data(), so args must stay alive until
    // impl returns.
    return {false, row.impl(FunctionArgs{args.data(), static_cast<int>(args.size()), random})};
  } catch (const std::exception&) {
    return {true, 0};
  }
}

// Whether the generators are where fresh ones start: the next draws of each equal a fresh pair's.
bool StillFresh(RandomGenerators& random) {
  // The comparison means something only if default-constructed generators always start from the
  // same state.
  RandomGenerators fresh;
  // Takes two draws from each generator, both from rand and from range below 2^32. A generator
  // that has moved is detected unless its next two draws happen to equal a fresh one's.
  for (int i = 0; i < 2; ++i) {
    if (random.rand.Draw() != fresh.rand.Draw()) return false;
    if (random.range.DrawBelow(uint64_t{1} << 32) != fresh.range.DrawBelow(uint64_t{1} << 32)) {
      return false;
    }
  }
  return true;
}

// The column is held against behaviour, so a new function that draws but is not marked (the
// graph replay would then replay its first value for every x) fails here.
TEST(FunctionTableState, TheRandomColumnMatchesWhatEachFunctionDoesToFreshGenerators) {
  // Two parameter sets, so that no function skips its draw for a particular value.
  const std::vector<std::vector<long double>> parameter_sets = {{7, 11, 13, 17, 19},
                                                                {0.5L, 2, 3, 4, 5}};
  // A row counts as drawing if either parameter set shows it drawing, so one set on which a
  // function skips its draw is not enough to clear it.
  for (const FunctionRow& row : FunctionTable()) {
    bool draws = false;
    for (const std::vector<long double>& set : parameter_sets) {
      // Array functions (count 0) get 3 values; the others take their first param_count values,
      // for example ddbal gets {7, 11, 13, 17}. The largest count, 5, uses the whole set.
      const size_t count = row.param_count == 0 ? 3 : static_cast<size_t>(row.param_count);
      const std::vector<long double> args(set.begin(), set.begin() + count);
      // Each call gets its own fresh pair, so the second call cannot see any draws made by the
      // first.
      RandomGenerators first;
      RandomGenerators second;
      const CallOutcome a = Call(row, args, first);
      const CallOutcome b = Call(row, args, second);
      // Different outcomes, or a first pair that is no longer fresh, mark the row as drawing. The
      // StillFresh check catches a function that draws but happens to return the same value both
      // times.
      if (!(a == b) || !StillFresh(first)) draws = true;
    }
    EXPECT_EQ(DrawsRandomNumbers(row), draws) << row.name;
  }
}

}  // namespace
}  // namespace quorvex
