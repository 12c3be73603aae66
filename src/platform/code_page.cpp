/*
 * Builds a 256-entry table from each code page 866 byte to the text that shows it in the display's
 * character set, so that output is appended by lookup alone. for_locale takes the codeset of the
 * user's LC_CTYPE locale, falling back to UTF-8 when the locale cannot be made or is plain ASCII.
 * for_charset then opens one CP866 converter and fills the table: control bytes become "?", other
 * ASCII bytes stay as they are, and each high byte is converted alone.
 */
#include "platform/code_page.hpp"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

namespace counttab::platform {
namespace {

constexpr std::string_view kUnshowable = "?";

// Control bytes would move the display's cursor behind the console's back.
bool is_control(unsigned char byte) {
  return byte < 32 || byte == 127;
}

bool is_plain_ascii(std::string_view charset) {
  return charset == "ANSI_X3.4-1968" || charset == "ASCII" || charset == "US-ASCII";
}

std::string locale_charset() {
  const locale_t user = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) return "UTF-8";
  std::string charset = ::nl_langinfo_l(CODESET, user);
  ::freelocale(user);
  return is_plain_ascii(charset) ? "UTF-8" : charset;
}

// One code page 866 byte in the converter's character set; "?" where it has none.
std::string converted(iconv_t converter, unsigned char byte) {
  char in[1] = {static_cast<char>(byte)};
  char out[8];
  char* in_ptr = in;
  char* out_ptr = out;
  std::size_t in_left = sizeof in;
  std::size_t out_left = sizeof out;
  ::iconv(converter, nullptr, nullptr, nullptr, nullptr);
  if (::iconv(converter, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1) ||
      in_left != 0 || out_ptr == out) {
    return std::string(kUnshowable);
  }
  return std::string(out, out_ptr);
}

}  // namespace

CodePage CodePage::for_locale() {
  return for_charset(locale_charset());
}

CodePage CodePage::for_charset(const std::string& charset) {
  CodePage page;
  const iconv_t converter = ::iconv_open(charset.c_str(), "CP866");
  // iconv_open gives (iconv_t)-1 for an unsupported pair; then every high byte becomes "?" and
  // there is nothing to close.
  const bool usable = converter != reinterpret_cast<iconv_t>(-1);
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    if (is_control(byte)) {
      page.glyphs_[byte] = std::string(kUnshowable);
    } else if (byte < 128) {
      page.glyphs_[byte] = std::string(1, static_cast<char>(byte));
    } else {
      page.glyphs_[byte] = usable ? converted(converter, byte) : std::string(kUnshowable);
    }
  }
  if (usable) ::iconv_close(converter);
  return page;
}

void CodePage::append(std::string& out, std::string_view text) const {
  for (const char c : text) out += glyph(static_cast<unsigned char>(c));
}

}  // namespace counttab::platform
