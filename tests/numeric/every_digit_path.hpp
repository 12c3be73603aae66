#pragma once

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

// The paths complete, as GoogleTest names a typed test by its type.
#include "numeric/decimal_digits.hpp"
#include "numeric/digit_paths.hpp"

namespace counttab::testing {

// Every digit path the build has, for typed tests: the paths the program does
// not use are tested as well as the one it does.
#if COUNTTAB_HAS_SSE2_DIGITS
using EveryDigitPath = ::testing::Types<numeric::PortableDigits, numeric::Sse2Digits>;
#else
using EveryDigitPath = ::testing::Types<numeric::PortableDigits>;
#endif

// Names the typed tests after their path.
struct DigitPathName {
  template <class Digits>
  // NOLINTNEXTLINE(readability-identifier-naming): the name GoogleTest looks up
  static std::string GetName(int /*index*/) {
    return std::is_same_v<Digits, numeric::PortableDigits> ? "Portable" : "Sse2";
  }
};

}  // namespace counttab::testing
