#pragma once

#include "console/console.hpp"
#include "terminal/byte_sink.hpp"
#include "terminal/code_page.hpp"

namespace counttab::console {

// The console on a plain character stream (no terminal): texts and line ends
// in order, a line end written as "\n". The column is still counted, wrapping
// at the width, so that the line-fit rule works as on a screen; the stream
// itself gets no extra line ends. Cursor left (29) is written as "\b" and moves
// the column back within the line only: a stream cannot go up a line.
class StreamConsole : public Console {
 public:
  static constexpr int kDefaultWidth = 80;

  StreamConsole(terminal::ByteSink& sink, const terminal::CodePage& code_page,
                int width = kDefaultWidth)
      : sink_(sink), code_page_(code_page), width_(width) {}

  void console_write(std::string_view text) override;
  int cursor_column() const override { return column_; }
  int width() const override { return width_; }

 private:
  terminal::ByteSink& sink_;
  const terminal::CodePage& code_page_;
  int width_;
  int column_ = 1;
};

}  // namespace counttab::console
