/*
 * Reads the first character of a named environment setting and maps the "87" setting onto a
 * coprocessor choice.
 */
#include "process/start_settings.hpp"

namespace counttab::process {

std::optional<char> setting_initial(std::span<const char* const> environment,
                                    std::string_view name) {
  for (const std::string_view entry : environment) {
    // The size check keeps the index in range: with name "87", "87=Y" matches and gives 'Y', while
    // "870=Y" does not match.
    if (entry.size() > name.size() && entry.starts_with(name) &&
        (entry[name.size()] == '=' || entry[name.size()] == ' ')) {
      // "87=" alone counts as a match, but its value is empty.
      if (entry.size() == name.size() + 1) return std::nullopt;
      return entry[name.size() + 1];
    }
  }
  return std::nullopt;
}

extended::CoprocessorSetting coprocessor_setting(std::span<const char* const> environment) {
  // A missing setting becomes '\0' and so detects.
  switch (setting_initial(environment, "87").value_or('\0')) {
    case 'F':
    case 'f':
      return extended::CoprocessorSetting::kOff;
    case 'Y':
    case 'y':
    case 'T':
    case 't':
      return extended::CoprocessorSetting::kUse;
    default:
      return extended::CoprocessorSetting::kDetect;
  }
}

}  // namespace counttab::process
