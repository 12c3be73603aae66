#pragma once

#include <functional>
#include <string>

#include "terminal/byte_sink.hpp"
#include "terminal/code_page.hpp"
#include "terminal/cursor_report.hpp"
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
  // `cursor_placed` hears every placement of the visible cursor (where the
  // terminal is to leave it when given back).
  TerminalScreen(ByteSink& sink, const CodePage& code_page, int width, int height,
                 CursorPosition start, std::function<void(CursorPosition)> cursor_placed = {});

  int width() const override { return width_; }
  int height() const override { return height_; }
  int start_line() const override { return start_.line; }
  int start_column() const override { return start_.column; }
  void put_char(int line, int column, unsigned char byte) override;
  void scroll_text_window() override;
  void place_cursor(int line, int column) override;

 private:
  void move_to(int line, int column);

  ByteSink& sink_;
  const CodePage& code_page_;
  int width_;
  int height_;
  CursorPosition start_;
  std::function<void(CursorPosition)> cursor_placed_;
  std::string pending_;
  // The terminal's cursor; after the last column it stands at column W with
  // the wrap deferred, a state whose next move only an absolute one makes sure.
  CursorPosition terminal_cursor_;
  bool wrap_deferred_ = false;
};

// The bytes that put the terminal's cursor at a position: ESC [ line ; column H.
std::string cursor_position_sequence(int line, int column);

// The bytes that take a terminal's display over: light grey on black, the
// text window as the scroll region, the cursor back at `start` (setting the
// region homes it).
std::string takeover_sequence(int height, CursorPosition start);

}  // namespace counttab::terminal
