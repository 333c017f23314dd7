#pragma once

// Whether this test program is built with AddressSanitizer. Its redzones and the quarantine of
// freed blocks add to every allocation, so a memory peak measured under it says little about
// the program's own use: such budgets are held by the plain build.
namespace quorvex::testing_support {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// A memory budget in the test's own units, widened under AddressSanitizer.
constexpr long SanitizedBudget(long budget) { return kAddressSanitizer ? budget * 2 : budget; }

}  // namespace quorvex::testing_support
