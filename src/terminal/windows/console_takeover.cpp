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
  calls_.ignore_ctrl_c(false);
  calls_.set_input_mode(original_mode_);
}

}  // namespace counttab::terminal::windows
