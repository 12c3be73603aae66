#include "terminal/posix/locale_charset.hpp"

#include <gtest/gtest.h>

namespace counttab::terminal {
namespace {

TEST(LocaleCharsetTest, DecidesFromTheNameTheCLibraryWouldTake) {
  constexpr LocaleCharset kUtf8 = LocaleCharset::kUtf8;
  constexpr LocaleCharset kAsk = LocaleCharset::kAskLocale;
  struct Case {
    LocaleSettings settings;  // LC_ALL, LC_CTYPE, LANG
    LocaleCharset expected{};
  };
  for (const Case& c : {
           // The C/POSIX locale, named or by default.
           Case{{"", "", ""}, kUtf8},
           Case{{"", "", "C"}, kUtf8},
           Case{{"", "", "POSIX"}, kUtf8},
           // A UTF-8 codeset in any spelling, with or without a modifier.
           Case{{"", "", "C.UTF-8"}, kUtf8},
           Case{{"", "", "ru_RU.UTF-8"}, kUtf8},
           Case{{"", "", "ru_RU.utf8"}, kUtf8},
           Case{{"", "", "en_US.utf-8"}, kUtf8},
           Case{{"", "", "sr_RS.UTF-8@latin"}, kUtf8},
           // Other codesets, and names whose codeset only the locale data knows.
           Case{{"", "", "ru_RU.KOI8-R"}, kAsk},
           Case{{"", "", "ru_RU.CP866"}, kAsk},
           Case{{"", "", "ru_RU"}, kAsk},
           Case{{"", "", "ru_RU@utf8"}, kAsk},  // a modifier, not a codeset
           Case{{"", "", "de_DE@euro"}, kAsk},
           Case{{"", "", "ru_RU."}, kAsk},
           Case{{"", "", "en_US.UTF-16"}, kAsk},
           Case{{"", "", "en_US.UTF-88"}, kAsk},
           Case{{"", "", "C.KOI8-R"}, kAsk},
           // LC_ALL over LC_CTYPE over LANG; an empty one does not count.
           Case{{"ru_RU.KOI8-R", "", "C.UTF-8"}, kAsk},
           Case{{"ru_RU.KOI8-R", "C.UTF-8", "C.UTF-8"}, kAsk},
           Case{{"", "ru_RU.KOI8-R", "C.UTF-8"}, kAsk},
           Case{{"C.UTF-8", "ru_RU.KOI8-R", "ru_RU.KOI8-R"}, kUtf8},
           Case{{"", "C", "ru_RU.KOI8-R"}, kUtf8},
           Case{{"", "ru_RU.utf8", "ru_RU.KOI8-R"}, kUtf8},
       }) {
    EXPECT_EQ(charset_named_by(c.settings), c.expected)
        << "LC_ALL=" << c.settings.lc_all << " LC_CTYPE=" << c.settings.lc_ctype
        << " LANG=" << c.settings.lang;
  }
}

TEST(LocaleCharsetTest, Utf8CodesetInAnySpelling) {
  for (const char* name : {"UTF-8", "utf8", "utf-8", "UTF8", "Utf_8"}) {
    EXPECT_TRUE(is_utf8_codeset(name)) << name;
  }
  for (const char* name : {"", "UTF", "UTF-16", "KOI8-R", "ANSI_X3.4-1968", "utf8x"}) {
    EXPECT_FALSE(is_utf8_codeset(name)) << name;
  }
}

}  // namespace
}  // namespace counttab::terminal
