#include "terminal/cp866_literal.hpp"

#include <gtest/gtest.h>

#include <string>

namespace counttab::terminal {
namespace {

TEST(Cp866LiteralTest, RussianAlphabetLandsOnItsCodePagePlaces) {
  std::string expected;
  for (int byte = 0x80; byte <= 0xAF; ++byte) expected += static_cast<char>(byte);  // А to п
  for (int byte = 0xE0; byte <= 0xEF; ++byte) expected += static_cast<char>(byte);  // р to я
  expected += "\xF0\xF1";                                                           // Ё ё
  EXPECT_EQ("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюяЁё"_cp866, expected);
}

TEST(Cp866LiteralTest, AsciiPassesUnchangedAndSizeCountsCharacters) {
  constexpr std::string_view kPrompt = "Частота кварца(гц) - "_cp866;
  static_assert(kPrompt.size() == 21);
  EXPECT_EQ(kPrompt, "\x97\xA0\xE1\xE2\xAE\xE2\xA0 \xAA\xA2\xA0\xE0\xE6\xA0(\xA3\xE6) - ");
  EXPECT_EQ("--УКВ--"_cp866, "--\x93\x8A\x82--");
  EXPECT_EQ(""_cp866, "");
}

// The whole upper half comes from the same table the displays show it by:
// lines, blocks and signs of three UTF-8 bytes too.
TEST(Cp866LiteralTest, EveryCharacterOfTheUpperHalfLandsOnItsPlace) {
  EXPECT_EQ("░▒▓│┤╡"_cp866, "\xB0\xB1\xB2\xB3\xB4\xB5");
  EXPECT_EQ("ЁёЄєЇїЎў°∙·√№¤■\u00A0"_cp866,
            "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF");
  EXPECT_EQ("█▄▌▐▀"_cp866, "\xDB\xDC\xDD\xDE\xDF");
}

}  // namespace
}  // namespace counttab::terminal
