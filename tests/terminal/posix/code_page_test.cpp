/*
 * Checks CodePage, which turns each CP866 byte into the text a terminal with a given character set
 * should print. The table comes either built in for UTF-8 or from the C library's iconv for a
 * named set, and one test compares the two on all 256 bytes. Control bytes and characters the set
 * lacks print as "?", and each printable byte yields exactly one character.
 */
#include "terminal/code_page.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace counttab::terminal {
namespace {

// Each row gives the terminal's charset, a CP866 byte and what glyph must return. ASCII passes
// through unchanged in every set.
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
           Case{"KOI8-R", 0xf0, "\xb3"},                                                     // Ё
           Case{"KOI8-R", 0xf1, "\xa3"},                                                     // ё
           Case{"KOI8-R", 0xb3, "\x81"},                                                     // │
           Case{"KOI8-R", 0xf2, "?"},  // Є is Ukrainian: not in KOI8-R
           Case{"KOI8-R", 'z', "z"}, Case{"CP866", 0xef, "\xef"},
           Case{"ISO-8859-5", 0xb3, "?"},  // no box drawing there
       }) {
    EXPECT_EQ(CodePage::for_charset(c.charset).glyph(c.byte), c.glyph)
        << c.charset << " " << int(c.byte);
  }
}

// The strong check of our own table: the C library's converter agrees on every byte.
TEST(CodePageTest, BuiltInUtf8TableIsWhatIconvGives) {
  const CodePage built_in = CodePage::utf8();
  const CodePage iconv = CodePage::for_charset("UTF-8");
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    EXPECT_EQ(built_in.glyph(byte), iconv.glyph(byte)) << b;
  }
}

TEST(CodePageTest, CodePage866ThroughIconvLeavesEveryPrintableByteAsItIs) {
  const CodePage page = CodePage::for_charset("CP866");
  for (int b = 32; b < 256; ++b) {
    // 127 is DEL, a control byte, which ControlBytesNeverReachTheTerminal expects as "?".
    if (b == 127) continue;
    EXPECT_EQ(page.glyph(static_cast<unsigned char>(b)), std::string(1, static_cast<char>(b))) << b;
  }
}

TEST(CodePageTest, ControlBytesNeverReachTheTerminal) {
  for (const CodePage& page : {CodePage::utf8(), CodePage::for_charset("KOI8-R")}) {
    for (int b = 0; b < 32; ++b) EXPECT_EQ(page.glyph(static_cast<unsigned char>(b)), "?") << b;
    EXPECT_EQ(page.glyph(127), "?");
  }
}

TEST(CodePageTest, EveryByteIsOneCharacter) {
  const CodePage page = CodePage::utf8();
  for (int b = 32; b < 256; ++b) {
    const std::string_view g = page.glyph(static_cast<unsigned char>(b));
    ASSERT_FALSE(g.empty()) << b;
    // Counts UTF-8 continuation bytes (10xxxxxx), so size minus them is the character count. For
    // example, 0xB3 gives "│", three bytes with two continuations, so one character.
    const int continuation = static_cast<int>(std::count_if(
        g.begin(), g.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }));
    EXPECT_EQ(static_cast<int>(g.size()) - continuation, 1) << b;
  }
}

TEST(CodePageTest, UnknownCharacterSetStillShowsAscii) {
  const CodePage page = CodePage::for_charset("NO-SUCH-CHARSET");
  EXPECT_EQ(page.glyph('x'), "x");
  // With no converter for the name, the upper byte 0x80 has nothing to map to and comes back as
  // "?".
  EXPECT_EQ(page.glyph(0x80), "?");
}

}  // namespace
}  // namespace counttab::terminal
