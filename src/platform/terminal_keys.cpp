/*
 * Passes terminal bytes through the key decoder: keys it has ready come first, then waiting bytes
 * are fed, and only then is the descriptor read.
 */
#include "platform/terminal_keys.hpp"

namespace counttab::platform {

std::optional<Key> TerminalKeys::next_key() {
  for (;;) {
    if (const std::optional<DecodedKey> decoded = decoder_.take()) return decoded->key;
    if (!unread_.empty()) {
      for (const char c : unread_) decoder_.feed(static_cast<std::uint8_t>(c));
      unread_.clear();
      continue;
    }
    if (ended_) return std::nullopt;
    // While the decoder holds part of a sequence the read waits at most kSequenceGap, and a
    // timeout lets the decoder settle what it holds.
    const std::optional<std::chrono::milliseconds> limit =
        decoder_.waiting() ? std::optional(kSequenceGap) : std::nullopt;
    switch (reader_.read(unread_, limit)) {
      case FdReader::Result::kBytes:
        break;
      case FdReader::Result::kTimedOut:
        decoder_.timeout();
        break;
      case FdReader::Result::kEnded:
        ended_ = true;
        // At the end the decoder is flushed, so a partial sequence still yields its keys before
        // nullopt.
        decoder_.timeout();
        break;
    }
  }
}

}  // namespace counttab::platform
