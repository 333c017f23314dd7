#include "common/decimal_round.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "common/extended_format.h"

namespace quorvex {
namespace {

using uint128 = unsigned __int128;

constexpr uint64_t kPow10[20] = {1ull,
                                 10ull,
                                 100ull,
                                 1000ull,
                                 10000ull,
                                 100000ull,
                                 1000000ull,
                                 10000000ull,
                                 100000000ull,
                                 1000000000ull,
                                 10000000000ull,
                                 100000000000ull,
                                 1000000000000ull,
                                 10000000000000ull,
                                 100000000000000ull,
                                 1000000000000000ull,
                                 10000000000000000ull,
                                 100000000000000000ull,
                                 1000000000000000000ull,
                                 10000000000000000000ull};

int BitLength(uint128 x) {
  const uint64_t high = static_cast<uint64_t>(x >> 64);
  if (high != 0) return 128 - __builtin_clzll(high);
  const uint64_t low = static_cast<uint64_t>(x);
  return low == 0 ? 0 : 64 - __builtin_clzll(low);
}

constexpr uint64_t Pow5(int n) { return n == 0 ? 1 : 5 * Pow5(n - 1); }

constexpr uint64_t kPow5[28] = {Pow5(0),  Pow5(1),  Pow5(2),  Pow5(3),  Pow5(4),  Pow5(5),
                                Pow5(6),  Pow5(7),  Pow5(8),  Pow5(9),  Pow5(10), Pow5(11),
                                Pow5(12), Pow5(13), Pow5(14), Pow5(15), Pow5(16), Pow5(17),
                                Pow5(18), Pow5(19), Pow5(20), Pow5(21), Pow5(22), Pow5(23),
                                Pow5(24), Pow5(25), Pow5(26), Pow5(27)};

// x * 5^n into `x`; false when the product does not fit.
bool MulPow5(uint128& x, int n) {
  while (n > 0) {
    const int step = n < 27 ? n : 27;  // 5^27 < 2^63
    if (__builtin_mul_overflow(x, uint128{kPow5[step]}, &x)) return false;
    n -= step;
  }
  return true;
}

// x << n into `x`, keeping one spare bit so that 2*remainder never overflows.
bool Shift(uint128& x, int n) {
  if (x == 0) return true;
  if (BitLength(x) + n > 127) return false;
  x <<= n;
  return true;
}

// Computes round(m * 2^e * 10^p) half up, exactly, in 128-bit integers. With v = m * 2^e,
// v * 10^p = m * 5^p * 2^(e+p), so the powers of two collapse into shifts and only powers of
// five multiply. False when the numbers do not fit; `quotient` is truncated, `round_up` tells
// whether the remainder is at least one half.
bool ScaleExact(uint64_t m, int e, int p, uint128& quotient, bool& round_up) {
  uint128 a = m;
  uint128 b = 1;
  const int s = e + p;
  if (p >= 0) {
    if (!MulPow5(a, p)) return false;
  } else {
    if (!MulPow5(b, -p)) return false;
  }
  if (s >= 0) {
    if (!Shift(a, s)) return false;
  } else {
    if (!Shift(b, -s)) return false;
  }
  if (p >= 0) {
    // b is a power of two: shift and mask.
    const int k = s >= 0 ? 0 : -s;
    quotient = a >> k;
    const uint128 remainder = a & (b - 1);
    round_up = k > 0 && remainder >= (b >> 1);
  } else {
    quotient = a / b;
    const uint128 remainder = a % b;
    round_up = remainder >= b - remainder;
  }
  return true;
}

// The slow path for magnitudes the 128-bit scaling cannot hold. The C library prints the
// exact binary value correctly rounded half to even; half even and half away differ only on
// exact ties, and every exact tie is small enough for ScaleExact, so this is exact too.
RoundedDecimal RoundByPrintf(long double value, int count) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*Le", count - 1, value);
  uint64_t digits = 0;
  const char* p = buffer;
  // The decimal point depends on the C locale; skip whatever is not a digit.
  for (; *p != '\0' && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits = digits * 10 + static_cast<uint64_t>(*p - '0');
  }
  int exponent = 0;
  if (*p == 'e') {
    ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    for (; *p >= '0' && *p <= '9'; ++p) exponent = exponent * 10 + (*p - '0');
    if (negative) exponent = -exponent;
  }
  return {digits, exponent + 1};
}

// The common magnitudes (about 10^-13 to 10^count for 15 digits): 10^p with 0 <= p <= 27 is
// 5^p * 2^p, and 5^p < 2^63, so m * 5^p is one exact 64 x 64-bit product and the rest shifts.
// With the estimate one too low the product has one digit too many; dropping it rounds on that
// digit alone, since the exact remainder below it is less than one. Nullopt: the exact path.
// Values below 2^64 with more integer digits than count (p < 0) divide their integer part by
// 10^-p in 64 bits instead; the remainder and the fraction bits below the binary point judge
// the rounding exactly.
std::optional<RoundedDecimal> RoundByOneProduct(uint64_t m, int e, int count,
                                                int decimal_exponent) {
  const int p = count - 1 - decimal_exponent;
  uint128 quotient;
  bool round_up = false;
  if (p < 0) {
    if (p < -19 || e > 0 || e < -63) return std::nullopt;
    const int s = -e;  // value = whole + fraction / 2^s
    const uint64_t whole = m >> s;
    const uint64_t fraction = m & ((uint64_t{1} << s) - 1);
    const uint64_t divisor = kPow10[-p];
    quotient = whole / divisor;
    const uint64_t remainder = whole % divisor;
    // (remainder + fraction / 2^s) / divisor >= 1/2, scaled by 2^(s+1).
    round_up =
        (uint128{remainder} << (s + 1)) + (uint128{fraction} << 1) >= (uint128{divisor} << s);
  } else {
    if (p > 27) return std::nullopt;
    const uint128 a = uint128{m} * kPow5[p];
    const int s = e + p;  // value * 10^p = a * 2^s
    if (s >= 0) {
      if (BitLength(a) + s > 127) return std::nullopt;
      quotient = a << s;
    } else {
      const int k = -s;
      if (k >= 128) return std::nullopt;
      quotient = a >> k;
      const uint128 half = uint128{1} << (k - 1);
      round_up = (a & ((half << 1) - 1)) >= half;
    }
  }
  if (quotient >> 64 != 0) return std::nullopt;
  uint64_t q = static_cast<uint64_t>(quotient);
  const uint64_t low = kPow10[count - 1];
  const uint64_t high = kPow10[count];
  if (q >= high) {
    if (q / 10 >= high) return std::nullopt;
    round_up = q % 10 >= 5;
    q /= 10;
    ++decimal_exponent;
  }
  if (q < low) return std::nullopt;
  uint64_t digits = q + (round_up ? 1 : 0);
  if (digits == high) {
    digits = low;
    ++decimal_exponent;
  }
  return RoundedDecimal{digits, decimal_exponent + 1};
}

// value = m * 2^e exactly.
void DecomposeValue(long double value, uint64_t& m, int& e) {
  static_assert(kX87Extended,
                "DecomposeValue reads the x87 layout (64-bit significand, then sign and 15-bit "
                "exponent): a port must supply the split of its long double into a whole "
                "significand and a binary exponent, and significands wider than 64 bits");
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof bytes);
  std::memcpy(&m, bytes, sizeof m);
  const int biased = (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
  e = (biased == 0 ? 1 : biased) - 16383 - 63;
}

// Powers of ten as the nearest long double (the compiler rounds each literal correctly):
// 10^i for i below 64, and 10^(64j) for j from -77 to 77, the whole normal range.
constexpr long double kPow10Low[64] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L,
    1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L,
    1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L, 1e32L, 1e33L, 1e34L, 1e35L, 1e36L, 1e37L, 1e38L,
    1e39L, 1e40L, 1e41L, 1e42L, 1e43L, 1e44L, 1e45L, 1e46L, 1e47L, 1e48L, 1e49L, 1e50L, 1e51L,
    1e52L, 1e53L, 1e54L, 1e55L, 1e56L, 1e57L, 1e58L, 1e59L, 1e60L, 1e61L, 1e62L, 1e63L};
