#pragma once

#include <functional>
#include <vector>

#include "terminal/hand_back_line.hpp"
#include "terminal/screen.hpp"
#include "terminal/windows/console_calls.hpp"

namespace counttab::terminal::windows {

// The Windows console as the cell screen: the rows of the window visible at
// the start, the buffer's full width. Characters go into the cells directly
// (as UTF-16, light grey on black), so neither the console's code page nor
// its current attribute changes; the text window scrolls by the console's own
// scroll call. Cells written side by side go out as one call when the cursor
// is placed.
class ConsoleScreen : public Screen {
 public:
  // `hand_back_moved` hears, at every placement of the visible cursor, the
  // buffer row whose column 0 the console is to be given back at (the line of
  // HandBackLine; the row below the window's last means a scroll).
  ConsoleScreen(ConsoleCalls& calls, const BufferInfo& start,
                std::function<void(int)> hand_back_moved = {});

  int width() const override { return width_; }
  int height() const override { return height_; }
  ScreenPosition start() const override { return start_; }
  void put_char(int line, int column, unsigned char byte) override;
  void scroll_text_window() override;
  void place_cursor(int line, int column) override;

 private:
  CellCoord cell_of(int line, int column) const { return {column - 1, top_ + line - 1}; }
  void flush();

  ConsoleCalls& calls_;
  int width_;
  int height_;
  int top_;  // the buffer row of line 1
  ScreenPosition start_;
  std::function<void(int)> hand_back_moved_;
  HandBackLine hand_back_;
  CellCoord run_start_;  // where the pending cells begin
  std::vector<Cell> run_;
};

}  // namespace counttab::terminal::windows
