#pragma once

#include <string>

#include "platform/fd_reader.hpp"
#include "platform/key_decoder.hpp"
#include "platform/key_source.hpp"

namespace counttab::platform {

// The keyboard of a terminal in raw mode: its bytes decoded into PC keys.
class TerminalKeys : public KeySource {
 public:
  // How long the rest of an escape sequence may take before a lone Esc is the Esc key.
  static constexpr std::chrono::milliseconds kSequenceGap{50};

  // `typed_ahead`: bytes already read from the terminal, taken first.
  TerminalKeys(int fd, std::uint8_t erase_byte, std::string typed_ahead)
      : reader_(fd), decoder_(erase_byte), unread_(std::move(typed_ahead)) {}

  std::optional<Key> next_key() override;

 private:
  FdReader reader_;
  KeyDecoder decoder_;
  std::string unread_;
  bool ended_ = false;
};

}  // namespace counttab::platform
