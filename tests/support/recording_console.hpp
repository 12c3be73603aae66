#pragma once

#include <string>
#include <string_view>

#include "console/console.hpp"

namespace counttab::testing {

// A console that keeps every byte written to it, in order; the column follows
// the bytes (13 back to 1, anything else one on) without wrapping.
class RecordingConsole : public console::Console {
 public:
  void console_write(std::string_view text) override {
    written_ += text;
    for (const char c : text) column_ = c == '\r' ? 1 : column_ + 1;
  }
  int cursor_column() const override { return column_; }
  int width() const override { return 80; }

  const std::string& written() const { return written_; }

 private:
  std::string written_;
  int column_ = 1;
};

}  // namespace counttab::testing
