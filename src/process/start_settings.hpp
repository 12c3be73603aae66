#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "extended/arithmetic_choice.hpp"

namespace counttab::process {

// The first character of a setting's value, looked up the old way: an entry
// counts when it starts with the name followed directly by "=" or a blank, and
// the value starts right after that one character. Nullopt when no entry
// counts or its value is empty.
std::optional<char> setting_initial(std::span<const char* const> environment,
                                    std::string_view name);

// "87": F turns the coprocessor off, Y or T uses it, anything else detects;
// either case.
extended::CoprocessorSetting coprocessor_setting(std::span<const char* const> environment);

}  // namespace counttab::process
