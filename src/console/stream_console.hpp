#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "terminal/byte_sink.hpp"
#include "terminal/code_page.hpp"

namespace counttab::console {

// The console on a plain character stream (standard output, or a terminal
// whose cursor position is unknown): texts and line ends in order. The
// column is still counted, wrapping at the width, so that the line-fit rule
// works as on a screen; the stream itself gets no extra line ends. Cursor
// left (29) is written as "\b" and moves the column back within the line
// only: a stream cannot go up a line.
struct StreamOptions {
  static constexpr int kDefaultWidth = 80;
  int width = kDefaultWidth;
  // What a line end is written as: "\n", or "\r\n" on a terminal in raw mode.
  std::string_view line_end = "\n";
  // Called whenever the output moves into or out of a line's start (true: text
  // stands on the current line), so that a signal handler knows whether to
  // end that line when it gives the terminal back.
  std::function<void(bool)> line_open_changed = {};
};

class StreamConsole : public Console {
 public:
  static constexpr int kDefaultWidth = StreamOptions::kDefaultWidth;

  StreamConsole(terminal::ByteSink& sink, const terminal::CodePage& code_page,
                StreamOptions options = {});

  void console_write(std::string_view text) override;
  int cursor_column() const override { return column_; }
  int width() const override { return width_; }

  // Ends the line the output stands in, if any, so that whatever comes next
  // (the shell's prompt) starts a line of its own.
  void end_open_line();
  // The output stands at a line's start now (someone else ended the line).
  void restart_line();

 private:
  void set_line_open(bool open);

  terminal::ByteSink& sink_;
  const terminal::CodePage& code_page_;
  int width_;
  std::string line_end_;
  std::function<void(bool)> line_open_changed_;
  int column_ = 1;
  bool line_open_ = false;
};

}  // namespace counttab::console
