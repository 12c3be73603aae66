#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace counttab::app {

// The program's texts are code page 866 bytes; they are written in the source
// as UTF-8 and converted while compiling, so that the source stays readable.
namespace cp866_detail {

template <std::size_t N>
struct Utf8Literal {
  char bytes[N]{};
  consteval Utf8Literal(const char (&text)[N]) { std::copy_n(text, N, bytes); }
  static constexpr std::size_t size() { return N - 1; }  // without the closing NUL
};

// Code page 866 holds ASCII and, for this program, the Russian letters; any
// other character stops the compilation (a throw is no constant expression).
constexpr char cp866_of(char32_t code_point) {
  if (code_point < 0x80) return static_cast<char>(code_point);
  if (code_point >= U'А' && code_point <= U'п') return static_cast<char>(0x80 + code_point - U'А');
  if (code_point >= U'р' && code_point <= U'я') return static_cast<char>(0xE0 + code_point - U'р');
  if (code_point == U'Ё') return static_cast<char>(0xF0);
  if (code_point == U'ё') return static_cast<char>(0xF1);
  throw "character outside code page 866";
}

// Calls `emit` with each code point of the UTF-8 text; the letters needed
// here take one or two bytes.
template <std::size_t N, class Emit>
constexpr void for_each_code_point(const Utf8Literal<N>& text, Emit emit) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text.bytes[i]);
    if (lead < 0x80) {
      emit(char32_t{lead});
      i += 1;
    } else if ((lead & 0xE0) == 0xC0 && i + 1 < text.size()) {
      const auto trail = static_cast<unsigned char>(text.bytes[i + 1]);
      if ((trail & 0xC0) != 0x80) throw "malformed UTF-8";
      emit(static_cast<char32_t>(((lead & 0x1F) << 6) | (trail & 0x3F)));
      i += 2;
    } else {
      throw "character outside code page 866";
    }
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

}  // namespace counttab::app