static_assert(kX87Extended,
              "kPow10High spans the x87 exponent range (10^-4928 to 10^4928) and kPow10Low is "
              "exact up to 5^27 < 2^64: a port must supply both tables for its own long double");
constexpr long double kPow10High[155] = {
    1e-4928L, 1e-4864L, 1e-4800L, 1e-4736L, 1e-4672L, 1e-4608L, 1e-4544L, 1e-4480L, 1e-4416L,
    1e-4352L, 1e-4288L, 1e-4224L, 1e-4160L, 1e-4096L, 1e-4032L, 1e-3968L, 1e-3904L, 1e-3840L,
    1e-3776L, 1e-3712L, 1e-3648L, 1e-3584L, 1e-3520L, 1e-3456L, 1e-3392L, 1e-3328L, 1e-3264L,
    1e-3200L, 1e-3136L, 1e-3072L, 1e-3008L, 1e-2944L, 1e-2880L, 1e-2816L, 1e-2752L, 1e-2688L,
    1e-2624L, 1e-2560L, 1e-2496L, 1e-2432L, 1e-2368L, 1e-2304L, 1e-2240L, 1e-2176L, 1e-2112L,
    1e-2048L, 1e-1984L, 1e-1920L, 1e-1856L, 1e-1792L, 1e-1728L, 1e-1664L, 1e-1600L, 1e-1536L,
    1e-1472L, 1e-1408L, 1e-1344L, 1e-1280L, 1e-1216L, 1e-1152L, 1e-1088L, 1e-1024L, 1e-960L,
    1e-896L,  1e-832L,  1e-768L,  1e-704L,  1e-640L,  1e-576L,  1e-512L,  1e-448L,  1e-384L,
    1e-320L,  1e-256L,  1e-192L,  1e-128L,  1e-64L,   1e0L,     1e64L,    1e128L,   1e192L,
    1e256L,   1e320L,   1e384L,   1e448L,   1e512L,   1e576L,   1e640L,   1e704L,   1e768L,
    1e832L,   1e896L,   1e960L,   1e1024L,  1e1088L,  1e1152L,  1e1216L,  1e1280L,  1e1344L,
    1e1408L,  1e1472L,  1e1536L,  1e1600L,  1e1664L,  1e1728L,  1e1792L,  1e1856L,  1e1920L,
    1e1984L,  1e2048L,  1e2112L,  1e2176L,  1e2240L,  1e2304L,  1e2368L,  1e2432L,  1e2496L,
    1e2560L,  1e2624L,  1e2688L,  1e2752L,  1e2816L,  1e2880L,  1e2944L,  1e3008L,  1e3072L,
    1e3136L,  1e3200L,  1e3264L,  1e3328L,  1e3392L,  1e3456L,  1e3520L,  1e3584L,  1e3648L,
    1e3712L,  1e3776L,  1e3840L,  1e3904L,  1e3968L,  1e4032L,  1e4096L,  1e4160L,  1e4224L,
    1e4288L,  1e4352L,  1e4416L,  1e4480L,  1e4544L,  1e4608L,  1e4672L,  1e4736L,  1e4800L,
    1e4864L,  1e4928L};

