#pragma once

#include <array>
#include <string>
#include <string_view>

namespace counttab::platform {

// Turns code page 866 bytes into the display's character set, one character
// per byte, so that one byte still takes one column.
class CodePage {
 public:
  // For the character set of the user's locale (LC_CTYPE). The C/POSIX
  // locale's plain ASCII says nothing about the terminal and cannot show
  // Cyrillic at all, so there UTF-8 is written, which nearly every terminal
  // today shows.
  static CodePage for_locale();
  // For a character set named as iconv names it ("UTF-8", "KOI8-R", "CP866").
  // A character the set lacks is written as "?".
  static CodePage for_charset(const std::string& charset);

  std::string_view glyph(unsigned char byte) const { return glyphs_[byte]; }
  // Appends the glyphs of every byte of `text`.
  void append(std::string& out, std::string_view text) const;

 private:
  std::array<std::string, 256> glyphs_;
};

}  // namespace counttab::platform
