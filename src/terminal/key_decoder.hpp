#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "terminal/key_source.hpp"
#include "terminal/screen.hpp"

namespace counttab::terminal {

// Turns a terminal's input bytes into the keys of the PC keyboard: the erase
// key is Backspace, ESC [ D and ESC O D are Left arrow, CR is Enter, every
// other escape sequence and every UTF-8 character is one ignored key. Esc is
// the Esc key, and the byte after it a key of its own, unless that byte starts
// a sequence: a fast typist's Esc and the next key arrive in one read, and
// taking them as one "Alt" key would silently keep the line Esc was to clear.
// Sequences end where their kind ends: a CSI at its final byte (an X10 mouse
// report three bytes later), OSC at BEL or ST, DCS, SOS, PM and APC at ST, so
// no byte of a terminal's report leaks into the entry. The cursor position
// report (ESC [ line ; column R) is no key at all: it is kept for
// take_report(), whenever it arrives. Bytes in, keys out; time comes in only
// as `timeout()`.
class KeyDecoder {
 public:
  // Where a byte comes from: LF is Enter only among the bytes that were queued
  // before the terminal went raw, where the driver made LF of a typed Enter.
  enum class Arrival { kRaw, kQueuedBeforeRaw };

  // `erase` is the terminal's erase byte (its VERASE: usually 127, or 8).
  explicit KeyDecoder(std::uint8_t erase = 127) : erase_(erase) {}

  void feed(std::uint8_t byte, Arrival arrival = Arrival::kRaw);
  // What the bytes so far could still grow into: the caller calls timeout()
  // when no byte follows in time. A lone Esc is the Esc key unless a sequence
  // follows at once; once a sequence's introducer (ESC [, ESC O, ESC ], ...)
  // has come, its rest is its rest even over a slow link, so it is given
  // much longer before it is cut short.
  enum class Pending { kNothing, kEsc, kSequence };
  Pending pending() const;
  // Ends what is waiting: a lone Esc is the Esc key; the start of a sequence
  // or of a UTF-8 character is one ignored key.
  void timeout();
  std::optional<Key> take();
  // The latest cursor position report among the bytes, once.
  std::optional<ScreenPosition> take_report();

 private:
  enum class State {
    kGround,
    kEscape,        // ESC seen
    kCsi,           // ESC [ and parameters or intermediates
    kCsiLinux,      // ESC [ [ : the Linux console's function keys, one byte to come
    kMouse,         // ESC [ M : an X10 mouse report, three bytes to come
    kSs3,           // ESC O
    kString,        // ESC ] (to BEL or ST), ESC P, X, ^ or _ (to ST)
    kStringEscape,  // ESC inside a string: ST if a backslash follows
    kUtf8,          // inside a multibyte character
  };

  void ground(std::uint8_t byte, Arrival arrival);
  void escape(std::uint8_t byte, Arrival arrival);
  void string_byte(std::uint8_t byte, Arrival arrival);
  void start_utf8(int continuations);
  void end_sequence(std::uint8_t final_byte);
  void emit(Key key);

  std::uint8_t erase_;
  State state_ = State::kGround;
  std::string parameters_;      // of a CSI or SS3 sequence: its parameter and intermediate bytes
  int continuations_left_ = 0;  // UTF-8 continuation bytes, or mouse report bytes, still to come
  bool ends_at_bel_ = false;    // the string is an OSC one
  std::deque<Key> keys_;
  std::optional<ScreenPosition> report_;
};

}  // namespace counttab::terminal