// The exact test where value * 10^p is one 128-bit product (value about 1E-13 to 1E15 for 15
// digits): value * 10^p = a / 2^k with a = m * 5^p, and one ulp of value is 5^p units of a.
// With the decimal exponent estimated one too low the product has one digit too many; the
// tie is then at 5 of that digit. False where it cannot tell.
bool NearByOneProduct(uint64_t m, int e, int count, uint32_t ulps, bool& near) {
  const int binary_exponent = 64 - __builtin_clzll(m) + e;
  const int p = count - 1 - (((binary_exponent - 1) * 78913) >> 18);
  const int k = -(e + p);
  if (p < 0 || p > 27 || k <= 0 || k > 120) return false;
  const uint128 a = uint128{m} * kPow5[p];
  const uint128 quotient = a >> k;
  const uint128 below = a & ((uint128{1} << k) - 1);
  uint128 position = below;
  uint128 half = uint128{1} << (k - 1);
  if (quotient >= kPow10[count]) {
    if (quotient >= uint128{kPow10[count]} * 10) return false;
    position += uint128{static_cast<uint64_t>(quotient) % 10} << k;
    half = uint128{5} << k;
  } else if (quotient < kPow10[count - 1]) {
    return false;
  }
  const uint128 distance = position >= half ? position - half : half - position;
  near = distance <= uint128{ulps} * kPow5[p];
  return true;
}

