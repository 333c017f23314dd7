#include "library/portable_math.h"

#include <mpfr.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace quorvex {
namespace {

constexpr mpfr_prec_t kExtendedBits = LDBL_MANT_DIG;
// MPFR writes a value as 0.1... * 2^exp: the smallest normal long double has exp LDBL_MIN_EXP,
// and a subnormal of exp E keeps E - (LDBL_MIN_EXP - LDBL_MANT_DIG) bits.
constexpr mpfr_exp_t kMinNormalExp = LDBL_MIN_EXP;

// One MPFR number of the long double's precision, freed on every path.
class Number {
 public:
  explicit Number(mpfr_prec_t bits = kExtendedBits) { mpfr_init2(value_, bits); }
  explicit Number(long double x) : Number() { mpfr_set_ld(value_, x, MPFR_RNDN); }  // exact
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;
  ~Number() { mpfr_clear(value_); }
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

// Computes into a target of the long double's precision, correctly rounded; a result in the
// subnormal range is computed again with only the bits a subnormal keeps, so that it is rounded
// once, not twice.
template <typename Compute>
long double Rounded(const Compute& compute) {
  Number result;
  compute(result.get());
  if (mpfr_regular_p(result.get()) && mpfr_get_exp(result.get()) < kMinNormalExp) {
    const mpfr_prec_t bits = mpfr_get_exp(result.get()) - (kMinNormalExp - kExtendedBits);
    if (bits >= MPFR_PREC_MIN) {
      Number narrow(bits);
      compute(narrow.get());
      return mpfr_get_ld(narrow.get(), MPFR_RNDN);
    }
  }
  return mpfr_get_ld(result.get(), MPFR_RNDN);
}

using UnaryMpfr = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using BinaryMpfr = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

long double Unary(UnaryMpfr function, long double x) {
  Number in(x);
  return Rounded([&](mpfr_ptr out) { function(out, in.get(), MPFR_RNDN); });
}

long double Binary(BinaryMpfr function, long double x, long double y) {
  Number a(x);
  Number b(y);
  return Rounded([&](mpfr_ptr out) { function(out, a.get(), b.get(), MPFR_RNDN); });
}

// A result whose significand fits in 32 bits is one every processor computes exactly.
bool ShortSignificand(long double value) {
  int exponent = 0;
  const long double scaled = std::ldexp(std::frexp(value, &exponent), 32);
  return scaled == std::trunc(scaled);
}

}  // namespace

void ReleaseExactMathCaches() { mpfr_free_cache(); }

long double ExactMath::Log(long double x) { return Unary(mpfr_log, x); }
long double ExactMath::Log1p(long double x) { return Unary(mpfr_log1p, x); }
long double ExactMath::Log2(long double x) { return Unary(mpfr_log2, x); }
long double ExactMath::Exp(long double x) { return Unary(mpfr_exp, x); }
long double ExactMath::Expm1(long double x) { return Unary(mpfr_expm1, x); }
long double ExactMath::Pow(long double x, long double y) { return Binary(mpfr_pow, x, y); }
long double ExactMath::Atan(long double x) { return Unary(mpfr_atan, x); }
long double ExactMath::Atan2(long double y, long double x) { return Binary(mpfr_atan2, y, x); }
long double ExactMath::Asin(long double x) { return Unary(mpfr_asin, x); }
long double ExactMath::Acos(long double x) { return Unary(mpfr_acos, x); }
long double ExactMath::Sinh(long double x) { return Unary(mpfr_sinh, x); }
long double ExactMath::Cosh(long double x) { return Unary(mpfr_cosh, x); }
long double ExactMath::Tanh(long double x) { return Unary(mpfr_tanh, x); }

long double NudgeLastBit(long double value, int direction) {
  if (!std::isfinite(value) || value == 0 || ShortSignificand(value)) return value;
  const long double target =
      direction > 0 ? std::copysign(HUGE_VALL, value) : std::copysign(0.0L, value);
  const long double moved = std::nextafter(value, target);
  return std::isfinite(moved) && moved != 0 ? moved : value;
}

uint32_t AmplifiedWindow(long double value, long double spread) {
  constexpr long double kWidest = 1u << 30;
  const long double unit = std::fabs(std::nextafter(value, HUGE_VALL) - value);
  const long double units = spread / unit;
  // A move that turns the value into an infinity or NaN leaves no measure: the widest window.
  if (!(units <= kWidest / 4)) return static_cast<uint32_t>(kWidest);
  return kSingleCallWindow + 2 * static_cast<uint32_t>(std::ceil(units));
}

}  // namespace quorvex
