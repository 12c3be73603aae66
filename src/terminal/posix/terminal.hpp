#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "terminal/screen.hpp"

namespace counttab::terminal {

// The terminal on standard input, taken over for the run: raw keys (no echo,
// no line editing, Ctrl+C and Ctrl+Z as plain keys, the quit key still ending
// the process) from the start; the display (the text window as its scroll
// region, light grey on black) once its cursor position is known.
class Terminal {
 public:
  // How long the terminal has to answer the cursor position report.
  static constexpr std::chrono::milliseconds kAnswerDeadline{500};
  // The size taken when the terminal reports none (serial lines, fresh ptys).
  static constexpr int kDefaultWidth = 80;
  static constexpr int kDefaultHeight = 25;

  // Nullptr, with nothing changed, where standard input is no terminal.
  static std::unique_ptr<Terminal> take_over();
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  int fd() const { return fd_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // False for a terminal without cursor addressing (TERM=dumb): it is not
  // asked anything and gets no escape sequence.
  bool addressable() const { return addressable_; }
  // The byte the terminal's erase key sends.
  std::uint8_t erase_byte() const { return erase_byte_; }
  // The bytes that were typed ahead before the terminal went raw.
  std::string take_typed_ahead() { return std::move(typed_ahead_); }

  // Takes the display over with the cursor at `cursor`: light grey on black,
  // the text window as the scroll region. Again after a stop.
  void take_display(ScreenPosition cursor);

  // Modes, scroll region and attribute as they were, the cursor on a fresh
  // line below the program's text. Once; the destructor does it when nobody did.
  void give_back();

 private:
  Terminal() = default;
  // take_over() once standard input is known to be a terminal.
  static std::unique_ptr<Terminal> take_over_terminal();

  int fd_ = -1;
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
  bool addressable_ = true;
  std::uint8_t erase_byte_ = 127;
  std::string typed_ahead_;
};

}  // namespace counttab::terminal
