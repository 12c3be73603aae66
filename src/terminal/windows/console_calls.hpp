#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace counttab::terminal::windows {

// The few Win32 console calls the program makes, with plain types, so that
// tests can put a console of their own in. Cells are addressed as the console
// buffer addresses them: columns and rows from 0.

struct CellCoord {
  int x = 0;
  int y = 0;
  friend bool operator==(const CellCoord&, const CellCoord&) = default;
};

// Inclusive on all four sides, as the console's rectangles are.
struct CellRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const CellRect&, const CellRect&) = default;
};

struct Cell {
  char16_t character = u' ';
  std::uint16_t attribute = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

inline constexpr std::uint16_t kLightGreyOnBlack = 7;

// The screen buffer: its width and rows, the rows of its visible window, the
// cursor.
struct BufferInfo {
  int width = 0;
  int rows = 0;
  int window_top = 0;
  int window_bottom = 0;
  CellCoord cursor;
};

// A key event of the console input, as the console reports it.
struct KeyEvent {
  bool down = true;
  std::uint16_t repeat = 1;
  std::uint16_t virtual_key = 0;
  std::uint16_t scan_code = 0;
  char16_t character = 0;
  std::uint32_t control_keys = 0;
};

// The console input modes the program changes (the Win32 ENABLE_* values).
namespace input_mode {
inline constexpr std::uint32_t kProcessed = 0x0001;
inline constexpr std::uint32_t kLine = 0x0002;
inline constexpr std::uint32_t kEcho = 0x0004;
inline constexpr std::uint32_t kWindow = 0x0008;
inline constexpr std::uint32_t kMouse = 0x0010;
inline constexpr std::uint32_t kVirtualTerminal = 0x0200;
}  // namespace input_mode

class ConsoleCalls {
 public:
  virtual ~ConsoleCalls() = default;

  // GetConsoleScreenBufferInfo; nullopt when the output is not a console.
  virtual std::optional<BufferInfo> buffer_info() = 0;
  // WriteConsoleOutputW: the cells side by side in one row from `at`; the
  // cursor does not move.
  virtual void write_cells(CellCoord at, std::span<const Cell> cells) = 0;
  // ScrollConsoleScreenBufferW: the `scroll` rectangle moves to `destination`,
  // only cells inside `clip` change, and what it leaves uncovered becomes `fill`.
  virtual void scroll(CellRect scroll, CellRect clip, CellCoord destination, Cell fill) = 0;
  // SetConsoleCursorPosition; a row below the window moves the window down to it.
  virtual void set_cursor(CellCoord at) = 0;

  // GetConsoleMode and SetConsoleMode of the input; nullopt when it is not a console.
  virtual std::optional<std::uint32_t> input_mode() = 0;
  virtual void set_input_mode(std::uint32_t mode) = 0;
  // SetConsoleCtrlHandler(nullptr, ignore): whether Ctrl+C signals are ignored.
  virtual void ignore_ctrl_c(bool ignore) = 0;
  // ReadConsoleInputW: waits for input and appends the key events among what
  // came (possibly none). False when the input cannot be read any more.
  virtual bool read_key_events(std::vector<KeyEvent>& out) = 0;
};

}  // namespace counttab::terminal::windows
