#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/descriptors.hpp"
#include "platform/utf16_text.hpp"
#include "terminal/key_source.hpp"

namespace counttab::terminal {

// The keyboard as a plain byte stream (standard input without a terminal):
// each byte is a key with that character code, except that a line ends at LF
// or CR, a CR LF pair being one line end, and each line end is Enter; DEL is
// Backspace, as a terminal's erase key sends it; Ctrl+Z ends the input, as it
// ends a DOS or Windows text file. A control sequence (ESC [ to its final byte)
// is no key at all, as on a terminal. Every character of a line counts toward
// `max_line_length`, so that a line ends whatever it holds: a longer one ends
// the input, and long_line() names it. A text that starts with a UTF-16 byte-order
// mark (either order) is read as UTF-16, each character beyond ASCII one
// ignored key. A last line without its line end still ends with Enter before
// the input ends; a read that fails ends the input at once.
class StreamKeys : public KeySource {
 public:
  // `typed_ahead`: bytes of this input read before, taken first.
  // `before_reading`: called before each read of the input, which may wait.
  StreamKeys(int fd, std::size_t max_line_length, std::string typed_ahead = {},
             std::function<void()> before_reading = {})
      : fd_(fd),
        max_line_length_(max_line_length),
        bytes_(std::move(typed_ahead)),
        before_reading_(std::move(before_reading)) {}
  std::optional<Key> next_key() override;
  int read_error() const override { return read_error_; }
  std::optional<std::size_t> long_line() const override { return long_line_; }

 private:
  void decide_encoding();
  // The next character of the text, left for the next call or taken; nullopt
  // at its end.
  std::optional<std::uint8_t> peek_character();
  std::optional<std::uint8_t> next_character();
  // Counts one more character of the line; false, with the input ended, when
  // the line has no room for it.
  bool counted_in_line();
  // After an ESC: takes a control sequence's bytes when one starts; false when
  // the line ran over on the way.
  bool dropped_control_sequence();
  // True when `count` bytes are there to take, reading as long as the input
  // goes on.
  bool have(std::size_t count);
  void end_input();

  int fd_;
  std::size_t max_line_length_;
  std::string bytes_;
  std::function<void()> before_reading_;
  std::size_t next_ = 0;
  // Decided at the first character: bytes, or UTF-16 in this order.
  bool encoding_decided_ = false;
  std::optional<platform::Utf16Order> utf16_;
  bool after_cr_ = false;
  bool line_open_ = false;
  bool ended_ = false;
  std::size_t line_number_ = 1;
  std::size_t line_length_ = 0;
  std::optional<std::size_t> long_line_;
  int read_error_ = 0;
};

}  // namespace counttab::terminal
