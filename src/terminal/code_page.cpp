#include "terminal/code_page.hpp"

#include <span>

#include "terminal/cp866_unicode.hpp"

namespace counttab::terminal {
namespace {

using GlyphBytes = std::span<char, 4>;

// One code point from U+0080 to U+FFFF in UTF-8; returns the byte count.
constexpr std::size_t encode_utf8(char16_t code, GlyphBytes out) {
  if (code < 0x800) {
    out[0] = static_cast<char>(0xC0 | (code >> 6));
    out[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | (code >> 12));
  out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (code & 0x3F));
  return 3;
}

}  // namespace

const CodePage& CodePage::utf8() {
  static constexpr CodePage kPage = built([](unsigned char byte, GlyphBytes out) {
    return encode_utf8(kCp866UpperHalf[byte - 128], out);
  });
  return kPage;
}

}  // namespace counttab::terminal
