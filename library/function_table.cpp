/*
 * Holds the calculator's fixed catalogue of named functions and of the category labels they are
 * filed under, plus the lookups over both. Each row of the function table pairs a name with a
 * parameter count, a category code, a help description and the callable that computes the result,
 * and it may also carry a flag for functions that draw random numbers. FindFunction scans that
 * table by exact name, and FunctionDescription is built on it. FunctionCategoryName does the same
 * kind of scan over the category table to turn a short code into a display name. FormulaLine
 * renders a usage template for one row from its name and parameter count. Both tables are
 * constexpr arrays with static storage, so the spans, pointers and views handed out stay valid for
 * the life of the program and no setup call is needed before using them.
 */
#include "library/function_table.h"

#include <array>
#include <string>

#include "library/array_functions.h"
#include "library/financial_functions.h"
#include "library/multi_functions.h"
#include "library/single_functions.h"

namespace quorvex {
namespace {

// Passed as the optional last field of a row: the rand, randg and randr rows pass it, and every
// other row leaves the field out and gets whatever default FunctionRow declares. In the table
// below, a parameter count of 0 marks a function that takes a list of any length (FormulaLine
// prints it as n1;n2;...). The third field of each row is a category code, and it must equal a
// code in kCategories exactly for FunctionCategoryName to find a display name for it.
constexpr bool kDrawsRandom = true;

// Grouped by parameter count (1, 2, 3, 4, 5, 0); lookup walks it in this order.
constexpr std::array<FunctionRow, 155> kFunctions = {{
    {"!", 1, "p", "Returns the factorial of n1", SingleFactorial},
    {"abs", 1, "m", "Returns the absolute value of n1, n1 without its sign", SingleAbs},
    {"acirc", 1, "g", "Returns the area of a circle, where n1 is the radius", SingleAcirc},
    {"acos", 1, "t",
     "Returns the arc cosine of n1, where n1 is the angle specified in radians. xE[-1,1]",
     SingleAcos},
    {"acosh", 1, "t",
     "Returns the arc hyperbolic cosine of n1, where n1 is the angle specified in radians",
     SingleAcosh},
    {"acot", 1, "t", "Returns the arc cotangent of n1, where n1 is the angle specified in radians",
     SingleAcot},
    {"acoth", 1, "t",
     "Returns the arc hyperbolic cotangent of n1, where n1 is the angle specified in radians",
     SingleAcoth},
    {"acsc", 1, "t", "Returns the arc cosecant of n1, where n1 is the angle specified in radians",
     SingleAcsc},
    {"acsch", 1, "t",
     "Returns the arc hyperbolic cosecant of n1, where n1 is the angle specified in radians",
     SingleAcsch},
    {"asec", 1, "t", "Returns the arc secant of n1, where n1 is the angle specified in radians",
     SingleAsec},
    {"asech", 1, "t",
     "Returns the arc hyperbolic secant of n1, where n1 is the angle specified in radians",
     SingleAsech},
    {"asin", 1, "t",
     "Returns the arc sine of n1, where n1 is the angle specified in radians. xE[-1,1]",
     SingleAsin},
    {"asinh", 1, "t",
     "Returns the arc hyperbolic sine of n1, where n1 is the angle specified in radians",
     SingleAsinh},
    {"asphr", 1, "g", "Returns the area of a sphere, where n1 is the radius", SingleAsphr},
    {"asqr", 1, "g", "Returns the area of a square, where n1 is the length and height", SingleAsqr},
    {"atan", 1, "t", "Returns the arc tangent of n1, where n1 is the angle specified in radians",
     SingleAtan},
    {"atanh", 1, "t",
     "Returns the arc hyperbolic tangent of n1, where n1 is the angle specified in radians",
     SingleAtanh},
    {"ccirc", 1, "g", "Returns the circumfence of a circle, where n1 is the radius", SingleCcirc},
    {"ceil", 1, "m", "Rounds n1 up toward positive infinity", SingleCeil},
    {"cel>fah", 1, "cu", "Converts n1 measurement in Celsius into Fahrenheit", SingleCelFah},
    {"cel>kel", 1, "cu", "Converts n1 measurement in Celsius into Kelvin", SingleCelKel},
    {"cel>ran", 1, "cu", "Converts n1 measurement in Celsius into Rankine", SingleCelRan},
    {"cel>rea", 1, "cu",
     "Converts n1 measurement in Celsius into R\xE9"
     "aumur",
     SingleCelRea},
    {"cos", 1, "t", "Returns the cosine of n1, where n1 is the angle specified in radians",
     SingleCos},
    {"cosh", 1, "t",
     "Returns the hyperbolic cosine of n1, where n1 is the angle specified in radians", SingleCosh},
    {"cot", 1, "t", "Returns the cotangent of n1, where n1 is the angle specified in radians",
     SingleCot},
    {"coth", 1, "t",
     "Returns the hyperbolic cotangent of n1, where n1 is the angle specified in radians",
     SingleCoth},
    {"csc", 1, "t", "Returns the cosecant of n1, where n1 is the angle specified in radians",
     SingleCsc},
    {"csch", 1, "t",
     "Returns the hyperbolic cosecant of n1, where n1 is the angle specified in radians",
     SingleCsch},
    {"cyc>deg", 1, "c", "Converts angle n1 measurement in cycles into degrees", SingleCycDeg},
    {"cyc>gra", 1, "c", "Converts angle n1 measurement in cycles into grads", SingleCycGra},
    {"cyc>rad", 1, "c", "Converts angle n1 measurement in cycles into radians", SingleCycRad},
    {"dcount", 1, "mi", "Returns the number of digits in the binary representation of n1",
     SingleDcount},
    {"deg>cyc", 1, "c", "Converts angle n1 measurement in degrees into cycles", SingleDegCyc},
    {"deg>gra", 1, "c", "Converts angle n1 measurement in degrees into grads", SingleDegGra},
    {"deg>rad", 1, "c", "Converts angle n1 measurement in degrees into radians", SingleDegRad},
    {"even", 1, "mi", "Returns 1 if the remainder of n1/n2=0, else it returns 0", SingleEven},
    {"exp", 1, "m", "Returns e raised to the xth power", SingleExp},
    {"fah>cel", 1, "cu", "Converts n1 measurement in Fahrenheit into Celsius", SingleFahCel},
    {"fah>kel", 1, "cu", "Converts n1 measurement in Fahrenheit into Kelvin", SingleFahKel},
    {"fah>ran", 1, "cu", "Converts n1 measurement in Fahrenheit into Rankine", SingleFahRan},
    {"fah>rea", 1, "cu",
     "Converts n1 measurement in Fahrenheit into R\xE9"
     "aumur",
     SingleFahRea},
    {"feet>met", 1, "cu", "Converts n1 measurement in Feet into Meters", SingleFeetMet},
    {"fibo", 1, "mi", "Returns the Fibonacci number of n1", SingleFibo},
    {"floor", 1, "m", "Rounds n1 toward negative infinity", SingleFloor},
    {"frac", 1, "m", "Returns the fractional part of n1", SingleFrac},
    {"gra>cyc", 1, "c", "Converts angle n1 measurement in grads into cycles", SingleGraCyc},
    {"gra>deg", 1, "c", "Converts angle n1 measurement in grads into degrees", SingleGraDeg},
    {"gra>rad", 1, "c", "Converts angle n1 measurement in grads into radians", SingleGraRad},
    {"int", 1, "m", "Returns the integer portion of n1", SingleInt},
    {"kel>cel", 1, "cu", "Converts n1 measurement in Kelvin into Celsius", SingleKelCel},
    {"kel>fah", 1, "cu", "Converts n1 measurement in Kelvin into Fahrenheit", SingleKelFah},
    {"kel>ran", 1, "cu", "Converts n1 measurement in Kelvin into Rankine", SingleKelRan},
    {"kel>rea", 1, "cu",
     "Converts n1 measurement in Kelvin into R\xE9"
     "aumur",
     SingleKelRea},
    {"ln", 1, "m", "Returns the natural logarithm of n1", SingleLn},
    {"luca", 1, "mi", "Returns the Lucas number of n1", SingleLuca},
    {"met>feet", 1, "cu", "Converts n1 measurement in Meters into Feet", SingleMetFeet},
    {"not", 1, "b", "Returns bitwise complement. Inverts (~) each bit of n1", SingleNot},
    {"odd", 1, "mi", "Returns 1 if the remainder of n1/n2!=0, else it returns 0", SingleOdd},
    {"prime", 1, "mi",
     "Returns 1 if n1 is a prime number, else it returns 0. Function use Brute Force algorithm",
     SinglePrime},
    {"primepi", 1, "mi", "Returns the number of primes less than or equal to n1", SinglePrimepi},
    {"rad>cyc", 1, "c", "Converts angle n1 measurement in radians into cycles", SingleRadCyc},
    {"rad>deg", 1, "c", "Converts angle n1 measurement in radians into degrees", SingleRadDeg},
    {"rad>gra", 1, "c", "Converts angle n1 measurement in radians into grads", SingleRadGra},
    {"ran>cel", 1, "cu", "Converts n1 measurement in Rankine into Celsius", SingleRanCel},
    {"ran>fah", 1, "cu", "Converts n1 measurement in Rankine into Fahrenheit", SingleRanFah},
    {"ran>kel", 1, "cu", "Converts n1 measurement in Rankine into Kelvin", SingleRanKel},
    {"ran>rea", 1, "cu",
     "Converts n1 measurement in Rankine into R\xE9"
     "aumur",
     SingleRanRea},
    {"rand", 1, "p", "Returns a random number between 0 and n1", SingleRand, kDrawsRandom},
    {"rea>cel", 1, "cu",
     "Converts n1 measurement in R\xE9"
     "aumur into Celsius",
     SingleReaCel},
    {"rea>fah", 1, "cu",
     "Converts n1 measurement in R\xE9"
     "aumur into Fahrenheit",
     SingleReaFah},
    {"rea>kel", 1, "cu",
     "Converts n1 measurement in R\xE9"
     "aumur into Kelvin",
     SingleReaKel},
    {"rea>ran", 1, "cu",
     "Converts n1 measurement in R\xE9"
     "aumur into Rankine",
     SingleReaRan},
    {"rec", 1, "m", "Returns the reciprocal of n1", SingleRec},
    {"sec", 1, "t", "Returns the secant of n1, where n1 is the angle specified in radians",
     SingleSec},
    {"sech", 1, "t",
     "Returns the hyperbolic secant of n1, where n1 is the angle specified in radians", SingleSech},
    {"sign", 1, "m", "Returns 0 if n1=0, 1 if n1>0 or -1 if n1<0", SingleSign},
    {"sin", 1, "t", "Returns the sine of n1, where n1 is the angle specified in radians",
     SingleSin},
    {"sinh", 1, "t",
     "Returns the hyperbolic sine of n1, where n1 is the angle specified in radians", SingleSinh},
    {"sqrt", 1, "m", "Returns the square root of n1", SingleSqrt},
    {"tan", 1, "t", "Returns the tangent of n1, where n1 is the angle specified in radians",
     SingleTan},
    {"tanh", 1, "t",
     "Returns the hyperbolic tangent of n1, where n1 is the angle specified in radians",
     SingleTanh},
    {"vcube", 1, "g", "Returns the volume of a cube, where n1 is the length, width and height",
     SingleVcube},
    {"vsphr", 1, "g", "Returns the volume of a sphere, where n1 is the radius", SingleVsphr},
    {"=", 2, "r", "Returns 1 (true) if n1 equal n2, else it returns 0 (false)", MultiEqual},
    {"<>", 2, "r", "Returns 1 (true) if n1 is different from n2, else it returns 0 (false)",
     MultiNotEqual},
    {">", 2, "r", "Returns 1 (true) if n1 is greater than n2, else it returns 0 (false)",
     MultiGreater},
    {"<", 2, "r", "Returns 1 (true) if n1 is less than n2, else it returns 0 (false)", MultiLess},
    {">=", 2, "r", "Returns 1 (true) if n1 is greater or equal to n2, else it returns 0 (false)",
     MultiGreaterEqual},
    {"<=", 2, "r", "Returns 1 (true) if n1 is less or equal to n2, else it returns 0 (false)",
     MultiLessEqual},
    {"acone", 2, "g", "Returns the area of a cone, where n1 is the radius and n2 is the height",
     MultiAcone},
    {"aelip", 2, "g",
     "Returns the area of a ellipse, where n1 is the long axis and n2 is the short axis",
     MultiAelip},
    {"and", 2, "b",
     "Returns bitwise AND. Compares two bits (n1&&n2) and generates a 1 result if both bits are 1, "
     "otherwise it returns 0",
     MultiAnd},
    {"apoly", 2, "g",
     "Returns the area of a regular polygon, where n1 is the number of sides and n2 is the circle "
     "radius",
     MultiApoly},
    {"arect", 2, "g",
     "Returns the area of a rectangle, where n1 is the length and n2 is the height", MultiArect},
    {"atanxy", 2, "t",
     "Returns the arc tangent of n1/n2, where n1/n2 is the angle specified in radians",
     MultiAtanxy},
    {"atria", 2, "g", "Returns the area of a triangle, where n1 is the length and n2 is the height",
     MultiAtria},
    {"celip", 2, "g",
     "Returns the circumference/perimeter of a ellipse, where n1 is the long axis and n2 is the "
     "short axis",
     MultiCelip},
    {"div", 2, "mi",
     "Returns n1/n2 where the fractional part (remainder) is discarded. Also called integer "
     "division",
     MultiDiv},
    {"gcd", 2, "mi", "Returns the greatest common divisor for n1 and n2", MultiGcd},
    {"lcm", 2, "mi", "Returns the least common multiple for n1 and n2", MultiLcm},
    {"log", 2, "m", "Returns the logarithm of n1 to the base n2", MultiLog},
    {"lsh", 2, "b",
     "Returns bitwise shift left (<<). Moves the bits (n1) to the left (n2), it discards the far "
     "left bit and assigns 0 to the right most bit",
     MultiLsh},
    {"hypot", 2, "m",
     "Returns the length of the hypotenuse of a right-angled triangle. Specify the lengths of "
     "sides adjacent n1 and n2",
     MultiHypot},
    {"mod", 2, "m", "Returns the modulus, or remainder, of n1/n2", MultiMod},
    {"nand", 2, "b",
     "Returns bitwise inverse AND. Compares two bits ~(n1&&n2) and generates a 0 result if both "
     "bits are 1, otherwise it returns 1",
     MultiNand},
    {"ncr", 2, "p",
     "Returns the combinations, where n1 is the possibilities and n2 is the unordered outcomes",
     MultiNcr},
    {"nor", 2, "b",
     "Returns bitwise inverse inclusive OR. Compares two bits ~(n1|n2) and generates a 1 result if "
     "both bits are 0, otherwise it returns 0",
     MultiNor},
    {"npr", 2, "p",
     "Returns the ways of obtaining an ordered subset of n2 elements from a set of n1 elements",
     MultiNpr},
    {"or", 2, "b",
     "Returns bitwise inclusive OR. Compares two bits (n1|n2) and generates a 1 result if either "
     "or both bits are 1, otherwise it returns 0",
     MultiOr},
    {"randg", 2, "p",
     "Returns a random number with gaussian distribution about the mean, where n1 is the mean and "
     "n2 is the sample standard deviation",
     MultiRandg, kDrawsRandom},
    {"randr", 2, "p", "Returns a random number between n1 and n2", MultiRandr, kDrawsRandom},
    {"round", 2, "m",
     "Rounds n1 to a specified digit (n2) or power of ten using 'Banker\x92"
     "s rounding'",
     MultiRound},
    {"rsh", 2, "b",
     "Returns bitwise shift right (>>). Moves the bits (n1) to the right (n2), discards the far "
     "right bit and if unsigned assigns 0 to the left most bit, otherwise sign extends",
     MultiRsh},
    {"vcone", 2, "g", "Returns the volume of a cone, where n1 is the radius and n2 is the height",
     MultiVcone},
    {"vcyl", 2, "g",
     "Returns the volume of a cylinder, where n1 is the radius and n2 is the height", MultiVcyl},
    {"xnor", 2, "b",
     "Returns bitwise inverse exclusive OR. Compares two bits ~(n1^n2) and generates a 1 result if "
     "both bits are 0 or 1, otherwise it returns 0",
     MultiXnor},
    {"xor", 2, "b",
     "Returns bitwise exclusive OR. Compares two bits (n1^n2) and generates a 1 result if the bits "
     "are complementary, otherwise it returns 0",
     MultiXor},
    {"yrtx", 2, "m",
     "Returns any root n2 of n1. n2=2 equals square root of n1, n2=3 equals cube root of n1",
     MultiYrtx},
    {"aseq", 3, "m",
     "Returns the sum of an arithmetic sequence, where n1 is the first term, n2 is the last term "
     "and n3 is the number of terms",
     MultiAseq},
    {"atrap", 3, "g",
     "Returns the area of a trapezoid, where n1 and n2 are base edges, and n3 is the height",
     MultiAtrap},
    {"gseq", 3, "m",
     "Returns the sum of an geometric sequence, where n1 is the first term, n2 is the common ratio "
     "and n3 is the number of terms",
     MultiGseq},
    {"slndep", 3, "f",
     "Returns the straight-line depreciation allowance of an asset. The function divides the cost "
     "n1 minus the salvage n2 by the number of years of useful life n3 of the asset",
     FinancialSlndep},
    {"velip", 3, "g",
     "Returns the volume of a ellipsoid, where n1 is the width axis, n2 is the length axis and n3 "
     "is the height axis",
     MultiVelip},
    {"vpyra", 3, "g",
     "Returns the volume of a pyramid, where n1 is the base length, n2 is the base width and n3 is "
     "the height",
     MultiVpyra},
    {"vrect", 3, "g",
     "Returns the volume of a rectangle, where n1 is the length, n2 is the width and n3 is the "
     "height",
     MultiVrect},
    {"ddbal", 4, "f",
     "Returns the depreciation of an asset using the double-declining balance method. Given the "
     "initial cost n1, salvage n2, life expectancy n3, and depreciation period n4",
     FinancialDdbal},
    {"efut", 4, "f",
     "Returns the future value of an investment of present value n4, where payment n3 is invested "
     "for n2 periods at the rate n1 per period. (Payments are at the end of each period)",
     FinancialEfut},
    {"eirate", 4, "f",
     "Returns the interest rate required in order for an investment of present value n3, with "
     "periodic payments of payment n2, to be worth future value n4 within n1 periods compounding "
     "periods. (Cash flows occur at the end of the period)",
     FinancialEirate},
    {"epay", 4, "f",
     "Returns the fully amortized payment of borrowing present value n3 at rate percent n1 per "
     "period over n2 periods. It assumes that interest is paid at the end of each period. Future "
     "value n4 is the value that the investment will reach at some point. (Cash flows occur at the "
     "end of the period)",
     FinancialEpay},
    {"eper", 4, "f",
     "Returns the number of payment periods required for an investment of present value n3 to "
     "reach a value of future value n4, while making regular payments n2 and accruing interest at "
     "the rate n1 per compounding period. (Cash flows occur at the end of the period)",
     FinancialEper},
    {"epval", 4, "f",
     "Returns the present value of an investment where payment n3 is received for n2 periods and "
     "is discounted at the rate n1 per period. Future value n4 is the value the investment may "
     "reach at some point. (Cash flows occur at the end of the period)",
     FinancialEpval},
    {"sfut", 4, "f",
     "Returns the future value of an investment of present value n4, where payment n3 is invested "
     "for n2 periods at the rate n1 per period. (Payments are at at the beginning of each period)",
     FinancialSfut},
    {"sirate", 4, "f",
     "Returns the interest rate required in order for an investment of present value n3, with "
     "periodic payments of payment n2, to be worth future value n4 within n1 periods compounding "
     "periods. (Cash flows occur at the beginning of the period)",
     FinancialSirate},
    {"spay", 4, "f",
     "Returns the fully amortized payment of borrowing present value n3 at rate percent n1 per "
     "period over n2 periods. It assumes that interest is paid at the end of each period. Future "
     "value n4 is the value that the investment will reach at some point. (Cash flows occur at the "
     "beginning of the period)",
     FinancialSpay},
    {"sper", 4, "f",
     "Returns the number of payment periods required for an investment of present value n3 to "
     "reach a value of future value n4, while making regular payments n2 and accruing interest at "
     "the rate n1 per compounding period. (Cash flows occur at the beginning of the period)",
     FinancialSper},
    {"spval", 4, "f",
     "Returns the present value of an investment where payment n3 is received for n2 periods and "
     "is discounted at the rate n1 per period. Future value n4 is the value the investment may "
     "reach at some point. (Cash flows occur at the beginning of the period)",
     FinancialSpval},
    {"syddep", 4, "f",
     "Returns depreciation for an asset. Cost n1 is the initial cost of the asset. Salvage n2 is "
     "the value of the asset at the end of its life expectancy. Life n3 is the length of the "
     "asset's life expectancy. Period n4 is the period for which to calculate the depreciation",
     FinancialSyddep},
    {"eipay", 5, "f",
     "Returns the portion of a loan payment that reflects the interest. Rate n1 represents the "
     "fixed periodic interest rate. Period n2 identifies the payment period. n3 periods is the "
     "number of periods of the loan. Present value n4 represents the amount borrowed (the "
     "principal). Future value n5 is the future value of the investment. (Cash flows occur at the "
     "end of the period)",
     FinancialEipay},
    {"eppay", 5, "f",
     "Returns the principal amount from a full payment. The rate n1 parameter is the interest "
     "rate. Period n2 is the number of periods into the loan for which the principal is desired, "
     "and n3 periods is the number of periods of the loan. Present value n4, future value n5 is "
     "the value the investment will reach at some point. (Cash flows occur at the end of the "
     "period)",
     FinancialEppay},
    {"sipay", 5, "f",
     "Returns the portion of a loan payment that reflects the interest. Rate n1 represents the "
     "fixed periodic interest rate. Period n2 identifies the payment period. n3 periods is the "
     "number of periods of the loan. Present value n4 represents the amount borrowed (the "
     "principal). Future value n5 is the future value of the investment. (Cash flows occur at the "
     "beginning of the period)",
     FinancialSipay},
    {"sppay", 5, "f",
     "Returns the principal amount from a full payment. The rate n1 parameter is the interest "
     "rate. Period n2 is the number of periods into the loan for which the principal is desired, "
     "and n3 periods is the number of periods of the loan. Present value n4, future value n5 is "
     "the value the investment will reach at some point. (Cash flows occur at the beginning of the "
     "period)",
     FinancialSppay},
    {"ave", 0, "s", "Returns the arithmetic average of all values in an array", ArrayAve},
    {"count", 0, "s", "Returns the number of parameters in use", ArrayCount},
    {"max", 0, "s", "Returns the largest signed value in an array", ArrayMax},
    {"med", 0, "s", "Returns the median of all values in an array", ArrayMed},
    {"min", 0, "s", "Returns the smallest signed value in an array", ArrayMin},
    {"norm", 0, "s", "Returns the Euclidean 'L-2' norm for the values in the array", ArrayNorm},
    {"psdev", 0, "s",
     "Returns the population standard deviation of all values in the array parameter", ArrayPsdev},
    {"pvar", 0, "s", "Returns the population variance of all values in the array parameter",
     ArrayPvar},
    {"sdev", 0, "s", "Returns the sample standard deviation for elements in an array", ArraySdev},
    {"sum", 0, "s", "Returns the sum of the elements in an array", ArraySum},
    {"sumsq", 0, "s", "Returns the sum of the squared values from an array", ArraySumsq},
    {"svar", 0, "s", "Returns the statistical variance from an array of values", ArraySvar},
    {"var", 0, "s", "Returns the statistical sample variance from an array", ArrayVar},
}};

// Codes are compared by whole-string equality, never by prefix, so "c" and "cu", and likewise "m"
// and "mi", are separate keys and their order here has no effect on lookup. The eleven codes
// listed are the ones the rows of kFunctions use: b, c, cu, f, g, m, mi, p, r, s and t. A new
// category code given to a row must also be added here, with the array size raised to match, or
// its name lookup comes back empty.
constexpr std::array<CategoryInfo, 11> kCategories = {{
    {"b", "Bitwise Operators"},
    {"c", "Conversion (Trig)"},
    {"cu", "Conversion (Unit)"},
    {"f", "Financial"},
    {"g", "Geometric"},
    {"mi", "Math (Integer)"},
    {"m", "Math (Real)"},
    {"p", "Probability"},
    {"r", "Relational Operators"},
    {"s", "Statistic"},
    {"t", "Trigonometric"},
}};

}  // namespace

// Exposes the whole function table in its declared order: one-parameter rows first, then two-,
// three-, four- and five-parameter rows, and the variable-count rows last. The span views the
// static array directly, so it can be stored and iterated at any time without copying.
std::span<const FunctionRow> FunctionTable() { return kFunctions; }

// Finds a row by its exact name, which is case-sensitive and must match over its full length. For
// example "cel>fah" finds the Celsius-to-Fahrenheit row, while "Cel>fah" or the prefix "cel" find
// nothing. The scan is linear, so a name that is not in the table costs one comparison per row
// before the search gives up.
const FunctionRow* FindFunction(std::string_view name) {
  // Rows are visited in table order, so if two rows ever shared a name the earlier one, which is
  // the one in the lower parameter-count group, would always win.
  for (const FunctionRow& row : kFunctions) {
    // The pointer refers into the static array. It stays valid for the whole program and must not
    // be freed or written through.
    if (row.name == name) return &row;
  }
  // Null is the only signal for an unknown name, so callers must test the result before
  // dereferencing it, as FunctionDescription does.
  return nullptr;
}

// Exposes the category table in its declared order, for building lists of categories. As with
// FunctionTable, the span views static storage and never dangles.
std::span<const CategoryInfo> FunctionCategories() { return kCategories; }

// Maps a row's category code to its display name. For example "mi" gives "Math (Integer)" and "m"
// gives "Math (Real)". The two differ only in length, so whole-string equality keeps them apart.
std::string_view FunctionCategoryName(std::string_view code) {
  // A linear scan is enough here because the table has eleven entries. The first exact match is
  // returned.
  for (const CategoryInfo& category : kCategories) {
    // The name returned views the static string in kCategories, so it can be kept beyond the call.
    if (category.code == code) return category.name;
  }
  // An unknown code yields a default-constructed view of length zero. None of the listed display
  // names is empty, so an empty result can only mean the code was not found.
  return {};
}

// Returns the help text for a function name. It delegates to FindFunction so that names are
// matched by exactly the same rules as ordinary lookup.
std::string_view FunctionDescription(std::string_view name) {
  // This is a full linear scan, and it is repeated on every call; a caller that also needs other
  // fields of the row should call FindFunction once and read them from the row instead.
  const FunctionRow* row = FindFunction(name);
  // An unknown name gives an empty view instead of a null pointer, so the result can be printed or
  // compared directly. Every row in the table has a description with text in it, so an empty
  // result means the name was not found.
  return row != nullptr ? row->description : std::string_view();
}

// Builds a call template from the row's name and parameter count, with slots numbered from n1 to
// match the wording of the descriptions. For example, ncr with 2 parameters gives "ncr[n1;n2]",
// and efut with 4 gives "efut[n1;n2;n3;n4]". The result is a fresh std::string owned by the
// caller.
std::string FormulaLine(const FunctionRow& row) {
  // The name is copied into the result first, so the brackets and slots are appended straight
  // after it with no space in between.
  std::string line(row.name);
  line += '[';
  // A count of zero marks the array functions such as sum and ave, which accept any number of
  // values. They get an open-ended list instead of numbered slots, so sum renders as
  // "sum[n1;n2;...]".
  if (row.param_count == 0) {
    line += "n1;n2;...";
  } else {
    // Runs from 1 up to and including param_count. Because the zero case is handled above, this
    // branch covers counts from 1 to 5 in the present table. A negative count would skip the loop
    // entirely and render as "name[]".
    for (int i = 1; i <= row.param_count; ++i) {
      // The separator is written before every slot except the first, so the list never ends in a
      // semicolon. For three parameters the order is n1, then ";n2", then ";n3".
      if (i > 1) line += ';';
      // The expression char plus std::string uses the standard operator+ and yields a temporary
      // string such as "n3", which is then appended. Numbers of two or more digits would come out
      // whole, for example "n12".
      line += 'n' + std::to_string(i);
    }
  }
  // The bracket is closed in both branches, so every template has the form name[...], including
  // the variable-count case.
  line += ']';
  // Returned by value. Nothing in the result points back into the table, so the caller may change
  // it freely.
  return line;
}

}  // namespace quorvex
