#pragma once

#include <memory>

#include "terminal/windows/console_calls.hpp"

namespace counttab::terminal::windows {

// The Windows console of the process, taken over for the run (see
// ConsoleTakeover) and given back at every end: the program's own, exit(),
// abort(), and Ctrl+Break or the console window closing, after which the
// system's default handling ends the process. One console per process.
class Win32Console {
 public:
  // Nullptr, with nothing changed, when standard input is not a console.
  // The screen is the console itself (CONOUT$), whatever standard output is.
  static std::unique_ptr<Win32Console> take_over();
  ~Win32Console();
  Win32Console(const Win32Console&) = delete;
  Win32Console& operator=(const Win32Console&) = delete;

  ConsoleCalls& calls();
  const BufferInfo& start() const;
  // Where the shell gets the console back (ConsoleTakeover::note_hand_back_row).
  void note_hand_back_row(int row);
  // Once; the destructor does it when nobody did.
  void give_back();

 private:
  Win32Console() = default;
};

}  // namespace counttab::terminal::windows
