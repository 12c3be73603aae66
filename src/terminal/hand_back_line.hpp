#pragma once

#include <algorithm>

#include "terminal/screen.hpp"

namespace counttab::terminal {

// Where a screen is given back to the shell: column 1 of the line below the
// visible cursor (its own line when it stands in column 1), and below the
// lowest line that holds the program's text. One past the screen's last line
// means: the whole screen scrolls by one first.
class HandBackLine {
 public:
  explicit HandBackLine(ScreenPosition cursor) : cursor_(cursor) {}

  void text_put(int line) { lowest_text_line_ = std::max(lowest_text_line_, line); }
  // The text window, lines 1 to `bottom`, moved up by one.
  void text_window_scrolled(int bottom) {
    if (lowest_text_line_ <= bottom) lowest_text_line_ = std::max(lowest_text_line_ - 1, 0);
  }
  void cursor_placed(ScreenPosition cursor) { cursor_ = cursor; }
  // The cursor stands elsewhere now, and what the screen showed before is no
  // longer the program's text.
  void restart(ScreenPosition cursor) {
    cursor_ = cursor;
    lowest_text_line_ = 0;
  }

  ScreenPosition cursor() const { return cursor_; }
  int line() const {
    const int below_cursor = cursor_.line + (cursor_.column == 1 ? 0 : 1);
    return std::max(below_cursor, lowest_text_line_ + 1);
  }

 private:
  ScreenPosition cursor_;
  int lowest_text_line_ = 0;  // 0: none
};

}  // namespace counttab::terminal
