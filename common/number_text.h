#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "common/extended_format.h"

namespace quorvex {

// Reads a number: optional blanks, optional sign, digits with at most one decimal comma,
// optional exponent, optional blanks. A lone "-", "NAN", "INF" and values beyond the
// extended range are no numbers.
std::optional<long double> ParseNumber(std::string_view text);

// The general form with 15 significant digits and the decimal comma: 0,333333333333333,
// 1,12589990684262E15, 1E-5, "INF", "-INF", "NAN".
std::string FormatGeneral(long double value);

// FormatGeneral into text, replacing or extending it in its own storage (no allocation once
// the string is large enough).
void AssignGeneral(long double value, std::string& text);
void AppendGeneral(long double value, std::string& text);

// ParseNumber(FormatGeneral(value)) without writing the text: the value rounded to the 15
// digits it is written with. Nullopt for "NAN", "INF" and texts beyond the extended range.
std::optional<long double> GeneralReadBack(long double value);

// Below 2^62, adding 1,5 * 2^63 and taking it away again rounds to a whole number (x87's
// frndint takes several times as long).
inline constexpr long double kRoundingShift = 0x1.8p63L;
static_assert(kX87Extended,
              "kRoundingShift rounds to a whole number only with a 64-bit significand: a port "
              "must supply 1,5 * 2^(significand bits - 1) of its long double, and the ranges of "
              "GeneralReadBackInPlace and NearGeneralRoundingBoundary in whole digits of it");

// Whether value is a whole number other than zero below 10^15 in magnitude: its text holds
// every digit, so it reads back unchanged. Inline, since it needs no trip through memory.
inline bool ReadsBackUnchanged(long double value) {
  const long double magnitude = std::fabs(value);
  return value != 0 && magnitude < 1e15L &&
         (magnitude + kRoundingShift) - kRoundingShift == magnitude;
}

// The powers of ten that long double holds exactly (5^27 < 2^64).
inline constexpr long double kExactPowersOfTen[28] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// GeneralReadBackInPlace by the exact path alone; GeneralReadBackInPlace takes it where the
// registers cannot decide.
bool GeneralReadBackInPlaceExactly(long double& value);

// GeneralReadBack of value into value itself; false (value unchanged) where it gives nullopt.
// Inline and on the x87 registers alone for the magnitudes from 1E-13 to 1E41: a value stored
// to memory and read back in parts stalls, and this runs after every operation of a graph run.
// A whole number below 10^15 is its own text; any other value is scaled to 15 whole digits by
// one rounded operation with an exact power of ten and rounded to the nearest whole number,
// which is the text's digits: rounding is monotonic and every halfway point below 10^15 is a
// long double, so the scaled value falls on the halfway point's other side never, and on the
// point itself only when the exact one lies near it (then the exact path decides). The digits
// are divided back, one correctly rounded operation as ParseNumber does it.
inline bool GeneralReadBackInPlace(long double& value) {
  const long double magnitude = std::fabs(value);
  if (magnitude < 1e15L) {
    const long double whole = (magnitude + kRoundingShift) - kRoundingShift;
    if (whole == magnitude) {
      value += 0.0L;  // "0" for a negative zero too
      return true;
    }
  }
  // The binary exponent through a double, whose bits a register holds.
  const double rough = static_cast<double>(magnitude);
  uint64_t bits;
  std::memcpy(&bits, &rough, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);
  // The power of ten that brings magnitude to 15 whole digits, or one more; 78913 / 2^18 is
  // log10(2) rounded down.
  int power = 14 - (((biased - 1023) * 78913) >> 18);
  if (biased != 0 && biased != 0x7FF && power <= 27 && power >= -26) {
    auto scale = [magnitude](int p) {
      return p >= 0 ? magnitude * kExactPowersOfTen[p] : magnitude / kExactPowersOfTen[-p];
    };
    long double scaled = scale(power);
    if (scaled >= 1e15L) scaled = scale(--power);
    const long double whole = (scaled + kRoundingShift) - kRoundingShift;
    if (std::fabs(scaled - whole) < 0.5L && scaled >= 1e14L && scaled < 1e15L) {
      const long double read =
          power >= 0 ? whole / kExactPowersOfTen[power] : whole * kExactPowersOfTen[-power];
      value = std::signbit(value) ? -read : read;
      return true;
    }
  }
  return GeneralReadBackInPlaceExactly(value);
}

// NearGeneralRoundingBoundary for every magnitude, the exact way.
bool NearGeneralRoundingBoundaryExactly(long double value, uint32_t ulps);

// Whether the 15-digit text of value could change if value moved by `ulps` units in its last
// place: it lies that close to a point halfway between two 15-digit decimals. False for 0,
// infinities and NaN; errs towards true. Inline, since it runs after every result of a maths
// routine: for magnitudes from 1E-13 to 1E14 value * 10^p is one product with an exact power
// of ten, off by at most half a unit, which the window takes in.
inline bool NearGeneralRoundingBoundary(long double value, uint32_t ulps) {
  // The binary exponent through a double, whose bits a register holds: an x87 value stored to
  // memory and read back in parts would stall.
  const double rough = static_cast<double>(value);
  uint64_t bits;
  std::memcpy(&bits, &rough, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  // floor(log10(value)) or one off; 78913 / 2^18 is log10(2) rounded down.
  const int p = 14 - (((biased - 1023) * 78913) >> 18);
  if (biased != 0 && biased != 0x7FF && p >= 1 && p <= 26) {
    const long double magnitude = std::fabs(value);
    int power = p;
    long double scaled = magnitude * kExactPowersOfTen[power];
    if (scaled >= 1e15L) {
      scaled = magnitude * kExactPowersOfTen[--power];
    } else if (scaled < 1e14L) {
      scaled = magnitude * kExactPowersOfTen[++power];
    }
    // The nearest whole number, by the rounding of a sum at 2^63.
    const long double whole = (scaled + kRoundingShift) - kRoundingShift;
    const long double from_tie = std::fabs(std::fabs(scaled - whole) - 0.5L);
    // One unit in the last place of value, 2^(exponent - 63), scaled alike (twice that where
    // the double rounded up to the next power of two); one more unit covers the product.
    const uint64_t unit_bits = static_cast<uint64_t>(biased - 63) << 52;
    double unit;
    std::memcpy(&unit, &unit_bits, sizeof unit);
    return from_tie <= unit * kExactPowersOfTen[power] * (static_cast<long double>(ulps) + 1);
  }
  return NearGeneralRoundingBoundaryExactly(value, ulps);
}

// Truncates toward zero to 64 bits and keeps the low 32 bits as a signed integer; values
// outside the 64-bit range give 0.
int32_t TruncToInt32(long double value);

}  // namespace quorvex
