#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "terminal/key_decoder.hpp"
#include "terminal/key_source.hpp"
#include "terminal/screen.hpp"

namespace counttab::terminal {

// The keyboard of a terminal in raw mode: its bytes decoded into PC keys.
// After the program was stopped and continued, keys::kResumed comes first.
class TerminalKeys : public KeySource {
 public:
  // How long the next byte may take before a lone Esc is the Esc key: short,
  // as a typed Esc must clear the line at once.
  static constexpr std::chrono::milliseconds kEscGap{50};
  // How long the next byte of a begun sequence may take before what came is
  // dropped: long enough for a slow or jittery link.
  static constexpr std::chrono::milliseconds kSequenceGap{500};

  // `typed_ahead`: bytes that were queued before the terminal went raw, taken first.
  TerminalKeys(int fd, std::uint8_t erase_byte, std::string_view typed_ahead);

  std::optional<Key> next_key() override;

  // Asks the terminal where its cursor is and waits for the answer until the
  // deadline; keys that arrive meanwhile stay queued, in order. An answer
  // that comes later is dropped from the keys wherever it arrives.
  std::optional<ScreenPosition> ask_position(std::chrono::milliseconds deadline);

 private:
  enum class Wait { kBytes, kTimedOut, kEnded, kWoken };
  // Reads what the terminal has into the decoder, waiting at most `limit`
  // (without one: until bytes come, the input ends or a continue wakes it).
  Wait read_some(std::optional<std::chrono::milliseconds> limit);

  int fd_;
  KeyDecoder decoder_;
  bool ended_ = false;
};

}  // namespace counttab::terminal
