// Formulas that cancel or amplify where their digits are weakest: a ratio near 1 in gseq, an
// argument near 1 in asec and acsc, a root of a huge or tiny number, a conversion whose
// product and offset nearly cancel, a small interest rate, a payment that barely covers the
// interest. Each row is the 15-digit text of the exact value for the number the program holds
// (the decimal input rounded to a long double), worked out to 22 digits in a multiple-precision
// reference; none lies near a 15-digit tie. Each row failed with the plain formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/checked_float.h"
#include "common/number_text.h"
#include "library/portable_math.h"
#include "tests/library/call_function.h"

namespace quorvex {
namespace {

using testing_support::CallFunction;

struct TextCase {
  const char* what;
  const char* name;
  std::vector<const char*> n;
  const char* want;  // the text, or "fault " and the fault's text
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.what; }

std::string Outcome(const TextCase& c) {
  std::vector<long double> values;
  for (const char* text : c.n) {
    const auto value = ParseNumber(text);
    if (!value) return std::string("no number: ") + text;
    values.push_back(*value);
  }
  RandomGenerators random;
  try {
    return FormatGeneral(CallFunction(c.name, values, random));
  } catch (const UntrappedFault& fault) {
    return std::string("fault ") + fault.what();
  }
}

class CancellingFormulaTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(CancellingFormulaTest, WritesTheExactValuesDigits) {
  const TextCase& c = GetParam();
  EXPECT_EQ(Outcome(c), c.want) << c.what;
}

const TextCase kCancelling[] = {
    // 1 - r^n for r near 1. Exact: 1000,000000004995000002, 775392,0009188941852728,
    // 33215,00000288751281139, 126675,0723669211887129; with n near 0, 1,125919475224617694E-24.
    {"GseqRatioJustAboveOne", "gseq", {"1", "1,00000000000001", "1000"}, "1000,000000005"},
    {"GseqRatioAboveOneManyTerms", "gseq", {"9456", "1,000000000029261", "82"}, "775392,000918894"},
    {"GseqRatioAboveOneFewTerms", "gseq", {"4745", "1,000000000028978", "7"}, "33215,0000028875"},
    {"GseqRatioAboveOneEightDigits", "gseq", {"1689", "1,000000015440", "75"}, "126675,072366921"},
    {"GseqExponentNearZero",
     "gseq",
     {"1,25009182614587", "1,20205690315959", "9,8887324931089885E-25"},
     "1,12591947522462E-24"},
    // acos and asin of 1/x near 1. Exact: 1,923642378111928...E-5, 2,14546079137572926723E-7,
    // 3,652396459118333200575E-6, 1,570392555115697...; -1,570761003997735157758,
    // 1,570713909563804904288.
    {"AsecJustAboveOne", "asec", {"1,00000000018502"}, "1,92364237811193E-5"},
    {"AsecThirteenZeros", "asec", {"1,000000000000023015"}, "2,14546079137573E-7"},
    {"AsecElevenZeros", "asec", {"1,0000000000066700"}, "3,65239645911833E-6"},
    {"AcscJustAboveOne", "acsc", {"1,00000008151579"}, "1,5703925551157"},
    {"AcscJustBelowMinusOne", "acsc", {"-1,00000000062385"}, "-1,57076100399774"},
    {"AcscTenZeros", "acsc", {"1,0000000033963"}, "1,5707139095638"},
    // The root's logarithm, rounded, moved its last digit. Exact: 3,1659898122571950041E-102,
    // 4,715221034735885151411E1064.
    {"YrtxSquareOfTiny", "yrtx", {"177932285217079E-65", "0,5"}, "3,1659898122572E-102"},
    {"YrtxFourthPowerOfHuge", "yrtx", {"147358609221565E252", "0,25"}, "4,71522103473589E1064"},
    // n1 * 1,8 - 459,67 near its zero. Exact: -0,0020434086778000032369,
    // 1,526107999899606326721E-7, -9,014403999849096571495E-8, -5,153844999947546079433E-8.
    {"KelFahNearZero", "kel>fah", {"255,371086995179"}, "-0,0020434086778"},
    {"KelFahCloserToZero", "kel>fah", {"255,372222307006"}, "1,52610799989961E-7"},
    {"CelFahNearZero", "cel>fah", {"-17,7777778278578"}, "-9,0144039998491E-8"},
    {"ReaFahNearZero", "rea>fah", {"-14,2222222451282"}, "-5,15384499994755E-8"},
    // Small rates. Exact: 1,000000000000001E-6, 9,999999979231122076245E-10,
    // 2,000000003704079374619E-9, 6,999999992005139142372E-9.
    {"EirateOneMillionth", "eirate", {"1", "0", "1000", "-1000,001"}, "1E-6"},
    {"EirateOneBillionth",
     "eirate",
     {"78", "-653", "86450", "-35516,0047821412"},
     "9,99999997923112E-10"},
    {"SirateSavedOnce",
     "sirate",
     {"279", "0", "429054", "-429054,239412199"},
     "2,00000000370408E-9"},
    {"EirateLoanAtSevenBillionths",
     "eirate",
     {"113", "-12", "462974", "-461618,365681025"},
     "6,99999999200514E-9"},
    // 1 + U near 0. Exact: -154,6042498492887..., -20,10983841228365080001,
    // -47,02466375599945591676, -17,67680645841944709741.
    {"EperInterestBarelyCovered",
     "eper",
     {"0,091683", "-0,4", "-8453368,28", "6,53"},
     "-154,604249849289"},
    {"EperHighRate",
     "eper",
     {"0,599275", "-1481,37", "-78795452,58", "3774,8"},
     "-20,1098384122837"},
    {"SperNegativeLoan",
     "sper",
     {"0,297043", "-6937,81", "-82995373,75", "-29888,95"},
     "-47,0246637559995"},
    {"SperPositiveLoan",
     "sper",
     {"0,752579", "-5920,25", "92143663,14", "-18325,85"},
     "-17,6768064584194"},
};
INSTANTIATE_TEST_SUITE_P(Digits, CancellingFormulaTest, ::testing::ValuesIn(kCancelling),
                         [](const auto& info) { return std::string(info.param.what); });

// The accurate forms take over only in a range; at its edges and outside it the fixed values
// and refusals are those of the plain formulas.
const TextCase kEdges[] = {
    {"AsecOfOne", "asec", {"1"}, "0"},
    {"AsecOfMinusOne", "asec", {"-1"}, "3,14159265358979"},
    {"AsecOfTwo", "asec", {"2"}, "1,0471975511966"},
    {"AsecOfMinusTwo", "asec", {"-2"}, "2,0943951023932"},
    {"AsecJustInsideMinusTwo", "asec", {"-1,99999999999999"}, "2,0943951023932"},
    {"AsecInsideIsNan", "asec", {"0,99999999999999"}, "NAN"},
    {"AsecOfZeroDivides", "asec", {"0"}, "fault Floating point division by zero"},
    {"AcscOfOne", "acsc", {"1"}, "1,5707963267949"},
    {"AcscOfMinusOne", "acsc", {"-1"}, "-1,5707963267949"},
    {"AcscOfMinusOneAndAHalf", "acsc", {"-1,5"}, "-0,729727656226966"},
    {"AcscInsideIsNan", "acsc", {"-0,5"}, "NAN"},
    {"GseqRatioOneStillFaults", "gseq", {"1", "1", "5"}, "fault Invalid floating point operation"},
    {"GseqRatioHalf", "gseq", {"3", "0,5", "3"}, "5,25"},
    {"GseqRatioTwo", "gseq", {"1", "2", "10"}, "1023"},
    {"GseqNegativeRatio", "gseq", {"1", "-8", "0,5"}, "NAN"},
    {"GseqRatioNearOneManyTerms", "gseq", {"1", "1,001", "100000"}, "2,55710129321515E46"},
    {"YrtxCubeRoot", "yrtx", {"27", "3"}, "3"},
    {"YrtxOfZero", "yrtx", {"0", "2"}, "0"},
    {"YrtxOfNegativeIsNan", "yrtx", {"-8", "3"}, "NAN"},
    {"YrtxByZeroDivides", "yrtx", {"2", "0"}, "fault Floating point division by zero"},
    {"YrtxNegativeDegree", "yrtx", {"16", "-2"}, "0,25"},
    {"KelFahAtAbsoluteZero", "kel>fah", {"0"}, "-459,67"},
    {"KelFahAtZeroCelsius", "kel>fah", {"273,15"}, "32"},
    {"CelFahMinusFortyMeets", "cel>fah", {"-40"}, "-40"},
    {"EirateDoubling", "eirate", {"1", "0", "100", "-200"}, "1"},
    {"EperNoInterest", "eper", {"0", "-100", "1000", "0"}, "10"},
};
INSTANTIATE_TEST_SUITE_P(Edges, CancellingFormulaTest, ::testing::ValuesIn(kEdges),
                         [](const auto& info) { return std::string(info.param.what); });

// The largest value raised to 1 is itself, whatever a library's inner logarithm does there.
TEST(PortablePow, RaisesTheTopOfTheRangeToOne) {
  const auto top = ParseNumber("1,18973149535723176502E4932");
  ASSERT_TRUE(top);
  EXPECT_EQ(FormatGeneral(PortablePow(*top, 1)), "1,18973149535723E4932");
  EXPECT_EQ(FormatGeneral(PortablePow(-*top, 1)), "-1,18973149535723E4932");
  EXPECT_EQ(FormatGeneral(PortablePow(*top, 2)), "INF");
}

}  // namespace
}  // namespace quorvex
