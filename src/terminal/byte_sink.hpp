#pragma once

#include <string_view>

namespace counttab::terminal {

// Where display bytes go: the terminal, standard output, or a test's buffer.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // One request for the whole run of bytes.
  virtual void write_bytes(std::string_view bytes) = 0;
};

// A sink on an open file descriptor. A display that cannot be written to has
// nowhere to report it: the rest of the bytes are dropped.
class FdSink : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  void write_bytes(std::string_view bytes) override;

 private:
  int fd_;
};

}  // namespace counttab::terminal
