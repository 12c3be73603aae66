/*
 * Turns bytes read from a descriptor into keys: each byte is its own key, and each line end, CR,
 * LF or CR LF, becomes one Enter key.
 */
#include "platform/stream_keys.hpp"

namespace counttab::platform {
namespace {

constexpr Key kEnterKey{13, 28};

}  // namespace

std::optional<Key> StreamKeys::next_key() {
  for (;;) {
    if (next_ == unread_.size()) {
      unread_.clear();
      next_ = 0;
      // At the end a last line without a line end still gets its Enter; the call after that
      // returns nullopt.
      if (ended_ || reader_.read(unread_) == FdReader::Result::kEnded) {
        ended_ = true;
        if (!line_open_) return std::nullopt;
        line_open_ = false;
        return kEnterKey;
      }
      continue;
    }
    const auto byte = static_cast<std::uint8_t>(unread_[next_++]);
    // The LF of a CR LF pair is dropped, so the pair gives one Enter.
    const bool lf_after_cr = after_cr_ && byte == '\n';
    after_cr_ = byte == '\r';
    if (lf_after_cr) continue;
    if (byte == '\r' || byte == '\n') {
      line_open_ = false;
      return kEnterKey;
    }
    line_open_ = true;
    return Key{byte, 0};
  }
}

}  // namespace counttab::platform
