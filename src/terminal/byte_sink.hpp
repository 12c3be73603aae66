#pragma once

#include <string>
#include <string_view>

namespace counttab::terminal {

// Where display bytes go: the terminal, standard output, or a test's buffer.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // One request for the whole run of bytes.
  virtual void write_bytes(std::string_view bytes) = 0;
};

// A sink on an open file descriptor. Once a write has failed, the rest of the
// bytes are dropped and the error is kept for the ending to report.
class FdSink : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  void write_bytes(std::string_view bytes) override;
  // The errno of the first write that failed; 0 while none has.
  int error() const { return error_; }

 private:
  int fd_;
  int error_ = 0;
};

// Holds what is written until flush() hands it on in one request: a dialogue
// on a plain stream then costs a write for each wait for input, not one for
// every echoed character.
class BufferedSink : public ByteSink {
 public:
  explicit BufferedSink(ByteSink& to) : to_(to) {}
  BufferedSink(const BufferedSink&) = delete;
  BufferedSink& operator=(const BufferedSink&) = delete;
  ~BufferedSink() override { flush(); }
  void write_bytes(std::string_view bytes) override { held_ += bytes; }
  void flush();

 private:
  ByteSink& to_;
  std::string held_;
};

}  // namespace counttab::terminal
