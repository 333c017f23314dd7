#pragma once

// The direction in which the preload moves one call's result when each routine goes its own
// way: a hash of the function's name and the bits of its arguments, so the same call moves the
// same way every time (as on one processor) while different routines and arguments scatter.
// Shared by the preload and its test.
#include <cstdint>
#include <cstring>

namespace quorvex_ulp {

inline uint64_t Mix(uint64_t h) {
  h ^= h >> 30;
  h *= 0xBF58476D1CE4E5B9ULL;
  h ^= h >> 27;
  h *= 0x94D049BB133111EBULL;
  return h ^ (h >> 31);
}

// The 80 bits of an x87 long double: 64 of significand, 16 of sign and exponent.
inline uint64_t MixArgument(uint64_t h, long double x) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &x, sizeof x);
  uint64_t significand = 0;
  uint16_t exponent = 0;
  std::memcpy(&significand, bytes, sizeof significand);
  std::memcpy(&exponent, bytes + sizeof significand, sizeof exponent);
  return Mix(h ^ significand) ^ Mix(h + exponent + 0x9E3779B97F4A7C15ULL);
}

// +1 away from zero or -1 toward it.
inline int Direction(uint64_t seed, const char* name, long double x, long double y = 0) {
  uint64_t h = 0xCBF29CE484222325ULL ^ seed;
  for (const char* c = name; *c != '\0'; ++c)
    h = (h ^ static_cast<unsigned char>(*c)) * 0x100000001B3ULL;
  h = MixArgument(MixArgument(h, x), y);
  return (Mix(h) & 1) != 0 ? 1 : -1;
}

}  // namespace quorvex_ulp
