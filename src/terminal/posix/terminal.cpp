#include "terminal/posix/terminal.hpp"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "platform/descriptors.hpp"
#include "terminal/posix/terminal_signals.hpp"
#include "terminal/terminal_screen.hpp"

namespace counttab::terminal {
namespace {

// Raw keys, but the quit key (Ctrl+\) still ends the process.
termios raw_modes(termios modes) {
  // Input: bytes as typed. No break as an interrupt or a NUL, no parity
  // marks, no eighth bit stripped, CR and LF left alone, no XON/XOFF flow
  // control (Ctrl+S and Ctrl+Q are keys).
  modes.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  // Output: bytes as written; the display places its cursor itself.
  modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // Characters of eight bits, no parity: code page 866 and UTF-8 pass whole.
  modes.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  modes.c_cflag |= CS8;
  // Local: no echo and no line editing; ISIG stays for the quit key alone,
  // with the interrupt and suspend characters disabled (they are plain keys).
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  modes.c_lflag |= ISIG;
  modes.c_cc[VINTR] = _POSIX_VDISABLE;
  modes.c_cc[VSUSP] = _POSIX_VDISABLE;
  // A read returns as soon as one byte is there.
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

// The controlling terminal, or standard input itself where it cannot be opened.
int open_terminal() {
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  return fd >= 0 ? fd : ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
}

// What was queued before the terminal went raw, without waiting.
std::string read_queued(int fd) {
  std::string bytes;
  int queued = 0;
  while (::ioctl(fd, FIONREAD, &queued) == 0 && queued > 0 &&
         platform::read_available(fd, bytes, std::chrono::milliseconds(0)) ==
             platform::ReadResult::kBytes) {
  }
  return bytes;
}

}  // namespace

std::unique_ptr<Terminal> Terminal::take_over() {
  if (::isatty(STDIN_FILENO) == 0) return nullptr;
  return take_over_terminal();
}

std::unique_ptr<Terminal> Terminal::take_over_terminal() {
  const int fd = open_terminal();
  termios original{};
  if (fd < 0 || ::tcgetattr(fd, &original) != 0) {
    if (fd >= 0) ::close(fd);
    return nullptr;
  }
  std::unique_ptr<Terminal> terminal(new Terminal);
  terminal->fd_ = fd;
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    terminal->width_ = size.ws_col;
    terminal->height_ = size.ws_row;
  }
  const char* term = std::getenv("TERM");
  terminal->addressable_ = term == nullptr || std::string_view(term) != "dumb";
  if (original.c_cc[VERASE] != _POSIX_VDISABLE) terminal->erase_byte_ = original.c_cc[VERASE];

  const termios raw = raw_modes(original);
  terminal_signals::arm(fd, original, raw);
  ::tcsetattr(fd, TCSANOW, &raw);  // TCSANOW: keys typed ahead stay queued
  terminal->typed_ahead_ = read_queued(fd);
  return terminal;
}

void Terminal::take_display(ScreenPosition cursor) {
  platform::write_all(fd_, takeover_sequence(height_, cursor));
  terminal_signals::note_display_taken(height_);
}

Terminal::~Terminal() {
  give_back();
  ::close(fd_);
}

void Terminal::give_back() {
  terminal_signals::give_back();
}

}  // namespace counttab::terminal
