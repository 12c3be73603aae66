/*
 * Takes the controlling terminal over and gives it back. take_over opens /dev/tty and reads its
 * modes and size, then arms terminal_restore with the original modes before switching to raw ones.
 * It then asks for the cursor position and waits up to a deadline for the answer, keeping any
 * other bytes as keys typed ahead. Only after the answer does it write the takeover sequence and
 * tell terminal_restore where the cursor stands. The destructor gives the terminal back and closes
 * the descriptor.
 */
#include "terminal/terminal.hpp"

#include <errno.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/descriptors.hpp"
#include "terminal/byte_sink.hpp"
#include "terminal/screen.hpp"
#include "terminal/terminal_restore.hpp"
#include "terminal/terminal_screen.hpp"

namespace counttab::terminal {
namespace {

// Raw keys, but the quit key (Ctrl+\) still ends the process: ISIG stays on
// with the interrupt and suspend characters disabled.
termios raw_modes(termios modes) {
  // ICRNL off lets Enter arrive as CR, IXON off lets Ctrl+S and Ctrl+Q through as keys, and ISTRIP
  // off keeps all 8 bits.
  modes.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  modes.c_lflag |= ISIG;
  // With these two disabled, Ctrl+C and Ctrl+Z arrive as bytes, while ISIG keeps VQUIT ending the
  // process.
  modes.c_cc[VINTR] = _POSIX_VDISABLE;
  modes.c_cc[VSUSP] = _POSIX_VDISABLE;
  // A read waits for at least one byte, with no inter-byte timer.
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

// Reads until the cursor position report is among the bytes, or the deadline.
std::optional<CursorPosition> await_report(int fd, std::chrono::milliseconds deadline,
                                           CursorReportScanner& scanner) {
  const auto until = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    // Recomputed each turn, so bytes without a report never extend the deadline: with 500 ms and
    // bytes at 200 ms, the next wait is 300 ms.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    std::string bytes;
    switch (platform::read_available(fd, bytes, left)) {
      case platform::ReadResult::kEnded:
      case platform::ReadResult::kFailed:
        return std::nullopt;
      case platform::ReadResult::kTimedOut:
        continue;
      case platform::ReadResult::kBytes:
        // The scanner keeps state across reads, so a report split over two reads still completes.
        if (scanner.feed(bytes)) return scanner.report();
        continue;
    }
  }
}

}  // namespace

std::unique_ptr<Terminal> Terminal::take_over(std::string& keys_read,
                                              std::chrono::milliseconds answer_deadline) {
  const char* term = std::getenv("TERM");
  // An unset TERM is not refused.
  if (term != nullptr && std::string_view(term) == "dumb") return nullptr;
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  termios original{};
  winsize size{};
  // A zero width or height is refused, and nothing has been changed yet.
  if (::tcgetattr(fd, &original) != 0 || ::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 ||
      size.ws_row == 0) {
    ::close(fd);
    return nullptr;
  }
  std::unique_ptr<Terminal> terminal(new Terminal);
  terminal->fd_ = fd;
  terminal->width_ = size.ws_col;
  terminal->height_ = size.ws_row;
  if (original.c_cc[VERASE] != _POSIX_VDISABLE) terminal->erase_byte_ = original.c_cc[VERASE];

  // Armed before raw mode is set, so an ending right after tcsetattr still restores the original
  // modes.
  terminal_restore::arm(fd, original);
  const termios raw = raw_modes(original);
  ::tcsetattr(fd, TCSANOW, &raw);  // TCSANOW: keys typed ahead stay queued

  // Asked in raw mode, so that the answer is not echoed.
  FdSink sink(fd);
  sink.write_bytes("\x1b[6n");
  CursorReportScanner scanner;
  const std::optional<CursorPosition> start = await_report(fd, answer_deadline, scanner);
  if (!start) {
    keys_read = scanner.other_bytes();
    return nullptr;  // the destructor gives the modes back
  }
  terminal->typed_ahead_ = scanner.other_bytes();
  terminal->start_ = {std::clamp(start->line, 1, terminal->height_),
                      std::clamp(start->column, 1, terminal->width_)};

  sink.write_bytes(takeover_sequence(terminal->height_, terminal->start_));
  // From here on, an ending also resets the scroll region and colours.
  terminal_restore::note_cursor(terminal->start_.line, terminal->start_.column);
  return terminal;
}

std::optional<int> terminal_width(int fd) {
  winsize size{};
  // A width of 0 counts as unknown.
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return std::nullopt;
  return size.ws_col;
}

Terminal::~Terminal() {
  // Runs before close, because restoring writes to the descriptor.
  give_back();
  ::close(fd_);
}

void Terminal::give_back() {
  terminal_restore::give_back();
}

}  // namespace counttab::terminal
