#pragma once

#include "console/console.hpp"
#include "terminal/screen.hpp"

namespace counttab::console {

// The console on a cell-addressed screen: the cursor model, the wrap at the
// last column and the scrolling text window above line 25.
class ScreenConsole : public Console {
 public:
  // The cursor starts where the screen says it stood at the program's start.
  explicit ScreenConsole(terminal::Screen& screen);

  void console_write(std::string_view text) override;
  int cursor_column() const override { return column_; }
  int width() const override { return screen_.width(); }
  int cursor_line() const { return line_; }
  // The cursor stands elsewhere now (after a stop and continue).
  void restart_at(terminal::ScreenPosition cursor);

 private:
  void line_end();
  void cursor_left();

  terminal::Screen& screen_;
  int line_;
  int column_;
};

}  // namespace counttab::console
