#pragma once

#include <optional>
#include <string_view>

#include "terminal/byte_sink.hpp"

namespace counttab::terminal::windows {

// Standard output for the stream console, which writes UTF-8. A console there
// gets the text as UTF-16 through WriteConsoleW, so that its code page does
// not matter; a file or a pipe gets the bytes as they are. Once a write has
// failed, the rest is dropped and the error kept for the ending to report.
class StandardOutput : public ByteSink {
 public:
  StandardOutput();
  void write_bytes(std::string_view bytes) override;
  // The errno of the first write that failed; 0 while none has.
  int error() const { return console_ ? console_error_ : bytes_.error(); }
  // The console's width, where standard output is one.
  std::optional<int> width() const;

 private:
  void* handle_;
  bool console_;
  int console_error_ = 0;
  FdSink bytes_{1};
};

}  // namespace counttab::terminal::windows
