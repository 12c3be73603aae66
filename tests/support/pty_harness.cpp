#include "pty_harness.hpp"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "child_environment.hpp"

namespace counttab::testing {
namespace {

void append_utf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

int palette_index(const VTermColor& color, bool is_default) {
  if (is_default) return -1;
  if (VTERM_COLOR_IS_INDEXED(&color)) return color.indexed.idx;
  return -2;  // a direct colour: no console text uses one
}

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

}  // namespace

struct PtyHarness::State {
  PtyOptions options;
  int master = -1;
  pid_t child = -1;
  std::optional<int> exit_status;

  mutable std::recursive_mutex mutex;
  std::condition_variable_any changed;
  VTerm* vterm = nullptr;
  VTermScreen* screen = nullptr;
  std::string output;
  std::string replies;  // the terminal's answers, to be written back
  bool input_ended = false;
  std::atomic<bool> stopping{false};
  std::thread pump;
  termios modes_before{};

  std::chrono::steady_clock::time_point deadline_from(
      std::optional<std::chrono::milliseconds> deadline) const {
    return std::chrono::steady_clock::now() + deadline.value_or(options.default_deadline);
  }

  static void on_terminal_output(const char* bytes, size_t length, void* user) {
    auto* self = static_cast<State*>(user);
    if (self->options.answer_cursor_reports) self->replies.append(bytes, length);
  }

  // Feeds everything the program writes to the emulator, and the emulator's
  // answers back to the program, until the program's side is closed.
  void pump_output() {
    char buffer[4096];
    while (!stopping) {
      pollfd p{master, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      std::string answer;
      {
        std::lock_guard lock(mutex);
        if (n <= 0) {  // EIO: every descriptor of the terminal's program side is closed
          input_ended = true;
          changed.notify_all();
          return;
        }
        output.append(buffer, static_cast<std::size_t>(n));
        vterm_input_write(vterm, buffer, static_cast<std::size_t>(n));
        answer.swap(replies);
        changed.notify_all();
      }
      // An answer the program no longer waits for may find the terminal closed.
      if (!answer.empty()) write_all(master, answer);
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
  if (::pipe2(gate, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  winsize size{};
  size.ws_row = static_cast<unsigned short>(s.options.lines);
  size.ws_col = static_cast<unsigned short>(s.options.columns);
  s.child = ::forkpty(&s.master, nullptr, nullptr, &size);
  if (s.child < 0) throw std::runtime_error("forkpty");
  if (s.child == 0) {
    // The program starts only once the screen is set up and type-ahead typed.
    ::close(gate[1]);
    char go;
    while (::read(gate[0], &go, 1) < 0 && errno == EINTR) {
    }
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    ::execve(arg_pointers[0], arg_pointers.data(), env_pointers.data());
    ::_exit(127);
  }
  ::close(gate[0]);

  s.vterm = vterm_new(s.options.lines, s.options.columns);
  vterm_set_utf8(s.vterm, 1);
  s.screen = vterm_obtain_screen(s.vterm);
  vterm_screen_reset(s.screen, 1);
  vterm_output_set_callback(s.vterm, &State::on_terminal_output, &s);
  vterm_input_write(s.vterm, s.options.screen_setup.data(), s.options.screen_setup.size());
  s.replies.clear();
  ::tcgetattr(s.master, &s.modes_before);

  s.pump = std::thread([&s] { s.pump_output(); });
  type_all(s.master, s.options.type_ahead);
  // Type-ahead is echoed by the terminal before the program runs, as on a real one.
  if (!s.options.type_ahead.empty()) {
    wait_for([&] { return !s.output.empty(); });
  }
  ::close(gate[1]);
}

PtyHarness::~PtyHarness() {
  State& s = *state_;
  if (!s.exit_status) {
    ::kill(s.child, SIGKILL);
    int status;
    while (::waitpid(s.child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  s.stopping = true;
  if (s.pump.joinable()) s.pump.join();
  ::close(s.master);
  vterm_free(s.vterm);
}

void PtyHarness::type(std::string_view bytes) {
  write_all(state_->master, bytes);
}

void PtyHarness::send_signal(int signal_number) {
  ::kill(state_->child, signal_number);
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
  while (std::chrono::steady_clock::now() < until) {
    int status;
    const pid_t r = ::waitpid(s.child, &status, WNOHANG);
    if (r == s.child) {
      s.exit_status = status;
      return status;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return std::nullopt;
}

std::string PtyHarness::line_text(int line) const {
  std::string text = full_line_text(line);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string PtyHarness::full_line_text(int line) const {
  std::string text;
  for (int column = 1; column <= state_->options.columns; ++column) {
    const ScreenCell c = cell(line, column);
    text += c.text.empty() ? std::string(" ") : c.text;
  }
  return text;
}

ScreenCell PtyHarness::cell(int line, int column) const {
  std::lock_guard lock(state_->mutex);
  VTermScreenCell vcell;
  std::memset(&vcell, 0, sizeof vcell);
  vterm_screen_get_cell(state_->screen, VTermPos{line - 1, column - 1}, &vcell);
  ScreenCell result;
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && vcell.chars[i] != 0; ++i) {
    append_utf8(result.text, vcell.chars[i]);
  }
  result.foreground = palette_index(vcell.fg, VTERM_COLOR_IS_DEFAULT_FG(&vcell.fg));
  result.background = palette_index(vcell.bg, VTERM_COLOR_IS_DEFAULT_BG(&vcell.bg));
  return result;
}

ScreenPosition PtyHarness::cursor() const {
  std::lock_guard lock(state_->mutex);
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(state_->vterm), &pos);
  return {pos.row + 1, pos.col + 1};
}

std::string PtyHarness::screen_dump() const {
  std::lock_guard lock(state_->mutex);
  std::string dump;
  for (int line = 1; line <= state_->options.lines; ++line) {
    // Appended piece by piece: GCC 12 at -O3 flags the temporaries' concatenation (-Wrestrict).
    if (line < 10) dump += ' ';
    dump += std::to_string(line);
    dump += '|';
    dump += line_text(line);
    dump += '\n';
  }
  const ScreenPosition c = cursor();
  dump += "cursor " + std::to_string(c.line) + "," + std::to_string(c.column) + "\n";
  return dump;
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
  return state_->child;
}

bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace counttab::testing
