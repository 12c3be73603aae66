#pragma once

// The few C++20 library pieces that an older standard library (Emscripten's
// libc++) lacks, each with a stand-in used only where the library has none.
// Everywhere else these are the standard's own.

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>
#include <functional>
#include <iterator>
#include <system_error>
#include <type_traits>

namespace counttab::cxx20 {

#ifdef __cpp_lib_bit_cast
using std::bit_cast;
#else
template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

// std::ranges::find with a projection.
template <class Range, class Value, class Projection>
constexpr auto find(Range& range, const Value& value, Projection projection) {
#ifdef __cpp_lib_ranges
  return std::ranges::find(range, value, projection);
#else
  return std::find_if(std::begin(range), std::end(range), [&](const auto& element) {
    return std::invoke(projection, element) == value;
  });
#endif
}

// std::ranges::max with a projection: a copy of the first greatest element.
template <class Range, class Projection>
constexpr auto max(const Range& range, Projection projection) {
#ifdef __cpp_lib_ranges
  return std::ranges::max(range, {}, projection);
#else
  return *std::max_element(std::begin(range), std::end(range), [&](const auto& a, const auto& b) {
    return std::invoke(projection, a) < std::invoke(projection, b);
  });
#endif
}

// std::to_chars of a double in fixed notation with `places` decimals.
inline std::to_chars_result to_chars_fixed(char* first, char* last, double value, int places) {
#ifdef __cpp_lib_to_chars
  return std::to_chars(first, last, value, std::chars_format::fixed, places);
#else
  // The C library's conversion is exact too (musl's is).
  const int size =
      std::snprintf(first, static_cast<std::size_t>(last - first), "%.*f", places, value);
  if (size < 0 || size >= last - first) return {last, std::errc::value_too_large};
  return {first + size, std::errc{}};
#endif
}

}  // namespace counttab::cxx20
