#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "terminal/key_source.hpp"

namespace counttab::terminal {

// One key decoded from the terminal, with how many bytes it took.
struct DecodedKey {
  Key key;
  std::size_t length = 1;
  friend constexpr bool operator==(const DecodedKey&, const DecodedKey&) = default;
};

// Turns a terminal's input bytes into the keys of the PC keyboard: the erase
// key is Backspace, ESC [ D and ESC O D are Left arrow, Enter (CR, or the LF
// that the terminal driver made of an Enter typed before raw mode) is 13,
// every other escape sequence and every UTF-8 character is one ignored key
// (0, 0). Bytes in, keys out; time comes in only as `timeout()`.
class KeyDecoder {
 public:
  // `erase` is the terminal's erase byte (its VERASE: usually 127, or 8).
  explicit KeyDecoder(std::uint8_t erase = 127) : erase_(erase) {}

  void feed(std::uint8_t byte);
  // True while the bytes so far could still grow into a longer key: the
  // caller calls timeout() when no byte follows within a short time.
  bool waiting() const { return state_ != State::kGround; }
  // Ends what is waiting: a lone Esc is the Esc key; the start of a sequence
  // or of a UTF-8 character is one ignored key.
  void timeout();
  std::optional<DecodedKey> take();

 private:
  enum class State {
    kGround,
    kEscape,    // ESC seen
    kCsi,       // ESC [ and parameters or intermediates
    kCsiLinux,  // ESC [ [ : the Linux console's function keys, one byte to come
    kSs3,       // ESC O
    kUtf8,      // inside a multibyte character
  };

  void ground(std::uint8_t byte);
  void emit(Key key);
  void emit_ignored();

  std::uint8_t erase_;
  State state_ = State::kGround;
  std::size_t pending_ = 0;     // bytes of the key being decoded
  bool parameters_ = false;     // the sequence has parameter or intermediate bytes
  int continuations_left_ = 0;  // UTF-8 continuation bytes still to come
  std::deque<DecodedKey> keys_;
};

}  // namespace counttab::terminal
