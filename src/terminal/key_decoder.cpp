#include "terminal/key_decoder.hpp"

namespace counttab::terminal {
namespace {

constexpr std::uint8_t kEsc = 27;
constexpr Key kEscKey{27, 1};
constexpr Key kEnterKey{13, 28};
constexpr Key kBackspaceKey{8, 14};
constexpr Key kLeftArrowKey{0, 75};
constexpr Key kIgnoredKey{0, 0};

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
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return 0;
}

}  // namespace

void KeyDecoder::emit(Key key) {
  keys_.push_back({key, pending_});
  pending_ = 0;
  parameters_ = false;
  state_ = State::kGround;
}

void KeyDecoder::emit_ignored() {
  emit(kIgnoredKey);
}

void KeyDecoder::timeout() {
  if (state_ == State::kEscape) {
    emit(kEscKey);
  } else if (state_ != State::kGround) {
    emit_ignored();
  }
}

void KeyDecoder::ground(std::uint8_t byte) {
  pending_ = 1;
  if (byte == kEsc) {
    state_ = State::kEscape;
  } else if (byte == 13 || byte == 10) {
    emit(kEnterKey);
  } else if (byte == erase_ || byte == 8) {
    emit(kBackspaceKey);
  } else if (byte < 0x80) {
    emit({byte, 0});
  } else if (const int n = continuations_after(byte); n > 0) {
    continuations_left_ = n;
    state_ = State::kUtf8;
  } else {
    emit_ignored();
  }
}

void KeyDecoder::feed(std::uint8_t byte) {
  switch (state_) {
    case State::kGround:
      ground(byte);
      return;
    case State::kEscape:
      if (byte == '[') {
        ++pending_;
        state_ = State::kCsi;
      } else if (byte == 'O') {
        ++pending_;
        state_ = State::kSs3;
      } else {
        // Esc followed by anything else (a key typed ahead right after it,
        // or Alt held with a key): the Esc key, then that byte on its own.
        emit(kEscKey);
        ground(byte);
      }
      return;
    case State::kCsi:
    case State::kSs3:
      if (state_ == State::kCsi && byte == '[' && pending_ == 2) {
        ++pending_;
        state_ = State::kCsiLinux;
      } else if (is_parameter_or_intermediate(byte)) {
        ++pending_;
        parameters_ = true;
      } else if (is_final(byte)) {
        ++pending_;
        emit(byte == 'D' && !parameters_ ? kLeftArrowKey : kIgnoredKey);
      } else {
        // A byte no sequence can hold: what came before is one key, the byte another.
        emit_ignored();
        ground(byte);
      }
      return;
    case State::kCsiLinux:
      if (byte >= 0x20 && byte <= 0x7E) {
        ++pending_;
        emit_ignored();
      } else {
        emit_ignored();
        ground(byte);
      }
      return;
    case State::kUtf8:
      if (is_continuation(byte)) {
        ++pending_;
        if (--continuations_left_ == 0) emit_ignored();
      } else {
        emit_ignored();
        ground(byte);
      }
      return;
  }
}

std::optional<DecodedKey> KeyDecoder::take() {
  if (keys_.empty()) return std::nullopt;
  const DecodedKey key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace counttab::terminal
