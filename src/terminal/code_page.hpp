#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "terminal/cp866_unicode.hpp"

namespace counttab::terminal {

// Turns code page 866 bytes into the display's character set, one character
// per byte, so that one byte still takes one column. Control bytes, and
// characters the set lacks, are written as "?".
class CodePage {
 public:
  // For the character set of the user's locale (LC_CTYPE; see locale_charset.hpp).
  // UTF-8, which the C/POSIX locale and every locale named with a UTF-8 codeset
  // give, loads neither the locale's data nor an iconv converter.
  static CodePage for_locale();
  // UTF-8 from our own table of code page 866, built at compile time (a
  // reference: returned by value, the table would be written out as code).
  static const CodePage& utf8();
  // For a character set named as iconv names it ("UTF-8", "KOI8-R", "CP866").
  // A character that takes more than four bytes there is written as "?" too.
  static CodePage for_charset(const std::string& charset);

  std::string_view glyph(unsigned char byte) const {
    const Glyph& g = glyphs_[byte];
    return {g.bytes.data(), g.size};
  }

 private:
  // One character: a single byte in 8-bit sets, at most four in UTF-8.
  struct Glyph {
    std::array<char, 4> bytes{};
    std::uint8_t size = 0;
  };
  using Glyphs = std::array<Glyph, 256>;

  // Control bytes "?", the lower half as ASCII, each byte of the upper half as
  // `upper(byte, out)` writes it into `out` (a std::span<char, 4>), returning
  // how many bytes it wrote; "?" where it wrote none.
  using GlyphBytes = std::span<char, 4>;
  template <typename Upper>
  static constexpr CodePage built(Upper upper);

  Glyphs glyphs_{};
};

template <typename Upper>
constexpr CodePage CodePage::built(Upper upper) {
  CodePage page;
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    Glyph& glyph = page.glyphs_[byte];
    if (byte >= 128) {
      glyph.size = static_cast<std::uint8_t>(upper(byte, GlyphBytes(glyph.bytes)));
    } else if (!is_control(byte)) {
      glyph.bytes[0] = static_cast<char>(byte);
      glyph.size = 1;
    }
    if (glyph.size == 0) glyph = {{kUnshowable}, 1};
  }
  return page;
}

}  // namespace counttab::terminal