// Every other magnitude, scaled in long double: 10^p from two table entries and two products
// leave at most 2 ulps of error, which the window takes in.
bool NearByScaling(long double value, int decimal_exponent, int count, uint32_t ulps) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int p = count - 1 - decimal_exponent;
    const int high = p >= 0 ? p / 64 : -((-p + 63) / 64);
    const int low = p - 64 * high;
    if (high < -77 || high > 77) return true;
    const long double scaled = value * kPow10High[high + 77] * kPow10Low[low];
    if (scaled >= kPow10Low[count]) {
      ++decimal_exponent;
      continue;
    }
    if (scaled < kPow10Low[count - 1]) {
      --decimal_exponent;
      continue;
    }
    const long double fraction = scaled - std::floor(scaled);
    const long double unit = scaled * 0x1p-63L;  // at least one ulp of scaled
    return std::fabs(fraction - 0.5L) <= (static_cast<long double>(ulps) + 3) * unit;
  }
  return true;
}

}  // namespace

bool NearRoundingBoundary(long double value, int count, uint32_t ulps) {
  uint64_t m;
  int e;
  DecomposeValue(value, m, e);
  // Subnormal and odd encodings are rare enough to be taken as near.
  if (m == 0 || (m >> 63) == 0) return true;
  bool near = false;
  if (NearByOneProduct(m, e, count, ulps, near)) return near;
  return NearByScaling(value, ((63 + e) * 78913) >> 18, count, ulps);
}

bool RoundSignificantFast(uint64_t m, int e, int count, RoundedDecimal& rounded) {
  const int binary_exponent = 64 - __builtin_clzll(m) + e;  // value < 2^binary_exponent
  // The estimate of RoundSignificantExact in integers (78913 / 2^18 is log10(2) to 6 digits);
  // the fast path checks the digit count it gets, so an estimate that is off only sends it to
  // the exact path.
  const std::optional<RoundedDecimal> fast =
      RoundByOneProduct(m, e, count, ((binary_exponent - 1) * 78913) >> 18);
  if (!fast) return false;
  // Field by field: a whole-struct copy reads both 8-byte halves as one 16-byte load, which
  // cannot be forwarded from the two stores just made.
  rounded.digits = fast->digits;
  rounded.exponent = fast->exponent;
  return true;
}

RoundedDecimal RoundSignificant(long double value, int count) {
  uint64_t m;
  int e;
  DecomposeValue(value, m, e);
  if (m == 0) return RoundByPrintf(value, count);  // not a valid extended encoding
  RoundedDecimal rounded;
  if (RoundSignificantFast(m, e, count, rounded)) return rounded;
  return RoundSignificantExact(value, count);
}

RoundedDecimal RoundSignificantExact(long double value, int count) {
  uint64_t m;
  int e;
  DecomposeValue(value, m, e);
  if (m == 0) return RoundByPrintf(value, count);
  const int binary_exponent = 64 - __builtin_clzll(m) + e;

  // floor(log10(value)) is this estimate or one more.
  int decimal_exponent =
      static_cast<int>(std::floor((binary_exponent - 1) * 0.30102999566398119521));
  const uint64_t low = kPow10[count - 1];
  const uint64_t high = kPow10[count];

  const int zeros = __builtin_ctzll(m);
  m >>= zeros;
  e += zeros;
  for (int attempt = 0; attempt < 3; ++attempt) {
    uint128 quotient = 0;
    bool round_up = false;
    if (!ScaleExact(m, e, count - 1 - decimal_exponent, quotient, round_up)) break;
    if (quotient >= high) {
      ++decimal_exponent;
      continue;
    }
    if (quotient < low) {
      --decimal_exponent;
      continue;
    }
    uint64_t digits = static_cast<uint64_t>(quotient) + (round_up ? 1 : 0);
    if (digits == high) {
      digits = low;
      ++decimal_exponent;
    }
    return {digits, decimal_exponent + 1};
  }
  return RoundByPrintf(value, count);
}

}  // namespace quorvex
