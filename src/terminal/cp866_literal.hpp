#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "terminal/cp866_unicode.hpp"

namespace counttab::terminal {

// The program's texts are code page 866 bytes; they are written in the source
// as UTF-8 and converted while compiling, through the one table of the code
// page, so that the source stays readable.
namespace cp866_detail {

template <std::size_t N>
struct Utf8Literal {
  char bytes[N]{};
  consteval Utf8Literal(const char (&text)[N]) { std::copy_n(text, N, bytes); }
  static constexpr std::size_t size() { return N - 1; }  // without the closing NUL
};

// ASCII as it is, the rest by its place in the upper half; any character the
// code page lacks stops the compilation (a throw is no constant expression).
constexpr char cp866_of(char32_t code_point) {
  if (code_point < 0x80) return static_cast<char>(code_point);
  const auto found = std::find(kCp866UpperHalf.begin(), kCp866UpperHalf.end(), code_point);
  if (found == kCp866UpperHalf.end()) throw "character outside code page 866";
  return static_cast<char>(0x80 + (found - kCp866UpperHalf.begin()));
}

// Calls `emit` with each code point of the UTF-8 text; every character of the
// code page takes one to three bytes there.
template <std::size_t N, class Emit>
constexpr void for_each_code_point(const Utf8Literal<N>& text, Emit emit) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text.bytes[i]);
    const std::size_t length = lead < 0x80             ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                                                       : 0;
    if (length == 0 || i + length > text.size()) throw "character outside code page 866";
    char32_t code_point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto trail = static_cast<unsigned char>(text.bytes[i + k]);
      if ((trail & 0xC0) != 0x80) throw "malformed UTF-8";
      code_point = (code_point << 6) | (trail & 0x3F);
    }
    emit(code_point);
    i += length;
  }
}

template <Utf8Literal text>
consteval std::size_t cp866_size() {
  std::size_t size = 0;
  for_each_code_point(text, [&](char32_t) { ++size; });
  return size;
}

template <Utf8Literal text>
consteval std::array<char, cp866_size<text>()> to_cp866() {
  std::array<char, cp866_size<text>()> bytes{};
  std::size_t next = 0;
  for_each_code_point(text, [&](char32_t code_point) { bytes[next++] = cp866_of(code_point); });
  return bytes;
}

template <Utf8Literal text>
inline constexpr auto kCp866Bytes = to_cp866<text>();

}  // namespace cp866_detail

// "Частота"_cp866 is the code page 866 text as a string_view of static bytes.
template <cp866_detail::Utf8Literal text>
consteval std::string_view operator""_cp866() {
  const auto& bytes = cp866_detail::kCp866Bytes<text>;
  return {bytes.data(), bytes.size()};
}

}  // namespace counttab::terminal
