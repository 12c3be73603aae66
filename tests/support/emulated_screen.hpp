#pragma once

// A terminal emulated by libvterm: bytes a program wrote go in, the screen a
// person would see comes out, lines and columns counted from 1. Not locked:
// the owner serialises its use.

#include <functional>
#include <string>
#include <string_view>

#include "terminal/screen.hpp"

struct VTerm;
struct VTermScreen;

namespace counttab::testing {

using terminal::ScreenPosition;

// One cell of the emulated screen.
struct ScreenCell {
  std::string text;     // UTF-8; empty for a cell never written
  int foreground = -1;  // palette index, -1 for the terminal's default colour
  int background = -1;
};

class EmulatedScreen {
 public:
  // `answer` hears the terminal's own replies (cursor position reports).
  EmulatedScreen(int lines, int columns, std::function<void(std::string_view)> answer = {});
  ~EmulatedScreen();
  EmulatedScreen(const EmulatedScreen&) = delete;
  EmulatedScreen& operator=(const EmulatedScreen&) = delete;

  void feed(std::string_view bytes);

  int lines() const { return lines_; }
  int columns() const { return columns_; }
  ScreenCell cell(int line, int column) const;
  ScreenPosition cursor() const;
  // The line's text as UTF-8, cells never written shown as blanks, all of them.
  std::string full_line_text(int line) const;
  // The same with trailing blanks removed.
  std::string line_text(int line) const;
  // Every line, numbered, with the cursor: for failure messages.
  std::string dump() const;

 private:
  static void on_output(const char* bytes, std::size_t length, void* user);

  int lines_;
  int columns_;
  std::function<void(std::string_view)> answer_;
  VTerm* vterm_;
  VTermScreen* screen_;
};

}  // namespace counttab::testing
