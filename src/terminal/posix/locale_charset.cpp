/*
 * Decides which character set the program's text is written in. It first looks only at the locale
 * environment variables, then, when the name does not settle it, asks the C library's locale data.
 * charset_named_by takes the first non-empty name and settles C, POSIX, unset and UTF-8-named
 * locales without loading anything. Any other name is answered by locale_codeset, which turns
 * plain ASCII and unknown locales into UTF-8.
 */
#include "terminal/posix/locale_charset.hpp"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>

namespace counttab::terminal {
namespace {

// An unset variable becomes an empty view, which charset_named_by reads as "try the next
// variable".
std::string_view environment_value(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

bool is_plain_ascii(std::string_view charset) {
  return charset == "ANSI_X3.4-1968" || charset == "ASCII" || charset == "US-ASCII";
}

// "language_territory.codeset@modifier": the part after '.' and before '@'.
std::string_view codeset_of(std::string_view locale_name) {
  const std::size_t dot = locale_name.find('.');
  if (dot == std::string_view::npos) return {};
  const std::string_view rest = locale_name.substr(dot + 1);
  // With no '@', find gives npos and substr keeps the rest: "ru_RU.KOI8-R@x" gives "KOI8-R",
  // "ru_RU.UTF-8" gives "UTF-8".
  return rest.substr(0, rest.find('@'));
}

}  // namespace

LocaleSettings LocaleSettings::from_environment() {
  return {environment_value("LC_ALL"), environment_value("LC_CTYPE"), environment_value("LANG")};
}

LocaleCharset charset_named_by(const LocaleSettings& settings) {
  std::string_view name = settings.lc_all;
  if (name.empty()) name = settings.lc_ctype;
  if (name.empty()) name = settings.lang;
  if (name.empty() || name == "C" || name == "POSIX") return LocaleCharset::kUtf8;
  return is_utf8_codeset(codeset_of(name)) ? LocaleCharset::kUtf8 : LocaleCharset::kAskLocale;
}

bool is_utf8_codeset(std::string_view codeset) {
  // The C library compares codesets by their ASCII letters and digits alone, in any case.
  constexpr std::string_view kUtf8 = "utf8";
  std::size_t matched = 0;
  for (const char c : codeset) {
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (!(lower >= 'a' && lower <= 'z') && !(lower >= '0' && lower <= '9')) continue;
    // Traced: "UTF-8" matches u, t, f, 8 with '-' skipped; "utf-16" fails at '1'; "utf88" fails
    // once all four are matched.
    if (matched == kUtf8.size() || lower != kUtf8[matched]) return false;
    ++matched;
  }
  return matched == kUtf8.size();
}

std::string locale_codeset() {
  const locale_t user = ::newlocale(LC_CTYPE_MASK, "", nullptr);
  if (user == nullptr) return "UTF-8";
  // Copied into a std::string before freelocale, after which the returned text may no longer be
  // valid.
  std::string codeset = ::nl_langinfo_l(CODESET, user);
  ::freelocale(user);
  return is_plain_ascii(codeset) ? "UTF-8" : codeset;
}

}  // namespace counttab::terminal
