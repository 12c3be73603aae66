#pragma once

#include "console/console_session.hpp"
#include "console/stream_console.hpp"
#include "terminal/byte_sink.hpp"
#include "terminal/code_page.hpp"
#include "terminal/standard_output.hpp"
#include "terminal/stream_keys.hpp"

namespace counttab::console {

// Standard output and standard input as plain byte streams, on every system.
class StreamSession : public ConsoleSession {
 public:
  StreamSession();

  Console& console() override { return console_; }
  terminal::KeySource& keys() override { return keys_; }
  // The shell's prompt is not glued to the last output line.
  void give_back() override {
    console_.end_open_line();
    dialogue_.flush();
  }
  int output_error() const override { return output_.error(); }
  bool tells_faults_on_error_stream() const override;

 private:
  terminal::StandardOutput output_;
  // The dialogue goes out whenever the program is about to wait for input.
  terminal::BufferedSink dialogue_;
  terminal::CodePage code_page_;
  StreamConsole console_;
  terminal::StreamKeys keys_;
};

}  // namespace counttab::console
