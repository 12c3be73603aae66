#include "terminal/code_page.hpp"

#include <iconv.h>

#include <span>

#include "terminal/locale_charset.hpp"

namespace counttab::terminal {
namespace {

using GlyphBytes = std::span<char, 4>;

constexpr char kUnshowable = '?';

// Control bytes would move the display's cursor behind the console's back.
constexpr bool is_control(unsigned char byte) {
  return byte < 32 || byte == 127;
}

// Code page 866 from 0x80 up, in Unicode (the lower half is ASCII): the
// Russian alphabet, box drawing, then Ё ё Є є Ї ї Ў ў and a few signs.
constexpr std::array<char16_t, 128> kUpperHalf = {
    // А..Я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  //
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  //
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  //
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  //
    // а..п
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  //
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  //
    // shades, lines and blocks
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  //
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  //
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  //
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  //
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  //
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  //
    // р..я
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  //
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  //
    // Ё ё Є є Ї ї Ў ў ° ∙ · √ № ¤ ■ and the no-break space
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,  //
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,  //
};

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

// One code page 866 byte in the converter's character set; 0 bytes where it
// has none, or where it would take more than `out` holds.
std::size_t converted(iconv_t converter, unsigned char byte, GlyphBytes out) {
  char in = static_cast<char>(byte);
  char* in_ptr = &in;
  char* out_ptr = out.data();
  std::size_t in_left = 1;
  std::size_t out_left = out.size();
  ::iconv(converter, nullptr, nullptr, nullptr, nullptr);
  if (::iconv(converter, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1) ||
      in_left != 0) {
    return 0;
  }
  return out.size() - out_left;
}

}  // namespace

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

CodePage CodePage::for_locale() {
  if (charset_named_by(LocaleSettings::from_environment()) == LocaleCharset::kUtf8) return utf8();
  const std::string codeset = locale_codeset();
  return is_utf8_codeset(codeset) ? utf8() : for_charset(codeset);
}

CodePage CodePage::utf8() {
  static constexpr CodePage kPage = built(
      [](unsigned char byte, GlyphBytes out) { return encode_utf8(kUpperHalf[byte - 128], out); });
  return kPage;
}

CodePage CodePage::for_charset(const std::string& charset) {
  const iconv_t converter = ::iconv_open(charset.c_str(), "CP866");
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the failure value of iconv_open
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    return built([](unsigned char, GlyphBytes) { return std::size_t{0}; });
  }
  CodePage page = built(
      [converter](unsigned char byte, GlyphBytes out) { return converted(converter, byte, out); });
  ::iconv_close(converter);
  return page;
}

}  // namespace counttab::terminal
