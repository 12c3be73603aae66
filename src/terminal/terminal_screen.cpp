#include "terminal/terminal_screen.hpp"

namespace counttab::terminal {

std::string cursor_position_sequence(int line, int column) {
  return "\x1b[" + std::to_string(line) + ";" + std::to_string(column) + "H";
}

std::string takeover_sequence(int height, ScreenPosition cursor) {
  return "\x1b[0;37;40m\x1b[1;" + std::to_string(text_window_bottom(height)) + "r" +
         cursor_position_sequence(cursor.line, cursor.column);
}

TerminalScreen::TerminalScreen(ByteSink& sink, const CodePage& code_page, int width, int height,
                               ScreenPosition start, std::function<void(int)> hand_back_moved)
    : sink_(sink),
      code_page_(code_page),
      width_(width),
      height_(height),
      start_(start),
      hand_back_moved_(std::move(hand_back_moved)),
      terminal_cursor_(start),
      hand_back_(start) {}

void TerminalScreen::move_to(int line, int column) {
  const ScreenPosition target{line, column};
  if (!wrap_deferred_ && terminal_cursor_ == target) return;
  if (!wrap_deferred_ && terminal_cursor_.line == line && terminal_cursor_.column == column + 1) {
    pending_ += '\b';
  } else if (terminal_cursor_.line == line && column == 1) {
    pending_ += '\r';  // also ends a deferred wrap on this line
  } else {
    pending_ += cursor_position_sequence(line, column);
  }
  terminal_cursor_ = target;
  wrap_deferred_ = false;
}

void TerminalScreen::put_char(int line, int column, unsigned char byte) {
  move_to(line, column);
  pending_ += code_page_.glyph(byte);
  hand_back_.text_put(line);
  if (column == width_) {
    wrap_deferred_ = true;
  } else {
    ++terminal_cursor_.column;
  }
}

void TerminalScreen::scroll_text_window() {
  // A line feed on the scroll region's bottom line scrolls the region alone.
  // The console's cursor goes to column 1 after a scroll in any case.
  const int bottom = text_window_bottom(height_);
  move_to(bottom, 1);
  pending_ += '\n';
  hand_back_.text_window_scrolled(bottom);
}

int TerminalScreen::hand_back_line() const {
  return hand_back_.line();
}

void TerminalScreen::relocate(ScreenPosition cursor) {
  pending_.clear();
  terminal_cursor_ = cursor;
  wrap_deferred_ = false;
  hand_back_.restart(cursor);
  if (hand_back_moved_) hand_back_moved_(hand_back_line());
}

void TerminalScreen::place_cursor(int line, int column) {
  move_to(line, column);
  hand_back_.cursor_placed({line, column});
  // Heard before the write: once the bytes are on the screen, an ending that
  // comes right then already knows where to leave the cursor.
  if (hand_back_moved_) hand_back_moved_(hand_back_line());
  if (!pending_.empty()) {
    sink_.write_bytes(pending_);
    pending_.clear();
  }
}

}  // namespace counttab::terminal
