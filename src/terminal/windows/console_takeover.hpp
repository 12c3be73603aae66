#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "terminal/windows/console_calls.hpp"

namespace counttab::terminal::windows {

// The console taken over for the run: raw keys (no line editing, no echo, no
// processed keys, so Ctrl+C is a key; no window, mouse or escape-sequence
// input) and Ctrl+C signals ignored. Nothing else changes: the screen is
// written cell by cell, so the output modes, the code page and the current
// attribute stay the user's own, and the visible cursor is already where the
// console's cursor is. Given back, the cursor goes to column 1 of the row the
// screen last noted, so that the shell does not go on in the program's line.
class ConsoleTakeover {
 public:
  static std::uint32_t raw_input_mode(std::uint32_t original);

  // Nullptr, with nothing changed, when the input or the output is not a console.
  static std::unique_ptr<ConsoleTakeover> take_over(ConsoleCalls& calls);

  const BufferInfo& start() const { return start_; }

  // The buffer row whose first column the shell is to get; the row below the
  // buffer's last: its rows move up by one first. Safe to call while another
  // thread gives the console back.
  void note_hand_back_row(int row) { hand_back_row_ = row; }

  // The cursor at the noted row, then the input mode and the Ctrl+C handling
  // as they were. Once; safe to call from another thread (the console's
  // control handler) at the same time.
  void give_back();

 private:
  static constexpr int kNoRow = -1;  // nothing noted: the cursor stays

  void place_cursor_for_shell();

  ConsoleTakeover(ConsoleCalls& calls, std::uint32_t original_mode, const BufferInfo& start)
      : calls_(calls), original_mode_(original_mode), start_(start) {}

  ConsoleCalls& calls_;
  std::uint32_t original_mode_;
  BufferInfo start_;
  std::atomic<bool> taken_{true};
  std::atomic<int> hand_back_row_{kNoRow};
};

}  // namespace counttab::terminal::windows
