/*
 * Checks how a CodePage, picked by the name of the terminal's character set, turns one byte of the
 * program's text into the text sent to the terminal. Cyrillic and box-drawing bytes come out in
 * that set's own encoding. Control bytes, and bytes a set cannot show, become "?". ASCII passes
 * unchanged even for a set name it does not know.
 */
#include "platform/code_page.hpp"

#include <gtest/gtest.h>

namespace counttab::platform {
namespace {

TEST(CodePageTest, ConvertsCyrillicForTheTerminalsCharacterSet) {
  struct Case {
    const char* charset;
    unsigned char byte;
    std::string glyph;
  };
  for (const Case& c : {
           Case{"UTF-8", 0x80, "А"}, Case{"UTF-8", 0xef, "я"}, Case{"UTF-8", 0xf0, "Ё"},
           Case{"UTF-8", 0xb3, "│"}, Case{"UTF-8", 'A', "A"}, Case{"KOI8-R", 0x80, "\xe1"},  // А
           Case{"KOI8-R", 0xaf, "\xd0"},                                                     // п
           Case{"CP866", 0xef, "\xef"}, Case{"ISO-8859-5", 0xb3, "?"},  // no box drawing there
       }) {
    EXPECT_EQ(CodePage::for_charset(c.charset).glyph(c.byte), c.glyph)
        << c.charset << " " << int(c.byte);
  }
}

TEST(CodePageTest, ControlBytesNeverReachTheTerminal) {
  const CodePage page = CodePage::for_charset("UTF-8");
  for (const unsigned char b : {0, 7, 10, 13, 27, 29, 31, 127}) EXPECT_EQ(page.glyph(b), "?");
}

TEST(CodePageTest, EveryByteIsOneCharacter) {
  const CodePage page = CodePage::for_charset("UTF-8");
  for (int b = 32; b < 256; ++b) {
    const std::string_view g = page.glyph(static_cast<unsigned char>(b));
    ASSERT_FALSE(g.empty()) << b;
    // Counts UTF-8 continuation bytes (10xxxxxx). The size minus that count is the number of
    // characters, so a lead byte with its continuations counts as one.
    const int continuation = static_cast<int>(std::count_if(
        g.begin(), g.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }));
    EXPECT_EQ(static_cast<int>(g.size()) - continuation, 1) << b;
  }
}

TEST(CodePageTest, UnknownCharacterSetStillShowsAscii) {
  const CodePage page = CodePage::for_charset("NO-SUCH-CHARSET");
  EXPECT_EQ(page.glyph('x'), "x");
  EXPECT_EQ(page.glyph(0x80), "?");
}

}  // namespace
}  // namespace counttab::platform
