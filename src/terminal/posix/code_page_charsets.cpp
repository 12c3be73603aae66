#include <iconv.h>

#include <span>

#include "terminal/code_page.hpp"
#include "terminal/posix/locale_charset.hpp"

namespace counttab::terminal {
namespace {

using GlyphBytes = std::span<char, 4>;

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

CodePage CodePage::for_locale() {
  if (charset_named_by(LocaleSettings::from_environment()) == LocaleCharset::kUtf8) return utf8();
  const std::string codeset = locale_codeset();
  return is_utf8_codeset(codeset) ? utf8() : for_charset(codeset);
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
