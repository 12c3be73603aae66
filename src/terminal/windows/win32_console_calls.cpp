/*
 * Implements the console calls through Win32. Each method converts the program's own cell,
 * rectangle and key types into Windows structures, makes one console API call and converts any
 * result back. Writing, scrolling, the cursor and the buffer info use the output handle; the mode,
 * key reading and Ctrl+C handling use the input handle. Failures of buffer_info, input_mode and
 * read_key_events come back as nullopt or false, while the other methods ignore what the API call
 * returns.
 */
#include "terminal/windows/win32_console_calls.hpp"

#include <windows.h>

namespace counttab::terminal::windows {
namespace {

// The input_mode flags must equal the Windows bits, because raw_input_mode's result goes to
// SetConsoleMode unchanged; a mismatch stops the build.
static_assert(input_mode::kProcessed == ENABLE_PROCESSED_INPUT &&
              input_mode::kLine == ENABLE_LINE_INPUT && input_mode::kEcho == ENABLE_ECHO_INPUT &&
              input_mode::kWindow == ENABLE_WINDOW_INPUT &&
              input_mode::kMouse == ENABLE_MOUSE_INPUT &&
              input_mode::kVirtualTerminal == ENABLE_VIRTUAL_TERMINAL_INPUT);

// Coordinates are narrowed to SHORT without a range check.
COORD coord(CellCoord at) {
  return {static_cast<SHORT>(at.x), static_cast<SHORT>(at.y)};
}

SMALL_RECT rect(CellRect r) {
  return {static_cast<SHORT>(r.left), static_cast<SHORT>(r.top), static_cast<SHORT>(r.right),
          static_cast<SHORT>(r.bottom)};
}

// Only the UTF-16 character and the attribute are set; the rest of the record stays zeroed.
CHAR_INFO char_info(Cell cell) {
  CHAR_INFO info{};
  info.Char.UnicodeChar = static_cast<WCHAR>(cell.character);
  info.Attributes = cell.attribute;
  return info;
}

}  // namespace

std::optional<BufferInfo> Win32ConsoleCalls::buffer_info() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!::GetConsoleScreenBufferInfo(output_, &info)) return std::nullopt;
  return BufferInfo{.width = info.dwSize.X,
                    .rows = info.dwSize.Y,
                    .window_top = info.srWindow.Top,
                    .window_bottom = info.srWindow.Bottom,
                    .cursor = {info.dwCursorPosition.X, info.dwCursorPosition.Y}};
}

// Writes the cells as one row from `at`: the source is a cells.size() × 1 buffer read from its
// corner (0, 0), into the rectangle at.x to at.x + n − 1 on row at.y. For example, 3 cells at (5,
// 2) fill columns 5 to 7 of row 2. Empty input returns early, before the right edge could fall
// left of the left edge.
void Win32ConsoleCalls::write_cells(CellCoord at, std::span<const Cell> cells) {
  if (cells.empty()) return;
  std::vector<CHAR_INFO> row;
  row.reserve(cells.size());
  for (const Cell& cell : cells) row.push_back(char_info(cell));
  SMALL_RECT region = rect({at.x, at.y, at.x + static_cast<int>(cells.size()) - 1, at.y});
  ::WriteConsoleOutputW(output_, row.data(), {static_cast<SHORT>(row.size()), 1}, {0, 0}, &region);
}

// The cells of `scroll` move so that its top-left corner lands on `destination`. Only cells inside
// `clip` change, and uncovered cells get `fill`.
void Win32ConsoleCalls::scroll(CellRect scroll, CellRect clip, CellCoord destination, Cell fill) {
  const SMALL_RECT scroll_rect = rect(scroll);
  const SMALL_RECT clip_rect = rect(clip);
  const CHAR_INFO fill_info = char_info(fill);
  ::ScrollConsoleScreenBufferW(output_, &scroll_rect, &clip_rect, coord(destination), &fill_info);
}

void Win32ConsoleCalls::set_cursor(CellCoord at) {
  ::SetConsoleCursorPosition(output_, coord(at));
}

std::optional<std::uint32_t> Win32ConsoleCalls::input_mode() {
  DWORD mode = 0;
  if (!::GetConsoleMode(input_, &mode)) return std::nullopt;
  return mode;
}

void Win32ConsoleCalls::set_input_mode(std::uint32_t mode) {
  ::SetConsoleMode(input_, mode);
}

// A null handler with TRUE makes the process ignore Ctrl+C; FALSE restores the normal handling.
void Win32ConsoleCalls::ignore_ctrl_c(bool ignore) {
  ::SetConsoleCtrlHandler(nullptr, ignore ? TRUE : FALSE);
}

// Reads at most 64 records per call and waits until at least one arrives. Only key events are
// appended, both presses and releases. `out` is not cleared here, so the caller clears it between
// calls.
bool Win32ConsoleCalls::read_key_events(std::vector<KeyEvent>& out) {
  INPUT_RECORD records[64];
  DWORD count = 0;
  if (!::ReadConsoleInputW(input_, records, 64, &count)) return false;
  for (DWORD i = 0; i < count; ++i) {
    if (records[i].EventType != KEY_EVENT) continue;
    const KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
    out.push_back({.down = key.bKeyDown != FALSE,
                   .repeat = key.wRepeatCount,
                   .virtual_key = key.wVirtualKeyCode,
                   .scan_code = key.wVirtualScanCode,
                   .character = static_cast<char16_t>(key.uChar.UnicodeChar),
                   .control_keys = key.dwControlKeyState});
  }
  // True even when none of the records was a key event, so `out` may gain nothing.
  return true;
}

}  // namespace counttab::terminal::windows
