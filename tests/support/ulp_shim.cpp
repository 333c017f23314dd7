// A preload library that plays another x86-64 processor: glibc computes these long double
// functions with x87 instructions whose last bit differs between processors, so every inexact
// result is moved one unit in the last place. QUORVEX_ULP_SHIFT=away (the default) moves it
// away from zero, QUORVEX_ULP_SHIFT=toward towards zero. Another processor errs in different
// directions for different routines: QUORVEX_ULP_SHIFT=mixed moves each call one unit in a
// direction of its own, picked from its function and arguments (ulp_shim_direction.h, seeded by
// QUORVEX_ULP_SEED, default 0), and mixed2 two units. Exact results (expl(0), powl(2, 10),
// logl(1)) stay, as they do on every processor.
//
//   LD_PRELOAD=build/tests/support/libquorvex_ulp_shim.so QUORVEX_ULP_SHIFT=toward <program>
#include <dlfcn.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/support/ulp_shim_direction.h"

namespace {

enum class Shift { kAway, kToward, kMixed, kMixedTwice };

Shift ReadShift() {
  const char* text = std::getenv("QUORVEX_ULP_SHIFT");
  if (text == nullptr || *text == '\0' || std::strcmp(text, "away") == 0) return Shift::kAway;
  if (std::strcmp(text, "toward") == 0) return Shift::kToward;
  if (std::strcmp(text, "mixed") == 0) return Shift::kMixed;
  if (std::strcmp(text, "mixed2") == 0) return Shift::kMixedTwice;
  // A misspelt direction would quietly test the wrong thing.
  std::fprintf(stderr, "QUORVEX_ULP_SHIFT must be away, toward, mixed or mixed2, not '%s'\n", text);
  std::abort();
}

uint64_t ReadSeed() {
  const char* text = std::getenv("QUORVEX_ULP_SEED");
  return text == nullptr ? 0 : std::strtoull(text, nullptr, 10);
}

const Shift kShift = ReadShift();
const uint64_t kSeed = ReadSeed();

// Units to move a call's result: positive away from zero, negative toward it.
template <typename... Args>
int Units(const char* name, Args... args) {
  switch (kShift) {
    case Shift::kAway:
      return 1;
    case Shift::kToward:
      return -1;
    case Shift::kMixed:
      return quorvex_ulp::Direction(kSeed, name, args...);
    case Shift::kMixedTwice:
      return 2 * quorvex_ulp::Direction(kSeed, name, args...);
  }
  return 1;
}

void* Next(const char* name) {
  void* real = dlsym(RTLD_NEXT, name);
  if (real == nullptr) {
    std::fprintf(stderr, "ulp shim: no %s after the preload\n", name);
    std::abort();
  }
  return real;
}

// A result whose significand fits in 32 bits is taken as exact: glibc's powl raises the
// inexact flag for powl(2, 10) too, and a rounded result ends in 32 zero bits once in 2^32.
bool ShortSignificand(long double result) {
  int exponent = 0;
  const long double scaled = std::ldexp(std::frexp(result, &exponent), 32);
  return scaled == std::trunc(scaled);
}

// Moves an inexact finite result by `units` units; the floating-point flags stay as the real
// function left them, and a move never creates an infinity or a zero.
long double Move(long double result, bool inexact, int units) {
  if (!inexact || !std::isfinite(result) || result == 0.0L) return result;
  std::fexcept_t flags;
  std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
  if (ShortSignificand(result)) {
    std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
    return result;
  }
  const long double target =
      units > 0 ? std::copysign(HUGE_VALL, result) : std::copysign(0.0L, result);
  long double moved = result;
  for (int i = 0; i < std::abs(units); ++i) {
    const long double next = std::nextafter(moved, target);
    if (!std::isfinite(next) || next == 0.0L) break;
    moved = next;
  }
  std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
  return moved;
}

// Calls the real function with the inexact flag cleared so that its own rounding shows, then
// puts back the flag the caller had.
template <typename Fn, typename... Args>
long double Call(const char* name, Fn* real, Args... args) {
  const bool caller_inexact = std::fetestexcept(FE_INEXACT) != 0;
  std::feclearexcept(FE_INEXACT);
  const long double result = real(args...);
  const bool inexact = std::fetestexcept(FE_INEXACT) != 0;
  if (caller_inexact) std::feraiseexcept(FE_INEXACT);
  return Move(result, inexact, Units(name, args...));
}

using Unary = long double(long double);
using Binary = long double(long double, long double);

}  // namespace

#define QUORVEX_SHIM_UNARY(name)                                      \
  extern "C" long double name(long double x) noexcept {               \
    static Unary* const real = reinterpret_cast<Unary*>(Next(#name)); \
    return Call(#name, real, x);                                      \
  }
#define QUORVEX_SHIM_BINARY(name)                                       \
  extern "C" long double name(long double x, long double y) noexcept {  \
    static Binary* const real = reinterpret_cast<Binary*>(Next(#name)); \
    return Call(#name, real, x, y);                                     \
  }

// The x87 functions and those glibc builds on them.
QUORVEX_SHIM_UNARY(atanl)
QUORVEX_SHIM_BINARY(atan2l)
QUORVEX_SHIM_UNARY(acosl)
QUORVEX_SHIM_UNARY(asinl)
QUORVEX_SHIM_UNARY(logl)
QUORVEX_SHIM_UNARY(log10l)
QUORVEX_SHIM_UNARY(log2l)
QUORVEX_SHIM_UNARY(log1pl)
QUORVEX_SHIM_UNARY(expl)
QUORVEX_SHIM_UNARY(exp2l)
QUORVEX_SHIM_UNARY(exp10l)
QUORVEX_SHIM_UNARY(expm1l)
QUORVEX_SHIM_BINARY(powl)
QUORVEX_SHIM_UNARY(sinhl)
QUORVEX_SHIM_UNARY(coshl)
QUORVEX_SHIM_UNARY(tanhl)
QUORVEX_SHIM_UNARY(asinhl)
QUORVEX_SHIM_UNARY(acoshl)
QUORVEX_SHIM_UNARY(atanhl)
