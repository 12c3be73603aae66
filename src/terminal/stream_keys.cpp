#include "terminal/stream_keys.hpp"

#include <cerrno>

#include "platform/utf16_text.hpp"

namespace counttab::terminal {
namespace {

constexpr std::uint8_t kCtrlZ = 26;
constexpr std::uint8_t kDel = 127;

}  // namespace

bool StreamKeys::have(std::size_t count) {
  while (bytes_.size() - next_ < count && !ended_) {
    bytes_.erase(0, next_);
    next_ = 0;
    if (before_reading_) before_reading_();
    const platform::ReadResult result = platform::read_available(fd_, bytes_);
    if (result == platform::ReadResult::kFailed) {
      // A line cut short by the failure is not a value.
      read_error_ = errno;
      line_open_ = false;
    }
    ended_ = result == platform::ReadResult::kEnded || result == platform::ReadResult::kFailed;
  }
  return bytes_.size() - next_ >= count;
}

void StreamKeys::end_input() {
  ended_ = true;
  bytes_.clear();
  next_ = 0;
}

std::optional<std::uint8_t> StreamKeys::next_character() {
  const auto byte_at = [this](std::size_t offset) {
    return static_cast<std::uint8_t>(bytes_[next_ + offset]);
  };
  if (!encoding_decided_) {
    encoding_decided_ = true;
    if (have(1) && (byte_at(0) == 0xFF || byte_at(0) == 0xFE) && have(2)) {
      utf16_ = platform::utf16_order_marked(byte_at(0), byte_at(1));
      if (utf16_) next_ += 2;
    }
  }
  if (!utf16_) {
    if (!have(1)) return std::nullopt;
    return static_cast<std::uint8_t>(bytes_[next_++]);
  }
  // A last odd byte is half a character: no character at all. One beyond
  // ASCII becomes a byte no key of the line editor's table has, so an ignored
  // key, as such a character is on a keyboard.
  if (!have(2)) return std::nullopt;
  const std::uint8_t character = platform::utf16_unit_byte(byte_at(0), byte_at(1), *utf16_);
  next_ += 2;
  return character;
}

std::optional<Key> StreamKeys::next_key() {
  for (;;) {
    std::optional<std::uint8_t> character = next_character();
    if (character == kCtrlZ) {
      end_input();
      character = std::nullopt;
    }
    if (!character) {
      if (!line_open_) return std::nullopt;
      line_open_ = false;
      return keys::kEnter;
    }
    const bool lf_after_cr = after_cr_ && *character == '\n';
    after_cr_ = *character == '\r';
    if (lf_after_cr) continue;
    if (*character == '\r' || *character == '\n') {
      line_open_ = false;
      ++line_number_;
      return keys::kEnter;
    }
    line_open_ = true;
    if (*character == kDel || *character == keys::kBackspace.char_code) return keys::kBackspace;
    return Key{*character, 0};
  }
}

bool StreamKeys::refuses_long_line() {
  long_line_ = line_number_;
  line_open_ = false;
  end_input();
  return true;
}

}  // namespace counttab::terminal
