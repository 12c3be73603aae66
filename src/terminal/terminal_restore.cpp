#include "terminal/terminal_restore.hpp"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "platform/descriptors.hpp"

namespace counttab::terminal::terminal_restore {
namespace {

// The signals that end a process from outside, and abort() (std::terminate).
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT};

// Read by a signal handler: plain data and lock-free atomics only.
struct Armed {
  int fd = -1;
  termios modes{};
  std::atomic<int> line{1};
  std::atomic<int> column{1};
  std::atomic<bool> display_taken{false};
  std::atomic<bool> armed{false};
  struct sigaction previous[std::size(kEndingSignals)]{};
};
Armed state;

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// Async-signal-safe decimal.
char* put_number(char* out, int value) {
  char digits[12];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (n > 0) *out++ = digits[--n];
  return out;
}

void write_display_reset();

// Async-signal-safe: writes, then tcsetattr, nothing else.
void restore_once() {
  if (!state.armed.exchange(false)) return;
  if (state.display_taken) write_display_reset();
  ::tcsetattr(state.fd, TCSANOW, &state.modes);
}

void write_display_reset() {
  // ESC[r resets the scroll region and homes the cursor, so the cursor is
  // placed after it; SGR 0 gives the terminal's own colours back.
  char bytes[64] = "\x1b[r\x1b[0m\x1b[";
  char* out = bytes + 9;
  out = put_number(out, state.line.load());
  *out++ = ';';
  out = put_number(out, state.column.load());
  *out++ = 'H';
  // A terminal that cannot be written to gets its modes back all the same.
  platform::write_all(state.fd, std::string_view(bytes, static_cast<std::size_t>(out - bytes)));
}

void on_ending_signal(int signal_number) {
  const int saved_errno = errno;
  restore_once();
  errno = saved_errno;
  // The handler was installed with SA_RESETHAND: the signal, blocked while
  // the handler runs, ends the process with its default action on return.
  ::raise(signal_number);
}

}  // namespace

void arm(int fd, const termios& modes) {
  // Also when the process ends through exit() without unwinding to its owner.
  static const bool at_exit = std::atexit(give_back) == 0;
  (void)at_exit;
  state.fd = fd;
  state.modes = modes;
  state.display_taken = false;
  state.armed = true;
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    struct sigaction action {};
    action.sa_handler = on_ending_signal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int s : kEndingSignals) sigaddset(&action.sa_mask, s);
    ::sigaction(kEndingSignals[i], nullptr, &state.previous[i]);
    if (state.previous[i].sa_handler != SIG_IGN) {
      ::sigaction(kEndingSignals[i], &action, nullptr);
    }
  }
}

void note_cursor(int line, int column) {
  state.line = line;
  state.column = column;
  state.display_taken = true;
}

void give_back() {
  if (!state.armed) return;
  restore_once();
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    ::sigaction(kEndingSignals[i], &state.previous[i], nullptr);
  }
}

}  // namespace counttab::terminal::terminal_restore
