#pragma once

#include <optional>
#include <string_view>

#include "platform/descriptors.hpp"
#include "terminal/byte_sink.hpp"
#include "terminal/code_page.hpp"

namespace counttab::terminal {

// Standard output for the stream console. Once a write has failed, the rest
// is dropped and the error kept for the ending to report.
class StandardOutput : public ByteSink {
 public:
  StandardOutput();
  void write_bytes(std::string_view bytes) override;
  // The errno of the first write that failed; 0 while none has.
  int error() const { return console_ != nullptr ? console_error_ : bytes_.error(); }
  // The width of the terminal or console there, where it is one that knows it.
  std::optional<int> width() const;
  // The character set the text is written in there.
  CodePage code_page() const;

 private:
  // The system's console where standard output is one that takes text
  // rather than bytes (Windows); nullptr wherever the bytes go as they are.
  void* console_ = nullptr;
  int console_error_ = 0;
  FdSink bytes_{platform::kStandardOutput};
};

}  // namespace counttab::terminal
