/*
 * Declares the Win32 form of ConsoleCalls, which works on two console handles kept as void*, so
 * this header needs no windows.h.
 */
#pragma once

#include "terminal/windows/console_calls.hpp"

namespace counttab::terminal::windows {

// The console calls made through Win32 on the given input and output handles.
class Win32ConsoleCalls final : public ConsoleCalls {
 public:
  // The handles are only stored. Nothing in this class closes them.
  Win32ConsoleCalls(void* input, void* output) : input_(input), output_(output) {}

  std::optional<BufferInfo> buffer_info() override;
  void write_cells(CellCoord at, std::span<const Cell> cells) override;
  void scroll(CellRect scroll, CellRect clip, CellCoord destination, Cell fill) override;
  void set_cursor(CellCoord at) override;
  std::optional<std::uint32_t> input_mode() override;
  void set_input_mode(std::uint32_t mode) override;
  void ignore_ctrl_c(bool ignore) override;
  bool read_key_events(std::vector<KeyEvent>& out) override;

 private:
  // Used for the input mode and for reading key events.
  void* input_;
  // Used for cells, scrolling, the cursor and the buffer info.
  void* output_;
};

}  // namespace counttab::terminal::windows
