#pragma once

#include <string>
#include <string_view>

namespace counttab::terminal {

// The environment variables that choose the locale of LC_CTYPE, "" where unset.
struct LocaleSettings {
  std::string_view lc_all;
  std::string_view lc_ctype;
  std::string_view lang;

  // This process's own settings.
  static LocaleSettings from_environment();
};

enum class LocaleCharset {
  kUtf8,       // UTF-8 output: the C/POSIX locale, or a locale named with a UTF-8 codeset
  kAskLocale,  // only the locale's own data can tell (locale_codeset())
};

// Decides from the locale's name alone, where that is enough, so that the
// common case loads no locale data. The name is the first non-empty one of
// LC_ALL, LC_CTYPE and LANG, as the C library takes it.
LocaleCharset charset_named_by(const LocaleSettings& settings);

// True for every spelling of UTF-8 in a codeset name ("UTF-8", "utf8", ...).
bool is_utf8_codeset(std::string_view codeset);

// The codeset of the user's LC_CTYPE locale from the C library's locale data,
// as iconv names it. The C/POSIX locale's plain ASCII says nothing about the
// terminal and cannot show Cyrillic at all, so there, as for a locale that
// does not exist, it is "UTF-8", which nearly every terminal today shows.
std::string locale_codeset();

}  // namespace counttab::terminal
