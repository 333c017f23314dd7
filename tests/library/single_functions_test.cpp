/*
 * Checks the one-parameter library functions by calling them by name through CallFunction, each
 * time with a fresh RandomGenerators. Most tables share SingleValueTest, which compares the result
 * with a known extended-precision value using NearlyEqual. Separate suites cover four other cases.
 * Near 1, inverse hyperbolic results must have exact 15-digit text and lie close to a reference
 * value. Temperature boundaries typed as text must come out exactly. Results outside a function's
 * domain must be NaN or infinite without throwing. Arithmetic faults must throw FloatFault with a
 * given kind and message. A last test requires the prime loops to refuse oversized arguments with
 * UntrappedFault, not with an arithmetic fault.
 */
#include "library/single_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "common/checked_float.h"
#include "common/number_text.h"
#include "tests/library/call_function.h"

namespace quorvex {
namespace {

using testing_support::CallFunction;
using testing_support::NearlyEqual;

// Used as the expected result where a domain case gives an infinity rather than NaN.
constexpr long double kInf = std::numeric_limits<long double>::infinity();
// Exact mathematical values to extended precision, independent of the code's own constants.
constexpr long double kPi = 3.14159265358979323846264338327950288L;
// With kPi, written out beyond long double precision, so that the expected values do not depend on
// the library's own constants.
constexpr long double kE = 2.71828182845904523536028747135266250L;

// what becomes the case name through CaseName; n1 is the single argument.
struct Case {
  const char* what;
  const char* name;
  long double n1;
  long double want;
};

class SingleValueTest : public ::testing::TestWithParam<Case> {};

// Each case calls the named function once with n1 and requires a result within NearlyEqual of
// want.
TEST_P(SingleValueTest, GivesTheKnownValue) {
  const Case& c = GetParam();
  RandomGenerators random;
  // Starts as NaN: if the call throws, EXPECT_NO_THROW records the failure and the assignment
  // never happens, so got cannot hold a stale value.
  long double got = std::nanl("");
  EXPECT_NO_THROW(got = CallFunction(c.name, {c.n1}, random)) << c.what;
  // The argument is cast to double only for printing.
  EXPECT_TRUE(NearlyEqual(got, c.want))
      << c.what << ": " << c.name << "[" << static_cast<double>(c.n1) << "]";
}

// Shared by every SingleValueTest suite; the instantiation prefixes (Standard, Reciprocal, and so
// on) keep equal case names apart.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return info.param.what; }

// Standard functions at points with closed-form answers, such as sin of pi/6 equal to 0.5, plus
// ceil and floor on both sides of zero.
const Case kStandard[] = {
    {"AbsDropsSign", "abs", -2.5L, 2.5L},
    {"CeilRoundsUp", "ceil", -2.1L, -2},
    {"CeilPositive", "ceil", 2.1L, 3},
    {"FloorRoundsDown", "floor", -2.5L, -3},
    {"ExpOfOneIsE", "exp", 1, kE},
    {"LnOfTen", "ln", 10, 2.302585092994045684018L},
    {"LnOfE", "ln", kE, 1},
    {"SqrtOfSixteen", "sqrt", 16, 4},
    {"SqrtOfTwo", "sqrt", 2, 1.414213562373095048802L},
    {"SinOfPiSixth", "sin", kPi / 6, 0.5L},
    {"CosOfPiThird", "cos", kPi / 3, 0.5L},
    {"TanOfPiQuarter", "tan", kPi / 4, 1},
    {"AsinOfHalf", "asin", 0.5L, kPi / 6},
    {"AcosOfHalf", "acos", 0.5L, kPi / 3},
    {"AtanOfOne", "atan", 1, kPi / 4},
    {"SinhOfOne", "sinh", 1, 1.175201193643801456882L},
    {"CoshOfOne", "cosh", 1, 1.543080634815243778478L},
    {"TanhOfOne", "tanh", 1, 0.7615941559557648881195L},
};
INSTANTIATE_TEST_SUITE_P(Standard, SingleValueTest, ::testing::ValuesIn(kStandard), CaseName);

// The reciprocal forms cover both signs, the saturation points (coth at ±6000 gives exactly ±1),
// the region near 0 where a quotient of exponentials would cancel, and large arguments where the
// exponential leaves the range and sech and csch give 0.
const Case kReciprocal[] = {
    {"CotOfOne", "cot", 1, 0.6420926159343307030064L},
    {"CotOfPiQuarter", "cot", kPi / 4, 1},
    {"SecOfZero", "sec", 0, 1},
    {"SecOfOne", "sec", 1, 1.850815717680925617912L},
    {"CscOfOne", "csc", 1, 1.188395105778121216262L},
    {"CscOfPiSixth", "csc", kPi / 6, 2},
    {"CothOfOne", "coth", 1, 1.313035285499331303636L},
    {"CothOfMinusOne", "coth", -1, -1.313035285499331303636L},
    {"CothAboveLimitIsOne", "coth", 6000, 1},
    {"CothBelowLimitIsMinusOne", "coth", -6000, -1},
    {"SechOfZero", "sech", 0, 1},
    {"SechOfOne", "sech", 1, 0.648054273663885399575L},
    {"CschOfOne", "csch", 1, 0.8509181282393215451338L},
    {"CschOfMinusOne", "csch", -1, -0.8509181282393215451338L},
    // Near 0 the quotients of exponentials cancel; exact values by Python decimal, 50 digits.
    // coth 1E-10 = 10000000000,000000000033333333333333333333444444444
    {"CothNearZero", "coth", 1E-10L, 10000000000.000000000033333333333L},
    // coth 1E-20 = 1E20 + 1E-20
    {"CothVeryNearZero", "coth", 1E-20L, 1E20L},
    // coth -0,001 = -1000,0003333333111111132275130158730372508128641872
    {"CothNearZeroNegative", "coth", -0.001L, -1000.00033333331111111322751301587L},
    // csch 1E-10 = 9999999999,9999999999833333333333333333365277777778
    {"CschNearZero", "csch", 1E-10L, 9999999999.9999999999833333333333L},
    {"CschVeryNearZero", "csch", -1E-20L, -1E20L},
    // csch 0,5 = 1,9190347513349437194922028787270061595871798715331
    {"CschOfHalf", "csch", 0.5L, 1.91903475133494371949220287872700616L},
    // sech 1E-10 = 0,99999999999999999999500000000000000000002083333335
    {"SechNearZero", "sech", 1E-10L, 0.999999999999999999995L},
    // The exponential underflows or overflows far out: 0 on both sides.
    {"SechFarNegativeIsZero", "sech", -12000, 0},
    {"SechFarPositiveIsZero", "sech", 12000, 0},
    {"CschFarNegativeIsZero", "csch", -12000, 0},
    {"CschFarPositiveIsZero", "csch", 12000, 0},
};
INSTANTIATE_TEST_SUITE_P(Reciprocal, SingleValueTest, ::testing::ValuesIn(kReciprocal), CaseName);

// acosh below 1 gives 0, not NaN, including just below 1. atanh at |x| >= 1 gives the fixed value
// 1.1E4932 carrying the sign of x, not an infinity. At 1E11, acosh and asinh share the same
// expected value 26.0215..., since both then follow the log form.
const Case kInverseHyperbolic[] = {
    {"AcoshOfOneIsZero", "acosh", 1, 0},
    {"AcoshBelowOneIsZero", "acosh", 0.5L, 0},
    {"AcoshNegativeIsZero", "acosh", -7, 0},
    {"AcoshJustBelowOneIsZero", "acosh", 0.99999999999999L, 0},
    {"AcoshOfTwo", "acosh", 2, 1.316957896924816708625L},
    {"AcoshLargeUsesLogForm", "acosh", 1E11L, 26.02158320349444783362L},
    {"AsinhOfZero", "asinh", 0, 0},
    {"AsinhOfOne", "asinh", 1, 0.8813735870195430252326L},
    {"AsinhIsOdd", "asinh", -1, -0.8813735870195430252326L},
    {"AsinhLargeUsesLogForm", "asinh", 1E11L, 26.02158320349444783362L},
    {"AsinhTinyKeepsDigits", "asinh", 1E-10L, 1E-10L},
    {"AtanhOfZero", "atanh", 0, 0},
    {"AtanhOfHalf", "atanh", 0.5L, 0.5493061443340548456976L},
    {"AtanhOfMinusHalf", "atanh", -0.5L, -0.5493061443340548456976L},
    {"AtanhOfOneIsFixedLarge", "atanh", 1, 1.1E4932L},
    {"AtanhBeyondMinusOneIsFixedLarge", "atanh", -2, -1.1E4932L},
};
INSTANTIATE_TEST_SUITE_P(InverseHyperbolic, SingleValueTest,
                         ::testing::ValuesIn(kInverseHyperbolic), CaseName);

// asech outside (0, 1] gives 0. acoth inside [-1, 1] gives ±1.1E4932 with the sign of x, so
// acoth[-0,5] gives -1.1E4932. acot keeps the sign of its argument: acot[-1] = -pi/4.
const Case kInverseReciprocal[] = {
    {"AcotOfOne", "acot", 1, kPi / 4},
    {"AcotOfMinusOne", "acot", -1, -kPi / 4},
    {"AsecOfTwo", "asec", 2, kPi / 3},
    {"AcscOfTwo", "acsc", 2, kPi / 6},
    {"AcothOfTwo", "acoth", 2, 0.5493061443340548456976L},
    {"AcothOfOneIsFixedLarge", "acoth", 1, 1.1E4932L},
    {"AcothOfMinusHalfIsFixedLarge", "acoth", -0.5L, -1.1E4932L},
    {"AsechOfHalf", "asech", 0.5L, 1.316957896924816708625L},
    {"AsechOfTwoIsZero", "asech", 2, 0},
    {"AsechNegativeIsZero", "asech", -0.5L, 0},
    {"AsechJustAboveOneIsZero", "asech", 1.0000001L, 0},
    {"AcothJustBelowOneIsFixedLarge", "acoth", 0.9999999L, 1.1E4932L},
    {"AcothJustAboveMinusOneIsFixedLarge", "acoth", -0.9999999L, -1.1E4932L},
    {"AcschOfOne", "acsch", 1, 0.8813735870195430252326L},
};
INSTANTIATE_TEST_SUITE_P(InverseReciprocal, SingleValueTest,
                         ::testing::ValuesIn(kInverseReciprocal), CaseName);

// Near 1 the inverse hyperbolic functions must keep the digits of x - 1 (or 1 - x): asech and
// acoth used to form 1/x first, acosh the sum x + sqrt(x^2 - 1), and lost up to 9 of the 15
// digits shown (asech[0,99999999999] gave 4,47213597030445E-6). The exact values are of the
// binary value the engine reads for each text, by Python's decimal module at 120 digits; none
// lies within 0,004 of a unit of the 15th digit from a rounding tie.
struct NearOneCase {
  // what names the case; name is the function.
  const char* what;
  const char* name;
  // Parsed with ParseNumber, so the comma is the decimal separator, as the engine reads it.
  const char* argument;  // as typed
  // The reference for the relative bound, given to about 25 digits.
  long double exact;
  const char* text;  // the 15-digit answer
};

class NearOneTest : public ::testing::TestWithParam<NearOneCase> {};

// Requires both the displayed 15 digits and closeness to the true value, so a result that rounds
// to the right text while carrying a large error still fails.
TEST_P(NearOneTest, KeepsEveryDigitShown) {
  const NearOneCase& c = GetParam();
  // Asserts the parse first so that *argument below is never read from an empty optional.
  const std::optional<long double> argument = ParseNumber(c.argument);
  ASSERT_TRUE(argument.has_value()) << c.argument;
  RandomGenerators random;
  const long double got = CallFunction(c.name, {*argument}, random);
  // As the expected texts show, 0,000141421356119805 is written in fixed form while
  // 4,47213595466211E-5 takes an exponent.
  EXPECT_EQ(FormatGeneral(got), c.text) << c.name << "[" << c.argument << "]";
  // Within a few units of the last bit as well, not only on the right side of a tie.
  EXPECT_LE(std::fabs(got - c.exact), 16 * 0x1p-64L * std::fabs(c.exact))
      << c.name << "[" << c.argument << "]";
}

// 1 + 1E-j for acosh and acoth, 1 - 1E-j for asech, j from 1 to 14; the reported cases are
// asech[0,999999], asech[0,99999999999], acoth[1,0000001] and acosh[1,00000000001].
const NearOneCase kNearOne[] = {
    {"AcoshOnePlusTenToMinus1", "acosh", "1,1", 0.4435682543851151891802295L, "0,443568254385115"},
    {"AcoshOnePlusTenToMinus2", "acosh", "1,01", 0.1413037694856485772899727L, "0,141303769485649"},
    {"AcoshOnePlusTenToMinus3", "acosh", "1,001", 0.04471763360830931003712873L,
     "0,0447176336083093"},
    {"AcoshOnePlusTenToMinus4", "acosh", "1,0001", 0.01414201777525232745776613L,
     "0,0141420177752523"},
    {"AcoshOnePlusTenToMinus5", "acosh", "1,00001", 0.004472132228228007988100721L,
     "0,00447213222822801"},
    {"AcoshOnePlusTenToMinus6", "acosh", "1,000001", 0.001414213444522008555141757L,
     "0,00141421344452201"},
    {"AcoshOnePlusTenToMinus7", "acosh", "1,0000001", 0.0004472135917730622783478867L,
     "0,000447213591773062"},
    {"AcoshOnePlusTenToMinus8", "acosh", "1,00000001", 0.0001414213561198050847260509L,
     "0,000141421356119805"},
    {"AcoshOnePlusTenToMinus9", "acosh", "1,000000001", 0.00004472135954662108820131355L,
     "4,47213595466211E-5"},
    {"AcoshOnePlusTenToMinus10", "acosh", "1,0000000001", 0.00001414213562602437513134938L,
     "1,41421356260244E-5"},
    {"AcoshOnePlusTenToMinus11", "acosh", "1,00000000001", 0.000004472135946060965919027744L,
     "4,47213594606097E-6"},
    {"AcoshOnePlusTenToMinus12", "acosh", "1,000000000001", 0.000001414213559547517938862299L,
     "1,41421355954752E-6"},
    {"AcoshOnePlusTenToMinus13", "acosh", "1,0000000000001", 4.472135461194676371494489E-7L,
     "4,47213546119468E-7"},
    {"AcoshOnePlusTenToMinus14", "acosh", "1,00000000000001", 1.414215706156793107326280E-7L,
     "1,41421570615679E-7"},
    {"AsechOneMinusTenToMinus1", "asech", "0,9", 0.4671453081032620181836555L, "0,467145308103262"},
    {"AsechOneMinusTenToMinus2", "asech", "0,99", 0.1420144407460770686836901L,
     "0,142014440746077"},
    {"AsechOneMinusTenToMinus3", "asech", "0,999", 0.04474000547751509860167980L,
     "0,0447400054775151"},
    {"AsechOneMinusTenToMinus4", "asech", "0,9999", 0.01414272491739172206999206L,
     "0,0141427249173917"},
    {"AsechOneMinusTenToMinus5", "asech", "0,99999", 0.004472154589019587293370138L,
     "0,00447215458901959"},
    {"AsechOneMinusTenToMinus6", "asech", "0,999999", 0.001414214151629143295392919L,
     "0,00141421415162914"},
    {"AsechOneMinusTenToMinus7", "asech", "0,9999999", 0.0004472136141338643888655996L,
     "0,000447213614133864"},
    {"AsechOneMinusTenToMinus8", "asech", "0,99999999", 0.0001414213568265285460943711L,
     "0,000141421356826529"},
    {"AsechOneMinusTenToMinus9", "asech", "0,999999999", 0.00004472135956898176798801990L,
     "4,47213595689818E-5"},
    {"AsechOneMinusTenToMinus10", "asech", "0,9999999999", 0.00001414213562289824837087946L,
     "1,41421356228982E-5"},
    {"AsechOneMinusTenToMinus11", "asech", "0,99999999999", 0.000004472135958205075401763079L,
     "4,47213595820508E-6"},
    {"AsechOneMinusTenToMinus12", "asech", "0,999999999999", 0.000001414213559548225045639248L,
     "1,41421355954823E-6"},
    {"AsechOneMinusTenToMinus13", "asech", "0,9999999999999", 4.472135461194899978218169E-7L,
     "4,4721354611949E-7"},
    {"AsechOneMinusTenToMinus14", "asech", "0,99999999999999", 1.414211872923874207871877E-7L,
     "1,41421187292387E-7"},
    {"AcothOnePlusTenToMinus1", "acoth", "1,1", 1.522261218861711498147042L, "1,52226121886171"},
    {"AcothOnePlusTenToMinus2", "acoth", "1,01", 2.651652454029537875964182L, "2,65165245402954"},
    {"AcothOnePlusTenToMinus3", "acoth", "1,001", 3.800701167291866694289496L, "3,80070116729187"},
    {"AcothOnePlusTenToMinus4", "acoth", "1,0001", 4.951768775643084628059300L, "4,95176877564308"},
    {"AcothOnePlusTenToMinus5", "acoth", "1,00001", 6.103038822758835574142459L,
     "6,10303882275884"},
    {"AcothOnePlusTenToMinus6", "acoth", "1,000001", 7.254329119262035053316828L,
     "7,25432911926204"},
    {"AcothOnePlusTenToMinus7", "acoth", "1,0000001", 8.405621440759390820829111L,
     "8,40562144075939"},
    {"AcothOnePlusTenToMinus8", "acoth", "1,00000001", 9.556913964753703776182081L,
     "9,5569139647537"},
    {"AcothOnePlusTenToMinus9", "acoth", "1,000000001", 10.70820650899530561350788L,
     "10,7082065089953"},
    {"AcothOnePlusTenToMinus10", "acoth", "1,0000000001", 11.85949905510469812973953L,
     "11,8594990551047"},
    {"AcothOnePlusTenToMinus11", "acoth", "1,00000000001", 13.01079160374762532066417L,
     "13,0107916037476"},
    {"AcothOnePlusTenToMinus12", "acoth", "1,000000000001", 14.16208415024239816268217L,
     "14,1620841502424"},
    {"AcothOnePlusTenToMinus13", "acoth", "1,0000000000001", 15.31337680515942544140819L,
     "15,3133768051594"},
    {"AcothOnePlusTenToMinus14", "acoth", "1,00000000000001", 16.46466772535545276612436L,
     "16,4646677253555"},
    {"AcothMinusOneMinusTenToMinus3", "acoth", "-1,001", -3.800701167291866694289496L,
     "-3,80070116729187"},
    {"AcothMinusOneMinusTenToMinus9", "acoth", "-1,000000001", -10.70820650899530561350788L,
     "-10,7082065089953"},
};
// Names the cases after the function and j; the reported inputs are among the cases.
INSTANTIATE_TEST_SUITE_P(InverseHyperbolic, NearOneTest, ::testing::ValuesIn(kNearOne),
                         [](const auto& info) { return std::string(info.param.what); });

// One turn is 2·pi radians, 360 degrees or 400 grads, so gra>deg[100] = 90. The negative case
// shows that the sign is kept.
const Case kAngles[] = {
    {"DegToRad", "deg>rad", 180, kPi},
    {"RadToDeg", "rad>deg", kPi, 180},
    {"GraToRad", "gra>rad", 200, kPi},
    {"RadToGra", "rad>gra", kPi, 200},
    {"CycToRad", "cyc>rad", 1, 2 * kPi},
    {"RadToCyc", "rad>cyc", 2 * kPi, 1},
    {"DegToGra", "deg>gra", 90, 100},
    {"DegToCyc", "deg>cyc", 360, 1},
    {"GraToDeg", "gra>deg", 100, 90},
    {"GraToCyc", "gra>cyc", 400, 1},
    {"CycToDeg", "cyc>deg", 1, 360},
    {"CycToGra", "cyc>gra", 1, 400},
    {"NegativeAngle", "deg>rad", -90, -kPi / 2},
};
// Uses the same tolerance check as the other single-value tables.
INSTANTIATE_TEST_SUITE_P(Angles, SingleValueTest, ::testing::ValuesIn(kAngles), CaseName);

// Temperature pairs are checked at reference points such as boiling, and the -40 point where
// Celsius and Fahrenheit agree. cel>ran[0] = 273,15 × 1,8 = 491,67. The length pair uses 0,3048
// and 3,2808.
const Case kUnits[] = {
    {"CelFahBoiling", "cel>fah", 100, 212}, {"CelFahMinusFortyMeets", "cel>fah", -40, -40},
    {"CelKel", "cel>kel", 0, 273.15L},      {"CelRan", "cel>ran", 0, 491.67L},
    {"CelRea", "cel>rea", 100, 80},         {"FahCel", "fah>cel", 212, 100},
    {"FahKel", "fah>kel", 32, 273.15L},     {"FahRan", "fah>ran", 0, 459.67L},
    {"FahRea", "fah>rea", 212, 80},         {"KelCel", "kel>cel", 0, -273.15L},
    {"KelFah", "kel>fah", 0, -459.67L},     {"KelRan", "kel>ran", 100, 180},
    {"KelRea", "kel>rea", 373.15L, 80},     {"RanCel", "ran>cel", 671.67L, 100},
    {"RanFah", "ran>fah", 671.67L, 212},    {"RanKel", "ran>kel", 180, 100},
    {"RanRea", "ran>rea", 671.67L, 80},     {"ReaCel", "rea>cel", 80, 100},
    {"ReaFah", "rea>fah", 80, 212},         {"ReaKel", "rea>kel", 0, 273.15L},
    {"ReaRan", "rea>ran", 0, 491.67L},      {"FeetMet", "feet>met", 10, 3.048L},
    {"MetFeet", "met>feet", 1, 3.2808L},
};
// NearlyEqual applies here; exact boundary results are checked separately below.
INSTANTIATE_TEST_SUITE_P(Units, SingleValueTest, ::testing::ValuesIn(kUnits), CaseName);

// The boundaries of the temperature scales, typed as text the way the engine reads them, come
// out exact (no residue such as 2,27E-14 for kel>cel[273,15]).
struct TextCase {
  // what names the case; n1 and want are both kept as text so that both go through ParseNumber.
  const char* what;
  const char* name;
  const char* n1;
  const char* want;
};

// gtest prints the parameter through this overload, so a failure shows the case name and not the
// raw struct bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.what; }

class TemperatureBoundaryTest : public ::testing::TestWithParam<TextCase> {};

// Uses exact equality, not NearlyEqual: the converted boundary must equal the value the engine
// reads from the expected text.
TEST_P(TemperatureBoundaryTest, IsExact) {
  const TextCase& c = GetParam();
  const auto n1 = ParseNumber(c.n1);
  const auto want = ParseNumber(c.want);
  // Both parses must succeed before either optional is dereferenced.
  ASSERT_TRUE(n1 && want) << c.what;
  RandomGenerators random;
  long double got = std::nanl("");
  EXPECT_NO_THROW(got = CallFunction(c.name, {*n1}, random)) << c.what;
  // got is printed as a double so that any small leftover is visible.
  EXPECT_EQ(got, *want) << c.what << ": " << static_cast<double>(got);
}

// Each argument is a scale's value at a boundary point. For example, rea>kel[-218,52] must give 0,
// because 218,52 × 1,25 = 273,15.
const TextCase kBoundaries[] = {
    {"KelCelAtZeroCelsius", "kel>cel", "273,15", "0"},
    {"KelReaAtZeroCelsius", "kel>rea", "273,15", "0"},
    {"KelCelAtBoiling", "kel>cel", "373,15", "100"},
    {"CelKelAtAbsoluteZero", "cel>kel", "-273,15", "0"},
    {"CelRanAtAbsoluteZero", "cel>ran", "-273,15", "0"},
    {"CelKelAtBoiling", "cel>kel", "100", "373,15"},
    {"FahKelAtAbsoluteZero", "fah>kel", "-459,67", "0"},
    {"FahRanAtAbsoluteZero", "fah>ran", "-459,67", "0"},
    {"RanFahAtZeroFahrenheit", "ran>fah", "459,67", "0"},
    {"RanCelAtZeroCelsius", "ran>cel", "491,67", "0"},
    {"RanReaAtZeroCelsius", "ran>rea", "491,67", "0"},
    {"ReaKelAtAbsoluteZero", "rea>kel", "-218,52", "0"},
    {"ReaRanAtAbsoluteZero", "rea>ran", "-218,52", "0"},
};
// Each case is named from its what field.
INSTANTIATE_TEST_SUITE_P(Units, TemperatureBoundaryTest, ::testing::ValuesIn(kBoundaries),
                         [](const auto& info) { return std::string(info.param.what); });

// asphr squares the radius, so asphr[-1] = 4·pi; vcube cubes it and keeps the sign, so vcube[-2] =
// -8.
const Case kGeometric[] = {
    {"AcircOfTwo", "acirc", 2, 4 * kPi},
    {"CcircOfOne", "ccirc", 1, 2 * kPi},
    {"AsphrOfMinusOne", "asphr", -1, 4 * kPi},
    {"AsqrOfNegativeIsPositive", "asqr", -3, 9},
    {"VcubeOfNegativeIsNegative", "vcube", -2, -8},
    {"VcubeOfThree", "vcube", 3, 27},
    {"VsphrOfOne", "vsphr", 1, 4 * kPi / 3},
    {"VsphrOfThree", "vsphr", 3, 36 * kPi},
};
// The geometric results depend on kPi only through exact multiples.
INSTANTIATE_TEST_SUITE_P(Geometric, SingleValueTest, ::testing::ValuesIn(kGeometric), CaseName);

// sign gives 0 for 0, for -0, and for 1E-4000, which lies below the smallest double. int and frac
// truncate toward zero, so frac[-2,5] = -0,5 and keeps the sign.
const Case kReal[] = {
    {"RecOfFour", "rec", 4, 0.25L},
    {"RecOfNegative", "rec", -0.5L, -2},
    {"SignNegative", "sign", -0.001L, -1},
    {"SignZero", "sign", 0, 0},
    {"SignNegativeZero", "sign", -0.0L, 0},
    {"SignPositive", "sign", 5, 1},
    {"SignBelowDoubleRangeIsZero", "sign", 1E-4000L, 0},
    {"IntTruncatesTowardZero", "int", -2.5L, -2},
    {"IntPositive", "int", 2.9L, 2},
    {"FracKeepsSign", "frac", -2.5L, -0.5L},
    {"FracPositive", "frac", 2.75L, 0.75L},
    {"FracOfWhole", "frac", 7, 0},
};
// Shares the SingleValueTest tolerance check.
INSTANTIATE_TEST_SUITE_P(Real, SingleValueTest, ::testing::ValuesIn(kReal), CaseName);

// Integer functions truncate or floor fractional arguments first. ! gives 1 for negatives; fibo
// gives 0 and luca gives 2 for arguments of 0 or below. fibo[93] = 12200160415121876738 must be
// exact. dcount counts set bits: 255 gives 8, a negative gives 0. not is a 32-bit complement, so
// not[5] = -6 and 2^32 wraps to 0, giving -1.
const Case kInteger[] = {
    {"FactorialOfFive", "!", 5, 120},
    {"FactorialOfZero", "!", 0, 1},
    {"FactorialOfOne", "!", 1, 1},
    {"FactorialOfNegative", "!", -3, 1},
    {"FactorialTruncates", "!", 5.9L, 120},
    {"FactorialOfTwenty", "!", 20, 2432902008176640000.0L},
    {"DcountOfSeven", "dcount", 7, 3},
    {"DcountOfEight", "dcount", 8, 1},
    {"DcountFloors", "dcount", 7.9L, 3},
    {"DcountOfByte", "dcount", 255, 8},
    {"DcountOfZero", "dcount", 0, 0},
    {"DcountOfNegative", "dcount", -5, 0},
    {"DcountOfPowerOfTwo", "dcount", 1099511627776.0L, 1},
    {"EvenZero", "even", 0, 1},
    {"EvenNegative", "even", -4, 1},
    {"EvenFractionIsNot", "even", 2.5L, 0},
    {"EvenOdd", "even", 3, 0},
    {"OddNegative", "odd", -3, 1},
    {"OddThree", "odd", 3, 1},
    {"OddFractionIsNot", "odd", 2.5L, 0},
    {"OddEven", "odd", 4, 0},
    {"FiboOne", "fibo", 1, 1},
    {"FiboTwo", "fibo", 2, 1},
    {"FiboSix", "fibo", 6, 8},
    {"FiboTen", "fibo", 10, 55},
    {"FiboFloors", "fibo", 10.7L, 55},
    {"FiboZero", "fibo", 0, 0},
    {"FiboNegative", "fibo", -2, 0},
    {"FiboNinetyThreeExact", "fibo", 93, 12200160415121876738.0L},
    {"LucaZero", "luca", 0, 2},
    {"LucaNegative", "luca", -1, 2},
    {"LucaOne", "luca", 1, 1},
    {"LucaTwo", "luca", 2, 3},
    {"LucaFive", "luca", 5, 11},
    {"LucaTen", "luca", 10, 123},
    {"PrimeTwo", "prime", 2, 1},
    {"PrimeThree", "prime", 3, 1},
    {"PrimeNinetySeven", "prime", 97, 1},
    {"PrimeOneIsNot", "prime", 1, 0},
    {"PrimeFour", "prime", 4, 0},
    {"PrimeNineIsSquare", "prime", 9, 0},
    {"PrimeTwentyFiveIsSquare", "prime", 25, 0},
    {"PrimeFractionIsNot", "prime", 7.5L, 0},
    {"PrimeNegativeIsNot", "prime", -7, 0},
    {"PrimeLarge", "prime", 999999999989.0L, 1},
    {"PrimeLargeComposite", "prime", 999999999991.0L, 0},
    {"PrimepiTen", "primepi", 10, 4},
    {"PrimepiFloors", "primepi", 10.9L, 4},
    {"PrimepiTwo", "primepi", 2, 1},
    {"PrimepiOne", "primepi", 1, 0},
    {"PrimepiHundred", "primepi", 100, 25},
    {"PrimepiMillion", "primepi", 1000000, 78498},
    {"NotZero", "not", 0, -1},
    {"NotFive", "not", 5, -6},
    {"NotMinusOne", "not", -1, 0},
    {"NotWrapsThrough32Bits", "not", 4294967296.0L, -1},
    {"NotTruncates", "not", 5.9L, -6},
};
// The last single-value table instantiation.
INSTANTIATE_TEST_SUITE_P(Integer, SingleValueTest, ::testing::ValuesIn(kInteger), CaseName);

// 1754 is the largest argument whose factorial stays finite; kFaults requires 1755 to overflow.
TEST(SingleFunctionTest, FactorialOfLargestFiniteArgument) {
  RandomGenerators random;
  const long double result = CallFunction("!", {1754}, random);
  EXPECT_TRUE(std::isfinite(result));
  EXPECT_GT(result, 1E4930L);
}

// 0,3048 × 3,2808 = 0,99998784, so one foot converted to metres and back is not 1.
TEST(SingleFunctionTest, LengthFactorsAreNotInverse) {
  RandomGenerators random;
  const long double metres = CallFunction("feet>met", {1}, random);
  EXPECT_TRUE(NearlyEqual(CallFunction("met>feet", {metres}, random), 0.99998784L));
}

// Out of a standard routine's domain the result is NaN or infinite, without a fault.
struct DomainCase {
  // what names the case; name is the function, n1 its argument.
  const char* what;
  const char* name;
  long double n1;
  bool want_nan;
  // Compared only when want_nan is false.
  long double want_inf;  // when not NaN
};

class SingleDomainTest : public ::testing::TestWithParam<DomainCase> {};

// ASSERT_NO_THROW ends the case at a thrown fault, so the result checks below run only when the
// call returned.
TEST_P(SingleDomainTest, YieldsNanOrInfinityQuietly) {
  const DomainCase& c = GetParam();
  RandomGenerators random;
  long double result = 0;
  ASSERT_NO_THROW(result = CallFunction(c.name, {c.n1}, random));
  if (c.want_nan) {
    EXPECT_TRUE(std::isnan(result)) << static_cast<double>(result);
  } else {
    EXPECT_EQ(result, c.want_inf);
  }
}

// Contrast with kFaults: ln[0] quietly gives -infinity and exp[20000] gives +infinity, while
// rec[0] throws.
const DomainCase kDomain[] = {
    {"SqrtOfNegative", "sqrt", -1, true, 0},
    {"LnOfNegative", "ln", -1, true, 0},
    {"LnOfZero", "ln", 0, false, -kInf},
    {"AsinOutside", "asin", 2, true, 0},
    {"AcosOutside", "acos", -2, true, 0},
    {"AsecInsideUnit", "asec", 0.5L, true, 0},
    {"AcscInsideUnit", "acsc", -0.5L, true, 0},
    {"ExpOverflows", "exp", 20000, false, kInf},
    {"CoshOverflows", "cosh", 20000, false, kInf},
    {"AcircOfHugeRadius", "acirc", 1E4000L, false, kInf},
};
// Each case is named from its what field.
INSTANTIATE_TEST_SUITE_P(Domain, SingleDomainTest, ::testing::ValuesIn(kDomain),
                         [](const auto& info) { return std::string(info.param.what); });

// Faults of the formula's own arithmetic end the solve with FloatFault.
struct FaultCase {
  // kind and message must both match the thrown FloatFault.
  const char* what;
  const char* name;
  long double n1;
  FloatFaultKind kind;
  const char* message;
};

// Must equal what() on the fault exactly, since EXPECT_STREQ compares the full strings.
constexpr const char* kDivisionText = "Floating point division by zero";
constexpr const char* kOverflowText = "Floating point overflow";

class SingleFaultTest : public ::testing::TestWithParam<FaultCase> {};

// Only FloatFault is caught here; any other exception propagates and gtest reports it as an error
// in the case.
TEST_P(SingleFaultTest, ThrowsFloatFault) {
  const FaultCase& c = GetParam();
  RandomGenerators random;
  try {
    CallFunction(c.name, {c.n1}, random);
    // Reached only when the call returns normally; FAIL() then ends the test body.
    FAIL() << c.name << " did not fault";
  } catch (const FloatFault& fault) {
    EXPECT_EQ(fault.kind(), c.kind);
    EXPECT_STREQ(fault.what(), c.message);
  }
}

// Every reciprocal and inverse-reciprocal function faults with division by zero at 0. ! overflows
// at 1755, just past the finite 1754. 1E4932 is near the top of the long double range, so cel>fah
// overflows there.
const FaultCase kFaults[] = {
    {"RecOfZero", "rec", 0, FloatFaultKind::kDivisionByZero, kDivisionText},
    {"CotOfZero", "cot", 0, FloatFaultKind::kDivisionByZero, kDivisionText},
    {"CscOfZero", "csc", 0, FloatFaultKind::kDivisionByZero, kDivisionText},
    {"CothOfZero", "coth", 0, FloatFaultKind::kDivisionByZero, kDivisionText},
    {"CschOfZero", "csch", 0, FloatFaultKind::kDivisionByZero, kDivisionText},
    {"AcotOfZero", "acot", 0, FloatFaultKind::kDivisionByZero, kDivisionText},
    {"AsecOfZero", "asec", 0, FloatFaultKind::kDivisionByZero, kDivisionText},
    {"AcscOfZero", "acsc", 0, FloatFaultKind::kDivisionByZero, kDivisionText},
    {"AcothOfZero", "acoth", 0, FloatFaultKind::kDivisionByZero, kDivisionText},
    {"AsechOfZero", "asech", 0, FloatFaultKind::kDivisionByZero, kDivisionText},
    {"AcschOfZero", "acsch", 0, FloatFaultKind::kDivisionByZero, kDivisionText},
    {"FactorialOverflows", "!", 1755, FloatFaultKind::kOverflow, kOverflowText},
    {"FiboOverflows", "fibo", 30000, FloatFaultKind::kOverflow, kOverflowText},
    {"LucaOverflowsOnHugeArgument", "luca", 1E300L, FloatFaultKind::kOverflow, kOverflowText},
    {"CelFahOverflows", "cel>fah", 1E4932L, FloatFaultKind::kOverflow, kOverflowText},
};
// Each case is named from its what field.
INSTANTIATE_TEST_SUITE_P(Faults, SingleFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.what); });

