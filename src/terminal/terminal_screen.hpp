#pragma once

#include <functional>
#include <string>

#include "terminal/byte_sink.hpp"
#include "terminal/code_page.hpp"
#include "terminal/hand_back_line.hpp"
#include "terminal/screen.hpp"

namespace counttab::terminal {

// A Screen on an ANSI terminal whose scroll region is the text window. It
// keeps track of where the terminal's own cursor is and sends only what
// changes: a cell is its character (moving the cursor first only when it is
// elsewhere), and what piles up goes out as one write when the cursor is
// placed. After a character in the last column the terminal's cursor waits
// there (deferred wrap), so the next move is always sent explicitly.
class TerminalScreen : public Screen {
 public:
  // `hand_back_moved` is called at every placement of the visible cursor with
  // the line where the terminal is to be left when given back (hand_back_line()),
  // so that a signal handler can give it back without asking the screen.
  TerminalScreen(ByteSink& sink, const CodePage& code_page, int width, int height,
                 ScreenPosition start, std::function<void(int)> hand_back_moved = {});

  int width() const override { return width_; }
  int height() const override { return height_; }
  ScreenPosition start() const override { return start_; }
  void put_char(int line, int column, unsigned char byte) override;
  void scroll_text_window() override;
  void place_cursor(int line, int column) override;

  // The line whose column 1 the shell should get (HandBackLine).
  int hand_back_line() const;
  // The terminal's cursor stands at `cursor` now (after a stop and continue);
  // what the screen showed before is no longer the program's to track.
  void relocate(ScreenPosition cursor);

 private:
  void move_to(int line, int column);

  ByteSink& sink_;
  const CodePage& code_page_;
  int width_;
  int height_;
  ScreenPosition start_;
  std::function<void(int)> hand_back_moved_;
  std::string pending_;
  // The terminal's cursor; after the last column it stands at column W with
  // the wrap deferred, a state whose next move only an absolute one makes sure.
  ScreenPosition terminal_cursor_;
  bool wrap_deferred_ = false;
  HandBackLine hand_back_;  // follows the visible cursor
};

// The bytes that put the terminal's cursor at a position: ESC [ line ; column H.
std::string cursor_position_sequence(int line, int column);

// The bytes that take a terminal's display over: light grey on black, the
// text window as the scroll region, the cursor back at `cursor` (setting the
// region homes it).
std::string takeover_sequence(int height, ScreenPosition cursor);

}  // namespace counttab::terminal
