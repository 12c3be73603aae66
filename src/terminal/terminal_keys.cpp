/*
 * Turns the terminal's bytes into keys by draining the decoder, feeding it the typed-ahead bytes,
 * then reading more. While a sequence is unfinished, the read waits only kSequenceGap; on timeout
 * the decoder settles what it holds, such as a lone ESC.
 */
#include "terminal/terminal_keys.hpp"

namespace counttab::terminal {

std::optional<Key> TerminalKeys::next_key() {
  for (;;) {
    if (const std::optional<DecodedKey> decoded = decoder_.take()) return decoded->key;
    if (!typed_ahead_.empty()) {
      for (const char c : typed_ahead_) decoder_.feed(static_cast<std::uint8_t>(c));
      typed_ahead_.clear();
      continue;
    }
    if (ended_) return std::nullopt;
    const std::optional<std::chrono::milliseconds> limit =
        decoder_.waiting() ? std::optional(kSequenceGap) : std::nullopt;
    switch (platform::read_available(fd_, typed_ahead_, limit)) {
      case platform::ReadResult::kBytes:
        break;
      case platform::ReadResult::kTimedOut:
        decoder_.timeout();
        break;
      case platform::ReadResult::kEnded:
      case platform::ReadResult::kFailed:
        ended_ = true;
        // Lets partial input come out as keys before nullopt.
        decoder_.timeout();
        break;
    }
  }
}

}  // namespace counttab::terminal