// Each limit is exceeded by a factor of ten: prime is called with 1E16 against its 1E15 limit,
// primepi with 1E8 against 1E7.
TEST(SingleFunctionTest, PrimeLoopsRefuseArgumentsBeyondTheirLimit) {
  struct Refusal {
    const char* name;
    long double n1;
    const char* message;
  };
  // The messages name the function and its limit; each is compared in full.
  const Refusal refusals[] = {{"prime", 1E16L, "'prime' accepts numbers up to 1E15"},
                              {"primepi", 1E8L, "'primepi' accepts numbers up to 1E7"}};
  RandomGenerators random;
  // ADD_FAILURE, unlike FAIL, does not return, so the loop goes on to check both refusals.
  for (const Refusal& r : refusals) {
    try {
      CallFunction(r.name, {r.n1}, random);
      ADD_FAILURE() << r.name << " did not refuse";
    } catch (const FloatFault&) {
      // The FloatFault handler is listed before UntrappedFault, so an arithmetic fault cannot be
      // mistaken for the expected refusal.
      ADD_FAILURE() << r.name << " refused with an arithmetic fault";
    } catch (const UntrappedFault& fault) {
      EXPECT_STREQ(fault.what(), r.message);
    }
  }
}

}  // namespace
}  // namespace quorvex
