#include "terminal/windows/console_takeover.hpp"

namespace counttab::terminal::windows {

std::uint32_t ConsoleTakeover::raw_input_mode(std::uint32_t original) {
  using namespace input_mode;
  return original & ~(kProcessed | kLine | kEcho | kWindow | kMouse | kVirtualTerminal);
}

std::unique_ptr<ConsoleTakeover> ConsoleTakeover::take_over(ConsoleCalls& calls) {
  const std::optional<std::uint32_t> mode = calls.input_mode();
  if (!mode) return nullptr;
  const std::optional<BufferInfo> start = calls.buffer_info();
  if (!start || start->width <= 0 || start->window_bottom < start->window_top) return nullptr;
  // Changing the mode keeps the keys typed ahead: the input buffer is not flushed.
  calls.set_input_mode(raw_input_mode(*mode));
  calls.ignore_ctrl_c(true);
  return std::unique_ptr<ConsoleTakeover>(new ConsoleTakeover(calls, *mode, *start));
}

void ConsoleTakeover::give_back() {
  if (!taken_.exchange(false)) return;
  place_cursor_for_shell();
  calls_.ignore_ctrl_c(false);
  calls_.set_input_mode(original_mode_);
}

void ConsoleTakeover::place_cursor_for_shell() {
  const int row = hand_back_row_;
  if (row == kNoRow) return;
  if (row < start_.rows) {
    calls_.set_cursor({0, row});
    return;
  }
  // Below the buffer's end, as a line feed on its last row: every row moves up
  // by one, and the last becomes blank.
  const int last = start_.rows - 1;
  const CellRect buffer{0, 0, start_.width - 1, last};
  calls_.scroll({0, 1, start_.width - 1, last}, buffer, {0, 0}, {u' ', kLightGreyOnBlack});
  calls_.set_cursor({0, last});
}

}  // namespace counttab::terminal::windows
