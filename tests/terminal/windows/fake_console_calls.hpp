#pragma once

#include <deque>
#include <string>
#include <vector>

#include "terminal/windows/console_calls.hpp"

namespace counttab::testing {

// A console buffer in memory that does what the Win32 calls do to it, and
// keeps a log of the calls made.
class FakeConsoleCalls : public terminal::windows::ConsoleCalls {
 public:
  using Cell = terminal::windows::Cell;
  using CellCoord = terminal::windows::CellCoord;
  using CellRect = terminal::windows::CellRect;

  // Every cell starts as `fill` in attribute 0x1F (white on blue), so that a
  // test can tell what the program wrote.
  FakeConsoleCalls(int width, int height, terminal::windows::BufferInfo info, char16_t fill = u'.');

  std::optional<terminal::windows::BufferInfo> buffer_info() override;
  void write_cells(CellCoord at, std::span<const Cell> cells) override;
  void scroll(CellRect scroll, CellRect clip, CellCoord destination, Cell fill) override;
  void set_cursor(CellCoord at) override;
  std::optional<std::uint32_t> input_mode() override;
  void set_input_mode(std::uint32_t mode) override;
  void ignore_ctrl_c(bool ignore) override;
  bool read_key_events(std::vector<terminal::windows::KeyEvent>& out) override;

  // The row's characters as ASCII ('?' beyond it), and one cell.
  std::string row(int y) const;
  Cell cell(int x, int y) const { return cells_[index(x, y)]; }

  // The calls made, one line each ("write 3,4 len 5", "scroll ...", "cursor 2,3", ...).
  const std::vector<std::string>& log() const { return log_; }
  CellCoord cursor() const { return info_.cursor; }

  // What the console answers: no console at all, the mode, queued input
  // reads (each one the events of one ReadConsoleInputW; the input ends after
  // the last).
  bool is_console = true;
  std::uint32_t mode = 0;
  bool ctrl_c_ignored = false;
  std::deque<std::vector<terminal::windows::KeyEvent>> input;

 private:
  std::size_t index(int x, int y) const;

  int width_;
  int height_;
  terminal::windows::BufferInfo info_;
  std::vector<Cell> cells_;
  std::vector<std::string> log_;
};

}  // namespace counttab::testing
