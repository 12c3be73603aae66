#pragma once

#include <string>
#include <vector>

#include "terminal/screen.hpp"

namespace counttab::testing {

// A screen of cells in memory, for checking where the console puts each byte.
class FakeScreen : public terminal::Screen {
 public:
  using Position = terminal::ScreenPosition;

  // Cells start as `fill`, so that a test can tell written blanks from untouched cells.
  FakeScreen(int width, int height, Position start, char fill = '.');

  int width() const override { return width_; }
  int height() const override { return height_; }
  Position start() const override { return start_; }
  void put_char(int line, int column, unsigned char byte) override;
  void scroll_text_window() override;
  void place_cursor(int line, int column) override;

  // The line's bytes, all `width` of them.
  std::string line(int line) const;
  unsigned char cell(int line, int column) const;
  // Where place_cursor last put the visible cursor (the start until then).
  Position visible_cursor() const { return visible_cursor_; }
  int scrolls() const { return scrolls_; }
  int placements() const { return placements_; }

 private:
  std::size_t index(int line, int column) const;

  int width_;
  int height_;
  Position start_;
  std::vector<unsigned char> cells_;
  Position visible_cursor_;
  int scrolls_ = 0;
  int placements_ = 0;
};

}  // namespace counttab::testing
