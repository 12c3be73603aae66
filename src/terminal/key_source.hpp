#pragma once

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
};

}  // namespace counttab::terminal
