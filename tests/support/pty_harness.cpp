#include "pty_harness.hpp"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "child_environment.hpp"

namespace counttab::testing {
namespace {

using Clock = std::chrono::steady_clock;

// False when the terminal's other side is gone.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void type_all(int fd, std::string_view bytes) {
  if (!write_all(fd, bytes)) {
    throw std::runtime_error(std::string("typing into the terminal: ") + std::strerror(errno));
  }
}

// In the pty's session leader, as a shell runs a job: the program in a
// process group of its own, in the terminal's foreground; its end (status
// or signal) becomes the leader's. Tells the harness the program's pid.
[[noreturn]] void run_as_job(char* const argv[], char* const envp[], int report_pid) {
  const pid_t job = ::fork();
  if (job == 0) {
    ::setpgid(0, 0);
    ::signal(SIGTTOU, SIG_IGN);  // a background group may not take the foreground otherwise
    ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
    ::signal(SIGTTOU, SIG_DFL);
    ::execve(argv[0], argv, envp);
    ::_exit(127);
  }
  ::setpgid(job, job);
  (void)!::write(report_pid, &job, sizeof job);
  // The terminal's program side closes when the program ends; and no file the
  // test has open (a FIFO's reader, say) stays open in this process, which
  // never reaches the exec that would close it.
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::close(fd);
  ::close_range(3, ~0U, 0);
  int status = 0;
  while (::waitpid(job, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) ::_exit(WEXITSTATUS(status));
  const int signal_number = WTERMSIG(status);
  ::signal(signal_number, SIG_DFL);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  ::kill(::getpid(), signal_number);
  ::_exit(128 + signal_number);
}

}  // namespace

struct PtyHarness::State {
  PtyOptions options;
  int master = -1;
  pid_t leader = -1;
  pid_t job = -1;
  std::optional<int> exit_status;

  mutable std::recursive_mutex mutex;
  std::condition_variable_any changed;
  std::unique_ptr<EmulatedScreen> screen;
  std::string output;
  // The terminal's answers, each to be written back at its time.
  std::deque<std::pair<Clock::time_point, std::string>> replies;
  bool input_ended = false;
  std::atomic<bool> stopping{false};
  std::thread pump;
  termios modes_before{};

  Clock::time_point deadline_from(std::optional<std::chrono::milliseconds> deadline) const {
    return Clock::now() + deadline.value_or(options.default_deadline);
  }

  void answer(std::string_view bytes) {
    if (!options.cursor_report_delay) return;
    replies.emplace_back(Clock::now() + *options.cursor_report_delay, std::string(bytes));
  }

  // Writes the answers that are due; returns how long until the next one.
  int send_due_replies() {
    std::string due;
    int wait_ms = 50;
    {
      std::lock_guard lock(mutex);
      const auto now = Clock::now();
      while (!replies.empty() && replies.front().first <= now) {
        due += replies.front().second;
        replies.pop_front();
      }
      if (!replies.empty()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(replies.front().first - now);
        wait_ms = std::clamp(static_cast<int>(left.count()), 1, 50);
      }
    }
    // An answer the program no longer waits for may find the terminal closed.
    if (!due.empty()) write_all(master, due);
    return wait_ms;
  }

  // Feeds everything the program writes to the emulator, and the emulator's
  // answers back to the program, until the program's side is closed.
  void pump_output() {
    char buffer[4096];
    while (!stopping) {
      pollfd p{master, POLLIN, 0};
      if (::poll(&p, 1, send_due_replies()) <= 0) continue;
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      std::lock_guard lock(mutex);
      if (n <= 0) {  // EIO: every descriptor of the terminal's program side is closed
        input_ended = true;
        changed.notify_all();
        return;
      }
      output.append(buffer, static_cast<std::size_t>(n));
      screen->feed(std::string_view(buffer, static_cast<std::size_t>(n)));
      changed.notify_all();
    }
  }
};

PtyHarness::PtyHarness(std::vector<std::string> argv, PtyOptions options)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.options = std::move(options);
  std::vector<std::string> environment = child_environment(s.options.environment);
  if (std::none_of(environment.begin(), environment.end(),
                   [](const std::string& e) { return e.starts_with("TERM="); })) {
    environment.emplace_back("TERM=xterm");
  }
  const std::vector<char*> env_pointers = exec_pointers(environment);
  const std::vector<char*> arg_pointers = exec_pointers(argv);

