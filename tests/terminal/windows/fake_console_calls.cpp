/*
 * Stands in for the Win32 console. A width by height vector of cells, a BufferInfo and an input
 * queue take the part of the real console. Each call that changes something first appends one line
 * to the log and then applies its effect, so tests can check both the order of calls and the
 * resulting cells. buffer_info and input_mode answer nothing while is_console is false. Each read
 * takes the next queued batch of events.
 */
#include "fake_console_calls.hpp"

#include <stdexcept>

namespace counttab::testing {
namespace {

constexpr std::uint16_t kUntouchedAttribute = 0x1F;

bool inside(const terminal::windows::CellRect& r, int x, int y) {
  return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

std::string rect_text(const terminal::windows::CellRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

}  // namespace

FakeConsoleCalls::FakeConsoleCalls(int width, int height, terminal::windows::BufferInfo info,
                                   char16_t fill)
    : width_(width),
      height_(height),
      info_(info),
      cells_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
             Cell{fill, kUntouchedAttribute}) {
  // Width and rows always come from the constructor, whatever the given info held, so buffer_info
  // matches the cells vector.
  info_.width = width;
  info_.rows = height;
}

std::optional<terminal::windows::BufferInfo> FakeConsoleCalls::buffer_info() {
  if (!is_console) return std::nullopt;
  return info_;
}

// WriteConsoleOutputW clips to the buffer; the program must never need it to.
void FakeConsoleCalls::write_cells(CellCoord at, std::span<const Cell> cells) {
  log_.push_back("write " + std::to_string(at.x) + "," + std::to_string(at.y) + " len " +
                 std::to_string(cells.size()));
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // Cells past the row's end are not wrapped or clipped: index throws for any x beyond the
    // width.
    cells_[index(at.x + static_cast<int>(i), at.y)] = cells[i];
  }
}

void FakeConsoleCalls::scroll(CellRect scroll, CellRect clip, CellCoord destination, Cell fill) {
  log_.push_back("scroll " + rect_text(scroll) + " clip " + rect_text(clip) + " to " +
                 std::to_string(destination.x) + "," + std::to_string(destination.y));
  // A snapshot, so an overlapping move reads the original cells rather than ones already
  // overwritten.
  const std::vector<Cell> before = cells_;
  const int dx = destination.x - scroll.left;
  const int dy = destination.y - scroll.top;
  // For "scroll 0,101-79,123 clip 0,100-79,123 to 0,100", dy is -1 and moved is 0,100-79,122: row
  // 123 gets the fill below, and rows 101 to 123 land on rows 100 to 122.
  const CellRect moved{scroll.left + dx, scroll.top + dy, scroll.right + dx, scroll.bottom + dy};
  // What the moved rectangle leaves uncovered becomes the fill, inside the clip.
  for (int y = scroll.top; y <= scroll.bottom; ++y) {
    for (int x = scroll.left; x <= scroll.right; ++x) {
      if (inside(clip, x, y) && !inside(moved, x, y)) cells_[index(x, y)] = fill;
    }
  }
  for (int y = scroll.top; y <= scroll.bottom; ++y) {
    for (int x = scroll.left; x <= scroll.right; ++x) {
      // Only the destination is tested against the clip, so a source cell outside the clip still
      // lands if its destination is inside.
      if (inside(clip, x + dx, y + dy)) cells_[index(x + dx, y + dy)] = before[index(x, y)];
    }
  }
}

void FakeConsoleCalls::set_cursor(CellCoord at) {
  log_.push_back("cursor " + std::to_string(at.x) + "," + std::to_string(at.y));
  info_.cursor = at;
}

std::optional<std::uint32_t> FakeConsoleCalls::input_mode() {
  if (!is_console) return std::nullopt;
  return mode;
}

void FakeConsoleCalls::set_input_mode(std::uint32_t new_mode) {
  log_.push_back("mode " + std::to_string(new_mode));
  mode = new_mode;
}

void FakeConsoleCalls::ignore_ctrl_c(bool ignore) {
  log_.push_back(ignore ? "ignore ctrl+c" : "take ctrl+c");
  ctrl_c_ignored = ignore;
}

bool FakeConsoleCalls::read_key_events(std::vector<terminal::windows::KeyEvent>& out) {
  if (input.empty()) return false;
  // An empty batch still counts as a read and returns true with nothing added; false comes only
  // once the queue is exhausted.
  out.insert(out.end(), input.front().begin(), input.front().end());
  input.pop_front();
  return true;
}

std::string FakeConsoleCalls::row(int y) const {
  std::string text;
  for (int x = 0; x < width_; ++x) {
    const char16_t c = cells_[index(x, y)].character;
    // Any character of 128 or above reads as '?', so rows compare with plain ASCII strings.
    text += c < 128 ? static_cast<char>(c) : '?';
  }
  return text;
}

std::size_t FakeConsoleCalls::index(int x, int y) const {
  // Throws instead of clipping, so a test fails on any coordinate off the buffer, negative ones
  // included.
  if (x < 0 || x >= width_ || y < 0 || y >= height_) throw std::out_of_range("cell off the buffer");
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
         static_cast<std::size_t>(x);
}

}  // namespace counttab::testing
