#include "process/start_settings.hpp"

#include <cstddef>

namespace counttab::process {

std::optional<char> setting_initial(std::span<const char* const> environment,
                                    std::string_view name) {
  for (const char* const entry : environment) {
    // Along the entry's own characters, never past its end: no entry needs
    // measuring whole to learn that it is not the one.
    std::size_t at = 0;
    while (at < name.size() && entry[at] != '\0' && entry[at] == name[at]) ++at;
    if (at == name.size() && (entry[at] == '=' || entry[at] == ' ')) {
      if (entry[at + 1] == '\0') return std::nullopt;
      return entry[at + 1];
    }
  }
  return std::nullopt;
}

extended::CoprocessorSetting coprocessor_setting(std::span<const char* const> environment) {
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
