/*
 * Keeps the screen as one row-major vector of bytes with 1-based lines and columns. Every access
 * goes through index(), which throws std::out_of_range for a position off the screen. Scrolls and
 * cursor placements are counted so that tests can check them.
 */
#include "fake_screen.hpp"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace counttab::testing {

FakeScreen::FakeScreen(int width, int height, Position start, char fill)
    : width_(width),
      height_(height),
      start_(start),
      cells_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
             static_cast<unsigned char>(fill)),
      visible_cursor_(start) {}

std::size_t FakeScreen::index(int line, int column) const {
  // A console that strays off the screen is the fault these tests look for.
  if (line < 1 || line > height_ || column < 1 || column > width_) {
    throw std::out_of_range("cell " + std::to_string(line) + "," + std::to_string(column) +
                            " is off the screen");
  }
  return static_cast<std::size_t>(line - 1) * static_cast<std::size_t>(width_) +
         static_cast<std::size_t>(column - 1);
}

void FakeScreen::put_char(int line, int column, unsigned char byte) {
  cells_[index(line, column)] = byte;
}

void FakeScreen::scroll_text_window() {
  const std::ptrdiff_t width = width_;
  const std::ptrdiff_t bottom = terminal::text_window_bottom(height_);
  const auto first = cells_.begin();
  std::copy(first + width, first + bottom * width, first);
  std::fill(first + (bottom - 1) * width, first + bottom * width, ' ');
  ++scrolls_;
}

void FakeScreen::place_cursor(int line, int column) {
  // Called only for its bounds check.
  index(line, column);
  visible_cursor_ = {line, column};
  ++placements_;
}

std::string FakeScreen::line(int line) const {
  const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(index(line, 1));
  return std::string(first, first + width_);
}

unsigned char FakeScreen::cell(int line, int column) const {
  return cells_[index(line, column)];
}

}  // namespace counttab::testing
