#pragma once

#include <string>

#include "platform/descriptors.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/key_source.hpp"

namespace counttab::terminal {

// The keyboard of a terminal in raw mode: its bytes decoded into PC keys.
class TerminalKeys : public KeySource {
 public:
  // How long the rest of an escape sequence may take before a lone Esc is the Esc key.
  static constexpr std::chrono::milliseconds kSequenceGap{50};

  // `typed_ahead`: bytes already read from the terminal, taken first.
  TerminalKeys(int fd, std::uint8_t erase_byte, std::string typed_ahead)
      : fd_(fd), decoder_(erase_byte), typed_ahead_(std::move(typed_ahead)) {}

  std::optional<Key> next_key() override;

 private:
  int fd_;
  KeyDecoder decoder_;
  std::string typed_ahead_;
  bool ended_ = false;
};

}  // namespace counttab::terminal
