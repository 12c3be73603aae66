#include "terminal/stream_keys.hpp"

#include <cerrno>

namespace counttab::terminal {

std::optional<Key> StreamKeys::next_key() {
  for (;;) {
    if (next_ == typed_ahead_.size()) {
      typed_ahead_.clear();
      next_ = 0;
      if (!ended_) {
        const platform::ReadResult result = platform::read_available(fd_, typed_ahead_);
        if (result == platform::ReadResult::kFailed) {
          // A line cut short by the failure is not a value.
          read_error_ = errno;
          line_open_ = false;
        }
        ended_ = result == platform::ReadResult::kEnded || result == platform::ReadResult::kFailed;
      }
      if (ended_) {
        if (!line_open_) return std::nullopt;
        line_open_ = false;
        return keys::kEnter;
      }
      continue;
    }
    const auto byte = static_cast<std::uint8_t>(typed_ahead_[next_++]);
    const bool lf_after_cr = after_cr_ && byte == '\n';
    after_cr_ = byte == '\r';
    if (lf_after_cr) continue;
    if (byte == '\r' || byte == '\n') {
      line_open_ = false;
      return keys::kEnter;
    }
    line_open_ = true;
    return Key{byte, 0};
  }
}

}  // namespace counttab::terminal
