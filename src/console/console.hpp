#pragma once

#include <string_view>

namespace counttab::console {

// The console writer: the only way text reaches the display.
class Console {
 public:
  virtual ~Console() = default;

  // Writes code page 866 bytes at the cursor: 13 ends the line, 29 moves left,
  // every other byte is a character.
  virtual void console_write(std::string_view text) = 0;
  // The cursor's column, counted from 1.
  virtual int cursor_column() const = 0;
  virtual int width() const = 0;

  void console_line_end() { console_write("\r"); }

  // The program's own print: a text that would not fit on the rest of the line
  // starts on the next one.
  void console_print(std::string_view text) {
    if (cursor_column() - 1 + static_cast<int>(text.size()) > width()) console_line_end();
    console_write(text);
  }
};

}  // namespace counttab::console
