#pragma once

// Text that Windows tools write as UTF-16 (Notepad, PowerShell's >), read by
// a program whose text is single bytes: each UTF-16 code unit becomes one
// byte, ASCII as itself and everything else one byte that is no ASCII.

#include <cstdint>
#include <optional>

namespace counttab::platform {

enum class Utf16Order { kLittleEndian, kBigEndian };

// What a UTF-16 code unit beyond ASCII becomes: no digit, blank, sign or
// line end of any ASCII text.
inline constexpr std::uint8_t kBeyondAscii = 0xFF;

// The order that a text's first two bytes announce as a UTF-16 byte-order
// mark; nullopt when they are none.
constexpr std::optional<Utf16Order> utf16_order_marked(std::uint8_t first, std::uint8_t second) {
  if (first == 0xFF && second == 0xFE) return Utf16Order::kLittleEndian;
  if (first == 0xFE && second == 0xFF) return Utf16Order::kBigEndian;
  return std::nullopt;
}

// The byte for the code unit of these two bytes, in that order.
constexpr std::uint8_t utf16_unit_byte(std::uint8_t first, std::uint8_t second, Utf16Order order) {
  constexpr char16_t kFirstBeyondAscii = 0x80;
  const auto unit = static_cast<char16_t>(order == Utf16Order::kLittleEndian ? first | second << 8
                                                                             : first << 8 | second);
  return unit < kFirstBeyondAscii ? static_cast<std::uint8_t>(unit) : kBeyondAscii;
}

}  // namespace counttab::platform
