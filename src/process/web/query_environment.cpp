/*
 * Splits a query on "&" into decoded "name=value" strings owned by entries_, then points pointers_
 * at each for entries(). The pointers are taken only after every entry is pushed, because a
 * growing vector moves its strings and a short string's buffer moves with it.
 */
#include "process/web/query_environment.hpp"

#include <optional>

namespace counttab::process {
namespace {

std::optional<int> hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// Form encoding: "+" is a blank, "%XY" the byte XY; a "%" without two hex
// digits stands for itself.
std::string decoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
      continue;
    }
    // A "%" is decoded only with two characters after it; "%4" at the end is copied as it stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      const auto high = hex_digit(text[i + 1]);
      const auto low = hex_digit(text[i + 2]);
      if (high && low) {
        // For example, "%2F" gives 2 * 16 + 15 = 47, a "/".
        out += static_cast<char>(*high * 16 + *low);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace

QueryEnvironment::QueryEnvironment(std::string_view query) {
  while (!query.empty()) {
    const std::size_t end = query.find('&');
    const std::string_view parameter = query.substr(0, end);
    query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
    // Empty pieces from "&&" or a leading or trailing "&" add no entry.
    if (parameter.empty()) continue;
    const std::size_t equals = parameter.find('=');
    // The "=" is always added, so a bare "x" becomes "x=".
    std::string entry = decoded(parameter.substr(0, equals)) + "=";
    if (equals != std::string_view::npos) entry += decoded(parameter.substr(equals + 1));
    entries_.push_back(std::move(entry));
  }
  for (const std::string& entry : entries_) pointers_.push_back(entry.c_str());
}

}  // namespace counttab::process
