#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "extended/extended.hpp"
#include "numeric/digit_paths.hpp"

namespace counttab::numeric {

// A number item: the sign character (blank or "-"), the number, one blank.
struct NumberText {
  std::array<char, 24> chars{};
  std::uint8_t size = 0;

  std::string_view view() const { return {chars.data(), size}; }
};

// nullopt for a NaN or an infinity: the caller then calls fault_exit with fault 6.
std::optional<NumberText> number_item_text(extended::Extended value);

// The same text through the given digit path (see digit_paths.hpp), so that
// every path the build has can be tested; number_item_text takes BuildDigits.
template <class Digits>
std::optional<NumberText> number_item_text_with(extended::Extended value);

}  // namespace counttab::numeric
