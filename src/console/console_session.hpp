#pragma once

#include <memory>

#include "console/console.hpp"
#include "terminal/key_source.hpp"

namespace counttab::console {

// The display and keyboard of one run: the terminal on standard input (a
// screen where its cursor position is known, a plain stream of text where it
// is not, its keys raw in both), or, where standard input is no terminal,
// standard input and standard output as plain byte streams.
class ConsoleSession {
 public:
  // Takes the terminal over: raw keys, the text window's scroll region, the
  // text attribute. Never discards keys typed ahead.
  static std::unique_ptr<ConsoleSession> open();

  ConsoleSession() = default;
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;
  // Gives back whatever give_back has not.
  virtual ~ConsoleSession() = default;

  virtual Console& console() = 0;
  virtual terminal::KeySource& keys() = 0;
  // The display part of the ending: the output on a fresh line below
  // everything the program showed, the terminal's modes, scroll region and
  // attribute as they were. Safe to call more than once.
  virtual void give_back() = 0;
  // The errno of the first write to standard output that failed (in stream
  // mode, where the dialogue goes there); 0 while none has.
  virtual int output_error() const { return 0; }
  // Whether a fault's message, shown in the dialogue, is also for standard
  // error: where the dialogue is a stream that may go where no one looks
  // (discarded, a file) and standard error is another file.
  virtual bool tells_faults_on_error_stream() const { return false; }
};

}  // namespace counttab::console
