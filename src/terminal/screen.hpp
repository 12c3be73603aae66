#pragma once

#include <algorithm>

namespace counttab::terminal {

// A place on the screen, lines and columns counted from 1.
struct ScreenPosition {
  int line = 1;
  int column = 1;
  friend constexpr bool operator==(const ScreenPosition&, const ScreenPosition&) = default;
};

// The text window is lines 1 to 24 (the whole screen when it is shorter): only
// it scrolls; line 25 and any line below keep what they show.
inline constexpr int kTextWindowLines = 24;
constexpr int text_window_bottom(int screen_height) {
  return std::min(kTextWindowLines, screen_height);
}

// A text screen addressed by cells, lines and columns counted from 1.
class Screen {
 public:
  virtual ~Screen() = default;

  virtual int width() const = 0;
  virtual int height() const = 0;
  // Where the cursor stood when the program took the screen over.
  virtual ScreenPosition start() const = 0;

  // Puts one code page 866 byte into a cell, light grey on black.
  virtual void put_char(int line, int column, unsigned char byte) = 0;
  // Moves the text window's lines 2 to its bottom up by one; the bottom line
  // becomes blank; lines below the window stay.
  virtual void scroll_text_window() = 0;
  // Shows the visible cursor at the cell, and hands what is pending to the display.
  virtual void place_cursor(int line, int column) = 0;
};

}  // namespace counttab::terminal
