/*
 * Maps each byte to its code page glyph, or a line end to the configured line end, and sends a
 * whole write as one batch. It counts the column and tells the callback whether text stands on the
 * current line.
 */
#include "console/stream_console.hpp"

#include "console/console_bytes.hpp"

namespace counttab::console {

StreamConsole::StreamConsole(terminal::ByteSink& sink, const terminal::CodePage& code_page,
                             StreamOptions options)
    : sink_(sink),
      code_page_(code_page),
      width_(options.width),
      line_end_(options.line_end),
      line_open_changed_(std::move(options.line_open_changed)) {}

void StreamConsole::set_line_open(bool open) {
  // Only changes reach the callback, so writes that leave the line open report nothing.
  if (open == line_open_) return;
  line_open_ = open;
  if (line_open_changed_) line_open_changed_(open);
}

void StreamConsole::console_write(std::string_view text) {
  std::string bytes;
  bool open = line_open_;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == kLineEndByte) {
      bytes += line_end_;
      column_ = 1;
      open = false;
    } else if (byte == kCursorLeftByte) {
      if (column_ > 1) {
        bytes += '\b';
        --column_;
      }
    } else {
      bytes += code_page_.glyph(byte);
      // The column wraps without any byte written: with width 80, the 81st glyph counts as column
      // 1.
      if (++column_ > width_) column_ = 1;
      open = true;
    }
  }
  // Heard before the write: an ending that comes during it adds a line end too many
  // rather than one too few.
  if (open) set_line_open(true);
  if (!bytes.empty()) sink_.write_bytes(bytes);
  if (!open) set_line_open(false);
}

void StreamConsole::end_open_line() {
  if (line_open_) console_write("\r");
}

void StreamConsole::restart_line() {
  column_ = 1;
  set_line_open(false);
}

}  // namespace counttab::console
