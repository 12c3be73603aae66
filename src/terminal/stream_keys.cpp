#include "terminal/stream_keys.hpp"

#include <cerrno>

#include "platform/utf16_text.hpp"

namespace counttab::terminal {
namespace {

constexpr std::uint8_t kCtrlZ = 26;
constexpr std::uint8_t kDel = 127;

bool is_line_end(std::uint8_t character) {
  return character == '\r' || character == '\n';
}
// The bytes of a control sequence (ESC [ ...) between its introducer and its final byte.
bool is_parameter_or_intermediate(std::uint8_t character) {
  return character >= 0x20 && character <= 0x3F;
}
bool is_final(std::uint8_t character) {
  return character >= 0x40 && character <= 0x7E;
}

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

void StreamKeys::decide_encoding() {
  if (encoding_decided_) return;
  encoding_decided_ = true;
  if (have(1) && (bytes_[next_] == '\xFF' || bytes_[next_] == '\xFE') && have(2)) {
    utf16_ = platform::utf16_order_marked(static_cast<std::uint8_t>(bytes_[next_]),
                                          static_cast<std::uint8_t>(bytes_[next_ + 1]));
    if (utf16_) next_ += 2;
  }
}

std::optional<std::uint8_t> StreamKeys::peek_character() {
  decide_encoding();
  const auto byte_at = [this](std::size_t offset) {
    return static_cast<std::uint8_t>(bytes_[next_ + offset]);
  };
  if (!utf16_) {
    if (!have(1)) return std::nullopt;
    return byte_at(0);
  }
  // A last odd byte is half a character: no character at all. One beyond
  // ASCII becomes a byte no key of the line editor's table has, so an ignored
  // key, as such a character is on a keyboard.
  if (!have(2)) return std::nullopt;
  return platform::utf16_unit_byte(byte_at(0), byte_at(1), *utf16_);
}

std::optional<std::uint8_t> StreamKeys::next_character() {
  const std::optional<std::uint8_t> character = peek_character();
  if (character) next_ += utf16_ ? 2 : 1;
  return character;
}

bool StreamKeys::counted_in_line() {
  if (line_length_ < max_line_length_) {
    ++line_length_;
    return true;
  }
  long_line_ = line_number_;
  line_open_ = false;
  end_input();
  return false;
}

bool StreamKeys::dropped_control_sequence() {
  if (peek_character() != '[') return true;
  next_character();
  if (!counted_in_line()) return false;
  // A byte no sequence can hold ends it and is a key of its own, as a line end is.
  while (const std::optional<std::uint8_t> character = peek_character()) {
    if (!is_parameter_or_intermediate(*character) && !is_final(*character)) break;
    next_character();
    if (!counted_in_line()) return false;
    if (is_final(*character)) break;
  }
  return true;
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
    if (is_line_end(*character)) {
      line_open_ = false;
      line_length_ = 0;
      ++line_number_;
      return keys::kEnter;
    }
    // Every character counts, kept or not, so that a line of bytes the editor
    // ignores still ends.
    if (!counted_in_line()) return std::nullopt;
    line_open_ = true;
    if (*character == keys::kEsc.char_code) {
      // ESC [ starts a control sequence (colour codes in a file), dropped
      // whole as a terminal's is; a lone ESC is the Esc key.
      const bool sequence = peek_character() == '[';
      if (!dropped_control_sequence()) return std::nullopt;
      if (sequence) continue;
    }
    if (*character == kDel || *character == keys::kBackspace.char_code) return keys::kBackspace;
    return Key{*character, 0};
  }
}

}  // namespace counttab::terminal