  int gate[2];
  int job_pid[2];
  if (::pipe2(gate, O_CLOEXEC) != 0 || ::pipe2(job_pid, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe");
  }
  winsize size{};
  if (s.options.report_size) {
    size.ws_row = static_cast<unsigned short>(s.options.lines);
    size.ws_col = static_cast<unsigned short>(s.options.columns);
  }
  s.leader = ::forkpty(&s.master, nullptr, nullptr, &size);
  if (s.leader < 0) throw std::runtime_error("forkpty");
  if (s.leader == 0) {
    // The program starts only once the screen is set up and type-ahead typed.
    ::close(gate[1]);
    ::close(job_pid[0]);
    char go;
    while (::read(gate[0], &go, 1) < 0 && errno == EINTR) {
    }
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    run_as_job(arg_pointers.data(), env_pointers.data(), job_pid[1]);
  }
  ::close(gate[0]);
  ::close(job_pid[1]);

  s.screen = std::make_unique<EmulatedScreen>(s.options.lines, s.options.columns,
                                              [&s](std::string_view bytes) { s.answer(bytes); });
  s.screen->feed(s.options.screen_setup);
  s.replies.clear();
  ::tcgetattr(s.master, &s.modes_before);

  s.pump = std::thread([&s] { s.pump_output(); });
  type_all(s.master, s.options.type_ahead);
  // Type-ahead is echoed by the terminal before the program runs, as on a real one.
  if (!s.options.type_ahead.empty()) {
    wait_for([&] { return !s.output.empty(); });
  }
  ::close(gate[1]);
  while (::read(job_pid[0], &s.job, sizeof s.job) < 0 && errno == EINTR) {
  }
  ::close(job_pid[0]);
}

PtyHarness::~PtyHarness() {
  State& s = *state_;
  if (!s.exit_status) {
    if (s.job > 0) ::kill(s.job, SIGKILL);
    ::kill(s.leader, SIGKILL);
    int status;
    while (::waitpid(s.leader, &status, 0) < 0 && errno == EINTR) {
    }
  }
  s.stopping = true;
  if (s.pump.joinable()) s.pump.join();
  ::close(s.master);
}

void PtyHarness::type(std::string_view bytes) {
  write_all(state_->master, bytes);
}

void PtyHarness::send_signal(int signal_number) {
  ::kill(state_->job, signal_number);
}

void PtyHarness::resume_like_a_shell(std::string_view shell_text) {
  State& s = *state_;
  ::tcsetattr(s.master, TCSANOW, &s.modes_before);
  {
    std::lock_guard lock(s.mutex);
    s.screen->feed(shell_text);
  }
  ::kill(s.job, SIGCONT);
}

bool PtyHarness::wait_for(const std::function<bool()>& condition,
                          std::optional<std::chrono::milliseconds> deadline) {
  State& s = *state_;
  std::unique_lock lock(s.mutex);
  return s.changed.wait_until(lock, s.deadline_from(deadline), condition);
}

bool PtyHarness::wait_for_text(std::string_view utf8,
                               std::optional<std::chrono::milliseconds> deadline) {
  return wait_for(
      [&] {
        for (int line = 1; line <= state_->options.lines; ++line) {
          if (full_line_text(line).find(utf8) != std::string::npos) return true;
        }
        return false;
      },
      deadline);
}

bool PtyHarness::wait_for_cursor(ScreenPosition position,
                                 std::optional<std::chrono::milliseconds> deadline) {
  return wait_for([&] { return cursor() == position; }, deadline);
}

std::optional<int> PtyHarness::wait_exit(std::optional<std::chrono::milliseconds> deadline) {
  State& s = *state_;
  if (s.exit_status) return s.exit_status;
  const auto until = s.deadline_from(deadline);
  {
    std::unique_lock lock(s.mutex);
    if (!s.changed.wait_until(lock, until, [&] { return s.input_ended; })) return std::nullopt;
  }
  // The terminal's program side is closed, so the program has ended or is ending.
  while (Clock::now() < until) {
    int status;
    const pid_t r = ::waitpid(s.leader, &status, WNOHANG);
    if (r == s.leader) {
      s.exit_status = status;
      return status;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return std::nullopt;
}

bool PtyHarness::wait_answers_sent(std::optional<std::chrono::milliseconds> deadline) {
  State& s = *state_;
  const auto until = s.deadline_from(deadline);
  while (Clock::now() < until) {
    {
      std::lock_guard lock(s.mutex);
      if (s.replies.empty()) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

bool PtyHarness::wait_stopped(std::optional<std::chrono::milliseconds> deadline) {
  const auto until = state_->deadline_from(deadline);
  const std::string stat_path = "/proc/" + std::to_string(state_->job) + "/stat";
  while (Clock::now() < until) {
    std::ifstream stat(stat_path);
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // "pid (name) state ...": the name may hold anything, so look after its last ')'.
    const std::size_t close = text.rfind(')');
    if (close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'T') {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

std::string PtyHarness::line_text(int line) const {
  std::lock_guard lock(state_->mutex);
  return state_->screen->line_text(line);
}

std::string PtyHarness::full_line_text(int line) const {
  std::lock_guard lock(state_->mutex);
  return state_->screen->full_line_text(line);
}

ScreenCell PtyHarness::cell(int line, int column) const {
  std::lock_guard lock(state_->mutex);
  return state_->screen->cell(line, column);
}

ScreenPosition PtyHarness::cursor() const {
  std::lock_guard lock(state_->mutex);
  return state_->screen->cursor();
}

std::string PtyHarness::screen_dump() const {
  std::lock_guard lock(state_->mutex);
  return state_->screen->dump();
}

std::string PtyHarness::output() const {
  std::lock_guard lock(state_->mutex);
  return state_->output;
}

const termios& PtyHarness::modes_before() const {
  return state_->modes_before;
}

termios PtyHarness::modes_now() const {
  termios modes{};
  ::tcgetattr(state_->master, &modes);
  return modes;
}

pid_t PtyHarness::pid() const {
  return state_->job;
}

bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace counttab::testing
