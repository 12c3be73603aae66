#pragma once

// Runs a program in a pseudo-terminal whose screen is emulated by libvterm, as
// a person at a terminal would see it.
//
//   PtyHarness run({probe, "e:Value - "});            // 80x25, cursor at 1,1
//   ASSERT_TRUE(run.wait_for_text("Value - ? "));
//   run.type("42\r");
//   ASSERT_TRUE(run.wait_for([&] { return run.cursor().line == 2; }));
//   auto status = run.wait_exit();                    // the waitpid status
//
// The harness answers the program's cursor position reports as a terminal
// does (late, or never, when told to). The program runs as a shell's job: in
// a process group of its own, in the foreground, under a session leader that
// waits for it, so that stop signals stop it as they would at a real shell.
// Every wait has a deadline (default 10 s) and returns false when it
// passes; screen_dump() makes a useful failure message. Lines and columns are
// counted from 1, as the console counts them.

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "emulated_screen.hpp"

namespace counttab::testing {

struct PtyOptions {
  int lines = 25;
  int columns = 80;
  // False: the terminal reports a size of 0 x 0 (as serial lines and fresh
  // ptys do); the emulated screen keeps `lines` x `columns`.
  bool report_size = true;
  // Bytes fed to the emulated terminal before the program starts, e.g.
  // "\x1b[25;1H" to start with the cursor on line 25, or text the screen held.
  std::string screen_setup;
  // Bytes typed before the program starts (the terminal is then in its
  // default cooked mode and echoes them, as a real one does).
  std::string type_ahead;
  // Extra environment entries ("NAME=value"); LANG=C.UTF-8 and TERM=xterm are
  // set unless given here.
  std::vector<std::string> environment;
  // How long the terminal takes to answer a cursor position report;
  // nullopt: it never answers.
  std::optional<std::chrono::milliseconds> cursor_report_delay = std::chrono::milliseconds(0);
  // How long a wait goes on when it is given no deadline: a minute, since a
  // cold wine console on a busy machine has taken over ten seconds to start.
  std::chrono::milliseconds default_deadline{60000};
};

class PtyHarness {
 public:
  // Starts argv[0] (a path) with argv in a new pseudo-terminal.
  explicit PtyHarness(std::vector<std::string> argv, PtyOptions options = {});
  // Kills the program if it still runs.
  ~PtyHarness();
  PtyHarness(const PtyHarness&) = delete;
  PtyHarness& operator=(const PtyHarness&) = delete;

  // Types bytes at the keyboard (written to the terminal's input at once).
  void type(std::string_view bytes);
  // Sends a signal to the program.
  void send_signal(int signal_number);
  // What a shell does on `fg` after the program stopped: puts its own modes
  // (those from before the start) on the terminal, writes `shell_text` to the
  // screen, and continues the program.
  void resume_like_a_shell(std::string_view shell_text);

  // Waits until the condition holds on the screen; it is checked under the
  // harness's lock each time the screen changes.
  bool wait_for(const std::function<bool()>& condition,
                std::optional<std::chrono::milliseconds> deadline = std::nullopt);
  // Waits until `utf8` appears within one line of the screen (trailing blanks count).
  bool wait_for_text(std::string_view utf8,
                     std::optional<std::chrono::milliseconds> deadline = std::nullopt);
  // Waits until the cursor stands at the position.
  bool wait_for_cursor(ScreenPosition position,
                       std::optional<std::chrono::milliseconds> deadline = std::nullopt);
  // Waits for the program to end and for all it wrote to reach the screen;
  // returns its waitpid status, nullopt when the deadline passed.
  std::optional<int> wait_exit(std::optional<std::chrono::milliseconds> deadline = std::nullopt);
  // Waits until every answer of the terminal has been written back (for a
  // terminal that answers late).
  bool wait_answers_sent(std::optional<std::chrono::milliseconds> deadline = std::nullopt);
  // Waits until the program is stopped (job control).
  bool wait_stopped(std::optional<std::chrono::milliseconds> deadline = std::nullopt);

  // The line's text as UTF-8, cells never written shown as blanks, trailing
  // blanks removed.
  std::string line_text(int line) const;
  // The same with every cell, trailing blanks included.
  std::string full_line_text(int line) const;
  ScreenCell cell(int line, int column) const;
  ScreenPosition cursor() const;
  // Every line of the screen, numbered, with the cursor: for failure messages.
  std::string screen_dump() const;
  // Every byte the program has written to the terminal so far.
  std::string output() const;
  // The terminal's modes: as they were before the program started, and now.
  const termios& modes_before() const;
  termios modes_now() const;
  // The program's process (not the session leader that waits for it).
  pid_t pid() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Whether two sets of terminal modes are the same in everything a program can change.
bool same_modes(const termios& a, const termios& b);

}  // namespace counttab::testing
