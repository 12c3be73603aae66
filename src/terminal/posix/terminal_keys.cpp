/*
 * Reads a raw terminal's bytes into a KeyDecoder and hands out its keys. Typed-ahead bytes are fed
 * first, marked as queued before raw mode so that LF counts as Enter. next_key loops through a
 * resume notice first, then decoded keys, then a read whose wait depends on what the decoder
 * holds; a timeout closes a lone Esc or a cut sequence. ask_position uses the same read, so keys
 * that arrive while it waits stay in the decoder for next_key.
 */
#include "terminal/posix/terminal_keys.hpp"

#include <errno.h>
#include <poll.h>

#include "platform/descriptors.hpp"
#include "terminal/posix/terminal_signals.hpp"

namespace counttab::terminal {

TerminalKeys::TerminalKeys(int fd, std::uint8_t erase_byte, std::string_view typed_ahead)
    : fd_(fd), decoder_(erase_byte) {
  for (const char c : typed_ahead) {
    decoder_.feed(static_cast<std::uint8_t>(c), KeyDecoder::Arrival::kQueuedBeforeRaw);
  }
}

TerminalKeys::Wait TerminalKeys::read_some(std::optional<std::chrono::milliseconds> limit) {
  // The wake pipe lets a continue signal end an endless wait; where the pipe could not be made its
  // fd is -1 and only the terminal is polled.
  pollfd watched[2] = {{fd_, POLLIN, 0}, {terminal_signals::wake_fd(), POLLIN, 0}};
  const int ready =
      ::poll(watched, watched[1].fd < 0 ? 1 : 2, limit ? static_cast<int>(limit->count()) : -1);
  // EINTR means a handler ran, so it counts as a wake and the caller checks resumed() again.
  if (ready < 0) return errno == EINTR ? Wait::kWoken : Wait::kEnded;
  if (ready == 0) return Wait::kTimedOut;
  // Only the wake pipe was readable.
  if (watched[0].revents == 0) return Wait::kWoken;
  std::string bytes;
  switch (platform::read_available(fd_, bytes, std::chrono::milliseconds(0))) {
    case platform::ReadResult::kEnded:
    case platform::ReadResult::kFailed:
      return Wait::kEnded;
    case platform::ReadResult::kTimedOut:
    case platform::ReadResult::kBytes:
      break;
  }
  for (const char c : bytes) decoder_.feed(static_cast<std::uint8_t>(c));
  return Wait::kBytes;
}

std::optional<Key> TerminalKeys::next_key() {
  for (;;) {
    // Checked before the queued keys, so the entry redraws its line before acting on keys typed
    // after the continue.
    if (terminal_signals::resumed()) return keys::kResumed;
    if (const std::optional<Key> key = decoder_.take()) return key;
    if (ended_) return std::nullopt;
    std::optional<std::chrono::milliseconds> limit;
    switch (decoder_.pending()) {
      case KeyDecoder::Pending::kNothing:
        break;
      case KeyDecoder::Pending::kEsc:
        limit = kEscGap;
        break;
      case KeyDecoder::Pending::kSequence:
        limit = kSequenceGap;
        break;
    }
    switch (read_some(limit)) {
      case Wait::kBytes:
      case Wait::kWoken:
        break;
      case Wait::kTimedOut:
        decoder_.timeout();
        break;
      case Wait::kEnded:
        ended_ = true;
        // Any half-read sequence becomes a key, so every byte already read is given out before
        // nullopt.
        decoder_.timeout();
        break;
    }
  }
}

std::optional<ScreenPosition> TerminalKeys::ask_position(std::chrono::milliseconds deadline) {
  decoder_.take_report();  // one that came late is no answer to this question
  // Asked in raw mode, so that the answer is not echoed.
  platform::write_all(fd_, "\x1b[6n");
  const auto until = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    if (std::optional<ScreenPosition> report = decoder_.take_report()) return report;
    // Rounded up, so 0.4 ms left is 1 ms rather than 0, which would give up before the deadline.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (ended_ || left.count() <= 0) return std::nullopt;
    // A timeout here leaves a begun sequence pending; next_key cuts it short with its own gaps.
    if (read_some(left) == Wait::kEnded) {
      ended_ = true;
      decoder_.timeout();
    }
  }
}

}  // namespace counttab::terminal
