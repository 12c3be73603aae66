/*
 * Checks that the _cp866 literal turns UTF-8 Cyrillic source text into code page 866 bytes, one
 * byte per character, while ASCII passes unchanged.
 */
#include "app/cp866_literal.hpp"

#include <gtest/gtest.h>

#include <string>

namespace counttab::app {
namespace {

TEST(Cp866LiteralTest, RussianAlphabetLandsOnItsCodePagePlaces) {
  std::string expected;
  // А to п occupy 0x80 to 0xAF in one run, while р to я jump to 0xE0 to 0xEF.
  for (int byte = 0x80; byte <= 0xAF; ++byte) expected += static_cast<char>(byte);  // А to п
  for (int byte = 0xE0; byte <= 0xEF; ++byte) expected += static_cast<char>(byte);  // р to я
  expected += "\xF0\xF1";                                                           // Ё ё
  EXPECT_EQ("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюяЁё"_cp866, expected);
}

TEST(Cp866LiteralTest, AsciiPassesUnchangedAndSizeCountsCharacters) {
  constexpr std::string_view prompt = "Частота кварца(гц) - "_cp866;
  // Checked at compile time: the size counts characters (21), not the UTF-8 bytes of the source.
  static_assert(prompt.size() == 21);
  EXPECT_EQ(prompt, "\x97\xA0\xE1\xE2\xAE\xE2\xA0 \xAA\xA2\xA0\xE0\xE6\xA0(\xA3\xE6) - ");
  EXPECT_EQ("--УКВ--"_cp866, "--\x93\x8A\x82--");
  // Empty input gives empty output.
  EXPECT_EQ(""_cp866, "");
}

}  // namespace
}  // namespace counttab::app
