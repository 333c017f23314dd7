// A square is computed as one product instead of through powl; that holds only while powl
// itself squares with one rounded product, so the two are compared bit for bit against the C
// library's own powl (looked up in libm, so a preloaded replacement does not stand in for it).
#include "engine/power.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace quorvex {
namespace {

using Binary = long double(long double, long double);

Binary* LibmPowl() {
  void* libm = dlopen("libm.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (libm == nullptr) libm = dlopen("libm.so.6", RTLD_NOW);
  return libm == nullptr ? nullptr : reinterpret_cast<Binary*>(dlsym(libm, "powl"));
}

std::string Hex(long double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%La", value);
  return buffer;
}

// The same encoding, the sign of zero included.
bool SameBits(long double a, long double b) {
  constexpr size_t kBytes = std::numeric_limits<long double>::digits == 64 ? 10 : sizeof a;
  return std::memcmp(&a, &b, kBytes) == 0;
}

class SquareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    powl_ = LibmPowl();
    ASSERT_NE(powl_, nullptr);
  }
  void ExpectSameAsPowl(long double base) {
    const long double expected = powl_(base, 2);
    const long double got = RaisePower(base, 2);
    EXPECT_TRUE(SameBits(got, expected))
        << "base " << Hex(base) << ": " << Hex(got) << " instead of " << Hex(expected);
  }
  Binary* powl_ = nullptr;
};

// The edges of the range: signs, zeros, results that overflow, underflow, or land among the
// subnormal values, and bases whose square needs every bit of the product rounded.
TEST_F(SquareTest, EdgesOfTheRange) {
  const long double kEdges[] = {0.0L,
                                -0.0L,
                                1.0L,
                                -1.0L,
                                3.0L,
                                -3.0L,
                                0.1L,
                                -0.1L,
                                1.1L,
                                1.5L,
                                std::nextafter(1.0L, 2.0L),
                                std::nextafter(1.0L, 0.0L),
                                99999999.999999L,
                                3.16227766016837933e7L,  // square near 10^15
                                std::sqrt(LDBL_MAX),
                                std::nextafter(std::sqrt(LDBL_MAX), HUGE_VALL),  // last finite, INF
                                1e3000L,
                                -1e3000L,
                                1e-3000L,  // INF, and 0
                                std::sqrt(LDBL_MIN),
                                std::sqrt(LDBL_MIN) / 3,  // normal, subnormal result
                                LDBL_MIN,
                                LDBL_TRUE_MIN,
                                LDBL_MAX,
                                -LDBL_MAX};
  for (const long double base : kEdges) ExpectSameAsPowl(base);
}

// Bases spread over the whole exponent range with random significands (a fixed sequence).
TEST_F(SquareTest, RandomBasesOverTheWholeRange) {
  uint64_t state = 0x9E3779B97F4A7C15ull;
  auto next = [&state] {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  };
  for (int i = 0; i < 200000; ++i) {
    const uint64_t bits = next();
    // Mostly magnitudes a graph meets, now and then anywhere in the range.
    const int exponent =
        i % 8 == 0 ? static_cast<int>(bits % 32000) - 16000 : static_cast<int>(bits % 200) - 100;
    const long double significand = 1 + static_cast<long double>(next() >> 1) * 0x1p-63L;
    const long double base = std::ldexp((bits & 1) != 0 ? -significand : significand, exponent);
    ExpectSameAsPowl(base);
    if (HasFailure()) return;
  }
}

// Other exponents go to powl unchanged.
TEST_F(SquareTest, OtherExponentsArePowl) {
  for (const long double exponent : {0.0L, 1.0L, 3.0L, -2.0L, 0.5L, 2.5L}) {
    EXPECT_TRUE(SameBits(RaisePower(1.1L, exponent), std::pow(1.1L, exponent))) << Hex(exponent);
  }
}

}  // namespace
}  // namespace quorvex
