#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "extended/extended.hpp"

namespace counttab::numeric {

// A number item: the sign character (blank or "-"), the number, one blank.
struct NumberText {
  std::array<char, 24> chars{};
  std::uint8_t size = 0;

  std::string_view view() const { return {chars.data(), size}; }
};

// nullopt for a NaN or an infinity: the caller then calls fault_exit with fault 6.
std::optional<NumberText> number_item_text(extended::Extended value);

}  // namespace counttab::numeric
