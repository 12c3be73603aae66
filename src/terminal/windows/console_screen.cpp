#include "terminal/windows/console_screen.hpp"

#include <utility>

#include "terminal/cp866_unicode.hpp"

namespace counttab::terminal::windows {

ConsoleScreen::ConsoleScreen(ConsoleCalls& calls, const BufferInfo& start,
                             std::function<void(int)> hand_back_moved)
    : calls_(calls),
      width_(start.width),
      height_(start.window_bottom - start.window_top + 1),
      top_(start.window_top),
      start_{start.cursor.y - start.window_top + 1, start.cursor.x + 1},
      hand_back_moved_(std::move(hand_back_moved)),
      hand_back_(start_) {}

void ConsoleScreen::put_char(int line, int column, unsigned char byte) {
  const CellCoord at = cell_of(line, column);
  if (!run_.empty() &&
      !(at.y == run_start_.y && at.x == run_start_.x + static_cast<int>(run_.size()))) {
    flush();
  }
  if (run_.empty()) run_start_ = at;
  hand_back_.text_put(line);
  run_.push_back({cp866_shown(byte), kLightGreyOnBlack});
}

void ConsoleScreen::scroll_text_window() {
  flush();
  const int bottom = top_ + text_window_bottom(height_) - 1;
  hand_back_.text_window_scrolled(text_window_bottom(height_));
  const Cell blank{u' ', kLightGreyOnBlack};
  if (bottom == top_) {
    // A window of one line: nothing moves, the line is emptied.
    calls_.write_cells({0, top_}, std::vector<Cell>(static_cast<std::size_t>(width_), blank));
    return;
  }
  // Lines 2 to the bottom move onto line 1; the bottom line is left blank.
  calls_.scroll({0, top_ + 1, width_ - 1, bottom}, {0, top_, width_ - 1, bottom}, {0, top_}, blank);
}

void ConsoleScreen::place_cursor(int line, int column) {
  // Heard before the cells go out: an ending that comes right then already
  // knows where to leave the cursor.
  hand_back_.cursor_placed({line, column});
  if (hand_back_moved_) hand_back_moved_(top_ + hand_back_.line() - 1);
  flush();
  calls_.set_cursor(cell_of(line, column));
}

void ConsoleScreen::flush() {
  if (run_.empty()) return;
  calls_.write_cells(run_start_, run_);
  run_.clear();
}

}  // namespace counttab::terminal::windows
