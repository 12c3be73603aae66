#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "extended/extended.hpp"
#include "numeric/arithmetic.hpp"

namespace counttab::numeric {

// A value as (digits, exponent): zero is ("0", 0); a whole number from 1 to
// below 2^52 is all its digits with exponent 0; every other value is 16 digits
// whose last stands for 10^exponent.
struct DecimalForm {
  std::array<char, 16> digit_chars{};
  std::uint8_t digit_count = 0;
  int exponent = 0;

  std::string_view digits() const { return {digit_chars.data(), digit_count}; }
};

// `finite_value` is a single or a whole number below 2^64, widened: a magnitude
// outside 2^-149 to below 2^128 throws std::out_of_range.
DecimalForm decimal_form(Arithmetic& arithmetic, extended::Extended finite_value);

// A number item: the sign character (blank or "-"), the number, one blank.
struct NumberText {
  std::array<char, 24> chars{};
  std::uint8_t size = 0;

  std::string_view view() const { return {chars.data(), size}; }
};

// nullopt for a NaN or an infinity: the caller then calls fault_exit with fault 6.
std::optional<NumberText> number_item_text(Arithmetic& arithmetic, extended::Extended value);

}  // namespace counttab::numeric
