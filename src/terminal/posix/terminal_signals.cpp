#include "terminal/posix/terminal_signals.hpp"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <string_view>

#include "platform/descriptors.hpp"

namespace counttab::terminal::terminal_signals {
namespace {

// Every signal whose default action ends the process (abort() and the
// faults included), apart from the real-time ones, which are counted at run time.
constexpr int kEndingSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};
constexpr int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

// Read by the signal handlers: plain data written before they are
// installed, and lock-free atomics.
struct State {
  int fd = -1;
  termios original{};
  termios raw{};
  int wake[2] = {-1, -1};
  std::atomic<int> height{0};
  std::atomic<int> hand_back_line{1};
  std::atomic<bool> display_taken{false};
  std::atomic<bool> line_open{false};
  std::atomic<bool> armed{false};
  std::atomic<bool> given_back{false};
  std::atomic<bool> resumed{false};
  struct sigaction previous[NSIG] {};
  bool installed[NSIG]{};
};
State state;

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

template <typename Each>
void for_each_ending_signal(Each each) {
  for (const int s : kEndingSignals) each(s);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) each(s);
}

template <typename Each>
void for_each_handled_signal(Each each) {
  for_each_ending_signal(each);
  for (const int s : kStopSignals) each(s);
  each(SIGCONT);
}

// Whether someone put the terminal back to line editing or echo.
bool cooked(const termios& modes) {
  return (modes.c_lflag & (ICANON | ECHO)) != 0;
}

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

// Leaves the shell a fresh line below everything the program showed.
void write_hand_back() {
  char bytes[64];
  char* out = bytes;
  const auto put = [&](std::string_view text) {
    for (const char c : text) *out++ = c;
  };
  if (state.display_taken) {
    // ESC[r resets the scroll region and homes the cursor, so the cursor is
    // placed after it; SGR 0 gives the terminal's own colours back.
    const int height = state.height.load();
    const int line = state.hand_back_line.load();
    put("\x1b[r\x1b[0m\x1b[");
    out = put_number(out, line > height ? height : line);
    put(";1H");
    // Raw output: a line feed on the last line scrolls the whole screen.
    if (line > height) put("\n");
  } else if (state.line_open.exchange(false)) {
    put("\r\n");
  }
  // A terminal that cannot be written to gets its modes back all the same.
  platform::write_all(state.fd, std::string_view(bytes, static_cast<std::size_t>(out - bytes)));
}

// Async-signal-safe: writes and tcsetattr, nothing else.
void give_terminal_back() {
  if (!state.armed || state.given_back.exchange(true)) return;
  write_hand_back();
  ::tcsetattr(state.fd, TCSANOW, &state.original);
}

// After a continue, in the foreground only: a job continued in the
// background gets the terminal when it is brought to the foreground (which
// continues it again). Modes that someone else changed (a shell after a stop
// that could not be caught) are taken back as well.
void take_terminal_back() {
  if (!state.armed || ::tcgetpgrp(state.fd) != ::getpgrp()) return;
  termios now{};
  if (::tcgetattr(state.fd, &now) != 0) return;
  if (!state.given_back && !cooked(now)) return;
  ::tcsetattr(state.fd, TCSANOW, &state.raw);
  state.given_back = false;
  state.resumed = true;
  const char wake = 'c';
  (void)!::write(state.wake[1], &wake, 1);
}

void on_ending_signal(int signal_number) {
  const int saved_errno = errno;
  give_terminal_back();
  errno = saved_errno;
  // The handler was installed with SA_RESETHAND: the signal, blocked while
  // the handler runs, ends the process with its default action on return.
  ::raise(signal_number);
}

void on_stop_signal(int signal_number) {
  const int saved_errno = errno;
  give_terminal_back();
  struct sigaction stop {};
  struct sigaction ours {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  ::sigaction(signal_number, &stop, &ours);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  ::raise(signal_number);  // stops here until continued
  ::sigprocmask(SIG_BLOCK, &just_this, nullptr);
  ::sigaction(signal_number, &ours, nullptr);
  take_terminal_back();
  errno = saved_errno;
}

void on_continue_signal(int) {
  const int saved_errno = errno;
  take_terminal_back();
  errno = saved_errno;
}

void install(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  // No handler interrupts another.
  sigemptyset(&action.sa_mask);
  for_each_handled_signal([&](int s) { sigaddset(&action.sa_mask, s); });
  ::sigaction(signal_number, nullptr, &state.previous[signal_number]);
  if (state.previous[signal_number].sa_handler == SIG_IGN && signal_number != SIGCONT) return;
  ::sigaction(signal_number, &action, nullptr);
  state.installed[signal_number] = true;
}

}  // namespace

void arm(int fd, const termios& original, const termios& raw) {
  // Also when the process ends through exit() without unwinding to its owner.
  static const bool at_exit = std::atexit(give_back) == 0;
  (void)at_exit;
  state.fd = fd;
  state.original = original;
  state.raw = raw;
  if (state.wake[0] < 0 && ::pipe2(state.wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    state.wake[0] = state.wake[1] = -1;
  }
  state.display_taken = false;
  state.line_open = false;
  state.given_back = false;
  state.resumed = false;
  state.armed = true;
  for_each_ending_signal([](int s) { install(s, on_ending_signal, SA_RESETHAND); });
  for (const int s : kStopSignals) install(s, on_stop_signal, SA_RESTART);
  install(SIGCONT, on_continue_signal, SA_RESTART);
}

void note_display_taken(int height) {
  state.height = height;
  state.display_taken = true;
}

void note_hand_back_line(int line) {
  state.hand_back_line = line;
}

void note_line_open(bool open) {
  state.line_open = open;
}

int wake_fd() {
  return state.wake[0];
}

bool resumed() {
  // Drained first: the handler sets the flag before it writes, so a byte
  // left behind always finds the flag it belongs to taken already.
  char drained[16];
  while (state.wake[0] >= 0 && ::read(state.wake[0], drained, sizeof drained) > 0) {
  }
  return state.resumed.exchange(false);
}

void give_back() {
  if (!state.armed) return;
  // No handler runs in between: they would find the terminal half given back.
  sigset_t handled;
  sigset_t before;
  sigemptyset(&handled);
  for_each_handled_signal([&](int s) { sigaddset(&handled, s); });
  ::sigprocmask(SIG_BLOCK, &handled, &before);
  give_terminal_back();
  state.armed = false;
  for_each_handled_signal([](int s) {
    if (state.installed[s]) ::sigaction(s, &state.previous[s], nullptr);
    state.installed[s] = false;
  });
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace counttab::terminal::terminal_signals
