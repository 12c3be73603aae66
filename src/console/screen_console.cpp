/*
 * Keeps its own line and column, clamped into the screen, and turns each written byte into a
 * cursor move or a cell put; the screen's cursor is placed once, after the whole text.
 */
#include "console/screen_console.hpp"

#include <algorithm>

#include "console/console_bytes.hpp"

namespace counttab::console {

ScreenConsole::ScreenConsole(terminal::Screen& screen)
    : screen_(screen),
      line_(std::clamp(screen.start().line, 1, screen.height())),
      column_(std::clamp(screen.start().column, 1, screen.width())) {}

void ScreenConsole::restart_at(terminal::ScreenPosition cursor) {
  line_ = std::clamp(cursor.line, 1, screen_.height());
  column_ = std::clamp(cursor.column, 1, screen_.width());
}

void ScreenConsole::console_write(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == kLineEndByte) {
      line_end();
    } else if (byte == kCursorLeftByte) {
      cursor_left();
    } else {
      screen_.put_char(line_, column_, byte);
      // A character in the last column wraps: on a screen 80 wide, one written at column 80 leaves
      // the cursor at column 1 of the next line.
      if (++column_ > screen_.width()) line_end();
    }
  }
  screen_.place_cursor(line_, column_);
}

void ScreenConsole::line_end() {
  column_ = 1;
  const int bottom = terminal::text_window_bottom(screen_.height());
  // At the window's bottom the window scrolls and the cursor stays on that line rather than moving
  // below it.
  if (line_ >= bottom) {
    screen_.scroll_text_window();
    line_ = bottom;
  } else {
    ++line_;
  }
}

void ScreenConsole::cursor_left() {
  if (column_ > 1) {
    --column_;
  } else if (line_ > 1) {
    --line_;
    column_ = screen_.width();
  }
}

}  // namespace counttab::console
