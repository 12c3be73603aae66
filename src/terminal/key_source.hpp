#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace counttab::terminal {

// One key as the PC keyboard reports it: a character code (0 for keys that
// have none) and a key code (the scan code; 75 is Left arrow).
struct Key {
  std::uint8_t char_code = 0;
  std::uint8_t key_code = 0;

  friend constexpr bool operator==(const Key&, const Key&) = default;
};

// The keys the line editor acts on, with the codes the PC keyboard gives them.
namespace keys {
inline constexpr Key kEnter{13, 28};
inline constexpr Key kBackspace{8, 14};
inline constexpr Key kEsc{27, 1};
inline constexpr Key kLeftArrow{0, 75};
// A key with neither code (a sequence or character the PC keyboard lacks).
inline constexpr Key kIgnored{0, 0};
// Not a key: the keyboard is back after the program was stopped and continued
// (job control); the display may stand elsewhere now, so the entry shows its
// line again. No PC key has key code 255.
inline constexpr Key kResumed{0, 255};
}  // namespace keys

// The keyboard: keys in the order they were typed, typed-ahead ones first,
// without echo.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // Waits for the next key; nullopt only when no key can ever come again
  // (the input has ended).
  virtual std::optional<Key> next_key() = 0;
  // Once next_key has given nullopt: 0 when the input came to its end, or the
  // errno of the read that failed.
  virtual int read_error() const { return 0; }
  // A keyboard drops the keys that do not fit an entry; a source whose lines
  // are values as a whole cannot, as that would change the value silently: it
  // ends the input at a line longer than an entry takes, and names that line
  // here by its number (from 1).
  virtual std::optional<std::size_t> long_line() const { return std::nullopt; }
};

}  // namespace counttab::terminal
