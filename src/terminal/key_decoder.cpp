/*
 * Decodes terminal input into keys with a state machine fed one byte at a time. Plain bytes become
 * keys at once. Escape sequences, control strings, mouse reports and multi-byte UTF-8 characters
 * are collected until they end, and each then becomes a single key, mostly kIgnored. Finished keys
 * queue in keys_ for take, while a cursor position report is kept apart for take_report. A lone
 * Esc stays pending until another byte comes or timeout decides it was the Esc key.
 */
#include "terminal/key_decoder.hpp"

#include <charconv>
#include <utility>

namespace counttab::terminal {
namespace {

constexpr std::uint8_t kEscByte = 27;
constexpr std::uint8_t kCrByte = 13;
constexpr std::uint8_t kLfByte = 10;
constexpr std::uint8_t kCtrlHByte = 8;
constexpr std::uint8_t kBelByte = 7;
// After ESC [ M, a mouse report carries three raw bytes: button, column and line.
constexpr int kMouseReportBytes = 3;

// Large enough for any screen, small enough that no number overflows.
constexpr int kMaxCoordinate = 9999;

// Bytes from '@' to '~' end a control sequence.
bool is_final(std::uint8_t byte) {
  return byte >= 0x40 && byte <= 0x7E;
}
bool is_parameter_or_intermediate(std::uint8_t byte) {
  return byte >= 0x20 && byte <= 0x3F;
}
bool is_continuation(std::uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

// The number of continuation bytes a UTF-8 lead byte announces; 0 for a byte
// that cannot lead.
int continuations_after(std::uint8_t lead) {
  // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 go past U+10FFFF, so none
  // of them lead.
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return 0;
}

// "line;column", both from 1, as a cursor position report carries them.
std::optional<ScreenPosition> report_position(std::string_view parameters) {
  const std::size_t semicolon = parameters.find(';');
  if (semicolon == std::string_view::npos) return std::nullopt;
  const auto number = [](std::string_view digits) -> std::optional<int> {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        value < 1 || value > kMaxCoordinate) {
      return std::nullopt;
    }
    return value;
  };
  const std::optional<int> line = number(parameters.substr(0, semicolon));
  const std::optional<int> column = number(parameters.substr(semicolon + 1));
  if (!line || !column) return std::nullopt;
  return ScreenPosition{*line, *column};
}

}  // namespace

// Each finished key returns the decoder to ground and drops the collected parameters, so the next
// byte starts fresh.
void KeyDecoder::emit(Key key) {
  keys_.push_back(key);
  parameters_.clear();
  state_ = State::kGround;
}

KeyDecoder::Pending KeyDecoder::pending() const {
  switch (state_) {
    case State::kGround:
      return Pending::kNothing;
    case State::kEscape:
      return Pending::kEsc;
    default:
      return Pending::kSequence;
  }
}

// Called when no byte follows in time: a pending Esc alone was the Esc key, and a half-read
// sequence or character is dropped as one ignored key.
void KeyDecoder::timeout() {
  if (state_ == State::kEscape) {
    emit(keys::kEsc);
  } else if (state_ != State::kGround) {
    emit(keys::kIgnored);
  }
}

void KeyDecoder::start_utf8(int continuations) {
  continuations_left_ = continuations;
  state_ = State::kUtf8;
}

void KeyDecoder::ground(std::uint8_t byte, Arrival arrival) {
  if (byte == kEscByte) {
    state_ = State::kEscape;
  } else if (byte == kCrByte || (byte == kLfByte && arrival == Arrival::kQueuedBeforeRaw)) {
    emit(keys::kEnter);
  } else if (byte == erase_ || byte == kCtrlHByte) {
    emit(keys::kBackspace);
  } else if (byte < 0x80) {
    // Any other ASCII byte, control bytes included, becomes a key built from that byte.
    emit({byte, 0});
  } else if (const int n = continuations_after(byte); n > 0) {
    start_utf8(n);
  } else {
    emit(keys::kIgnored);
  }
}

void KeyDecoder::escape(std::uint8_t byte, Arrival arrival) {
  switch (byte) {
    case '[':
      state_ = State::kCsi;
      return;
    case 'O':
      state_ = State::kSs3;
      return;
    case ']':
    case 'P':
    case 'X':
    case '^':
    case '_':
      // Only ESC ] may also end at BEL; the other strings end only at ESC \.
      ends_at_bel_ = byte == ']';
      state_ = State::kString;
      return;
    default:
      // Esc was the Esc key; the byte after it is a key of its own (and an
      // Esc may start a sequence itself).
      emit(keys::kEsc);
      if (byte == kEscByte) {
        state_ = State::kEscape;
      } else {
        ground(byte, arrival);
      }
      return;
  }
}

void KeyDecoder::string_byte(std::uint8_t byte, Arrival arrival) {
  if (state_ == State::kStringEscape) {
    // ESC \ is the string terminator; an ESC followed by anything else cuts
    // the string short and starts a sequence of its own.
    emit(keys::kIgnored);
    if (byte != '\\') {
      state_ = State::kEscape;
      escape(byte, arrival);
    }
  } else if (byte == kEscByte) {
    state_ = State::kStringEscape;
  } else if (byte == kBelByte && ends_at_bel_) {
    emit(keys::kIgnored);
  }
}

void KeyDecoder::end_sequence(std::uint8_t final_byte) {
  // A valid report is stored rather than queued as a key; an R with bad parameters falls through
  // to an ignored key.
  if (state_ == State::kCsi && final_byte == 'R') {
    if (const std::optional<ScreenPosition> position = report_position(parameters_)) {
      report_ = position;
      parameters_.clear();
      state_ = State::kGround;
      return;
    }
  }
  // ESC [ M with no parameters is followed by the three raw mouse bytes, whatever their values.
  if (state_ == State::kCsi && final_byte == 'M' && parameters_.empty()) {
    continuations_left_ = kMouseReportBytes;
    state_ = State::kMouse;
    return;
  }
  // ESC [ D or ESC O D with no parameters is the left arrow; anything else, such as ESC [ 1 ; 5 D,
  // is ignored.
  emit(final_byte == 'D' && parameters_.empty() ? keys::kLeftArrow : keys::kIgnored);
}

void KeyDecoder::feed(std::uint8_t byte, Arrival arrival) {
  switch (state_) {
    case State::kGround:
      ground(byte, arrival);
      return;
    case State::kEscape:
      escape(byte, arrival);
      return;
    case State::kCsi:
    case State::kSs3:
      // ESC [ [ is followed by just one more byte, which ends the key.
      if (state_ == State::kCsi && byte == '[' && parameters_.empty()) {
        state_ = State::kCsiLinux;
      } else if (is_parameter_or_intermediate(byte)) {
        parameters_ += static_cast<char>(byte);
      } else if (is_final(byte)) {
        end_sequence(byte);
      } else {
        // A byte no sequence can hold: what came before is one key, the byte another.
        emit(keys::kIgnored);
        ground(byte, arrival);
      }
      return;
    case State::kCsiLinux:
      emit(keys::kIgnored);
      // A control or non-ASCII byte is not part of the key, so it is decoded afresh.
      if (byte < 0x20 || byte > 0x7E) ground(byte, arrival);
      return;
    case State::kMouse:
      // Button, column and line, each one byte whatever its value.
      if (--continuations_left_ == 0) emit(keys::kIgnored);
      return;
    case State::kString:
    case State::kStringEscape:
      string_byte(byte, arrival);
      return;
    case State::kUtf8:
      // A broken UTF-8 character is one ignored key, and the byte that broke it is decoded on its
      // own.
      if (!is_continuation(byte)) {
        emit(keys::kIgnored);
        ground(byte, arrival);
      } else if (--continuations_left_ == 0) {
        emit(keys::kIgnored);
      }
      return;
  }
}

std::optional<Key> KeyDecoder::take() {
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

// The report is handed out once; later calls return none until another report arrives.
std::optional<ScreenPosition> KeyDecoder::take_report() {
  return std::exchange(report_, std::nullopt);
}

}  // namespace counttab::terminal
