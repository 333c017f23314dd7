/*
 * Writes a solved number as answer text together with its bit count. Decimal answers take the
 * scientific or the masked form. The other number systems go through ConvertToBase: it splits the
 * magnitude into a whole part and a fraction, writes the whole part's bits (in two's complement
 * when negative) and at most 24 fraction bits, and groups them into digits of 4, 3, 2 or 1 bits.
 * In the result, a sign digit, the whole digits and the fraction digits are separated by two
 * blanks.
 */
#include "engine/answer_format.h"

#include <cmath>
#include <cstdint>

#include "common/messages.h"
#include "common/number_text.h"

namespace quorvex {
namespace {

constexpr long double kMaxConvertible = 281474976710655.0L;  // 2^48 - 1
// Fraction bits stop after 24 and are cut off, not rounded.
constexpr int kFractionDigits = 24;

// Bits per digit of each number system position; 0 for decimal.
constexpr int kGroupBits[] = {4, 0, 3, 2, 1};

// Maps 0 to 15 onto 0-9 and then A-F, so a group value of 11 gives B.
char GroupDigit(int value) {
  return static_cast<char>(value < 10 ? '0' + value : 'A' + value - 10);
}

// Fraction bits, most significant first, one digit per group counted from the radix point.
std::string FractionDigits(long double fraction, int group_bits) {
  std::string bits;
  while (fraction != 0 && static_cast<int>(bits.size()) < kFractionDigits) {
    fraction *= 2;
    if (fraction < 1) {
      bits += '0';
    } else {
      bits += '1';
      fraction -= 1;
    }
  }
  std::string digits;
  // Groups are counted from the radix point, so a short last group is padded with zeros on its
  // right: 0,5 in hex is the single bit 1, read as 1000, which gives the digit 8.
  for (size_t start = 0; start < bits.size(); start += group_bits) {
    int value = 0;
    for (int i = 0; i < group_bits; ++i) {
      const size_t at = start + i;
      value = value * 2 + (at < bits.size() && bits[at] == '1' ? 1 : 0);
    }
    digits += GroupDigit(value);
  }
  return digits;
}

// Integer bits (two's complement when negative), one digit per group from the least
// significant bit.
std::string IntegerDigits(uint64_t n, bool negative, int group_bits) {
  if (n == 0) return "0";
  std::string bits;  // least significant first
  for (; n != 0; n /= 2) bits += static_cast<char>('0' + n % 2);
  // Inverts the bits and adds one from the least significant end. A 1 is appended when the top bit
  // came out 0, so the leading digit carries the sign: 5 is 101, inverted 010, plus one 011,
  // extended 1011.
  if (negative) {
    for (char& bit : bits) bit = bit == '0' ? '1' : '0';
    for (char& bit : bits) {
      if (bit == '1') {
        bit = '0';
      } else {
        bit = '1';
        break;
      }
    }
    if (bits.back() == '0') bits += '1';
  }
  std::string digits;
  for (size_t start = 0; start < bits.size(); start += group_bits) {
    int value = 0;
    for (int i = group_bits - 1; i >= 0; --i) {
      const size_t at = start + i;
      value = value * 2 + (at < bits.size() && bits[at] == '1' ? 1 : 0);
    }
    // Groups are taken from the least significant end and put in front, so the leftmost group is
    // the one padded.
    digits.insert(digits.begin(), GroupDigit(value));
  }
  return digits;
}

}  // namespace

std::string BitCountText(long double value) {
  if (value == 0) return "0 bit";
  // For 5: ceil gives 5, log2 of that is about 2,32, which rounds up to 3 bit; any magnitude up to
  // 1 gives 0 bit.
  return FormatGeneral(std::ceil(std::log2(std::ceil(std::fabs(value))))) + " bit";
}

std::string FormatScientific(long double value) {
  if (value == 0) return "0*10^0";
  if (!std::isfinite(value)) return FormatGeneral(value);
  std::string sign;
  if (value < 0) {
    sign = "-";
    value = -value;
  }
  int exponent = 0;
  // Scales by one power of ten at a time: 1234 becomes 1,234 with exponent 3, and 0,05 becomes 5
  // with exponent -2.
  if (value >= 1) {
    while (value > 10) {
      value *= 0.1L;
      ++exponent;
    }
  } else {
    while (value < 1) {
      value *= 10;
      --exponent;
    }
  }
  return sign + FormatGeneral(value) + "*10^" + std::to_string(exponent);
}

std::string ConvertToBase(long double value, int group_bits) {
  const bool negative = value < 0;
  const long double magnitude = std::fabs(value);
  const long double whole = std::floor(magnitude);
  const std::string fraction = FractionDigits(magnitude - whole, group_bits);
  // The first digit holds the sign alone: -5 in binary is "1  1011", and 2,5 in binary is "0  10
  // 1".
  std::string text = negative ? "1  " : "0  ";
  text += IntegerDigits(static_cast<uint64_t>(whole), negative, group_bits);
  if (!fraction.empty()) text += "  " + fraction;
  return text;
}

FormattedAnswer FormatAnswer(long double ans, const GeneralSettings& general,
                             const MaskSettings& mask) {
  FormattedAnswer result;
  result.bits = BitCountText(ans);
  const int system = general.numbersys;
  // Decimal, and any system index outside the table, is written in decimal, so ConvertToBase never
  // receives 0 group bits.
  if (system == kDecimal || system < 0 || system > kBinary) {
    result.answer = general.scicheck ? FormatScientific(ans) : MaskedText(mask, ans);
  } else if (ans == 0) {
    result.answer = "0  0";
  } else if (std::isnan(ans)) {
    result.answer = FormatGeneral(ans);
  } else if (std::fabs(ans) > kMaxConvertible) {
    result.answer = MessageTemplate(MessageKind::kMax48Bit);
  } else {
    result.answer = ConvertToBase(ans, kGroupBits[system]);
  }
  return result;
}

}  // namespace quorvex
