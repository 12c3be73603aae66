#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "terminal/cursor_report.hpp"

namespace counttab::terminal {

// The controlling terminal, taken over for the run: raw keys (no echo, no line
// editing, Ctrl+C and Ctrl+Z as plain keys, the quit key still ending the
// process), the text window as its scroll region, light grey on black.
class Terminal {
 public:
  // How long the terminal has to answer the cursor position report.
  static constexpr std::chrono::milliseconds kAnswerDeadline{500};

  // Nullptr, with nothing changed, where there is no controlling terminal, it
  // has no size, it is a "dumb" one (TERM=dumb: no cursor addressing), or it
  // does not answer the cursor position report in time. Keys that arrived
  // while it was being asked are then left in `keys_read`.
  static std::unique_ptr<Terminal> take_over(
      std::string& keys_read, std::chrono::milliseconds answer_deadline = kAnswerDeadline);
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  int fd() const { return fd_; }
  int width() const { return width_; }
  int height() const { return height_; }
  CursorPosition start() const { return start_; }
  // The byte the terminal's erase key sends.
  std::uint8_t erase_byte() const { return erase_byte_; }
  // Keys that arrived while the terminal was answering: they come first.
  std::string take_typed_ahead() { return std::move(typed_ahead_); }

  // Modes, scroll region and attribute as they were, the cursor where it was
  // last placed. Once; the destructor does it when nobody did.
  void give_back();

 private:
  Terminal() = default;

  int fd_ = -1;
  int width_ = 0;
  int height_ = 0;
  CursorPosition start_;
  std::uint8_t erase_byte_ = 127;
  std::string typed_ahead_;
};

// The width of the terminal behind `fd`, if it is one that knows its width.
std::optional<int> terminal_width(int fd);

}  // namespace counttab::terminal
