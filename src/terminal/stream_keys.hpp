#pragma once

#include <string>

#include "platform/descriptors.hpp"
#include "terminal/key_source.hpp"

namespace counttab::terminal {

// The keyboard as a plain byte stream (standard input without a terminal):
// each byte is a key with that character code, except that a line ends at LF
// or CR, a CR LF pair being one line end, and each line end is Enter. A last
// line without its line end still ends with Enter before the input ends; a
// read that fails ends the input at once.
class StreamKeys : public KeySource {
 public:
  // `typed_ahead`: bytes of this input read before, taken first.
  explicit StreamKeys(int fd, std::string typed_ahead = {})
      : fd_(fd), typed_ahead_(std::move(typed_ahead)) {}
  std::optional<Key> next_key() override;
  int read_error() const override { return read_error_; }

 private:
  int fd_;
  std::string typed_ahead_;
  std::size_t next_ = 0;
  bool after_cr_ = false;
  bool line_open_ = false;
  bool ended_ = false;
  int read_error_ = 0;
};

}  // namespace counttab::terminal
