// The console on terminals at their edges: a late or missing cursor report, a
// dumb terminal, no size, Ctrl+J, Alt keys, stop and continue, the hand-back.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>

#include <string>
#include <vector>

#include "pty_harness.hpp"

namespace counttab::testing {
namespace {

std::vector<std::string> probe(std::vector<std::string> steps) {
  steps.insert(steps.begin(), CONSOLE_PROBE);
  return steps;
}

bool exited_normally(const std::optional<int>& status) {
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

// Raw keys: no echo and no line editing by the terminal.
bool raw(const termios& modes) {
  return (modes.c_lflag & (ECHO | ICANON)) == 0;
}

#define ASSERT_SCREEN(condition) ASSERT_TRUE(condition) << run.screen_dump()

struct Edge {
  const char* name;
  PtyOptions options;
  bool screen_mode;  // the cursor position is known: scroll region and attribute
};

std::vector<Edge> edges() {
  std::vector<Edge> all;
  PtyOptions late;
  late.cursor_report_delay = std::chrono::milliseconds(800);
  all.push_back({"answer after 0.8 s", late, false});
  PtyOptions never;
  never.cursor_report_delay = std::nullopt;
  all.push_back({"no answer", never, false});
  PtyOptions dumb;
  dumb.environment = {"TERM=dumb"};
  all.push_back({"TERM=dumb", dumb, false});
  PtyOptions no_size;
  no_size.report_size = false;
  all.push_back({"no size", no_size, true});
  return all;
}

// On every terminal the keys are raw: each value is echoed once, by the
// program, and Ctrl+C and Ctrl+Z are ignored keys (neither interrupts nor
// suspends); only the screen rules may reduce to a plain stream.
TEST(TerminalEdgesEndToEnd, KeysFollowTheEntryRulesOnEveryTerminal) {
  for (const Edge& edge : edges()) {
    SCOPED_TRACE(edge.name);
    PtyHarness run(probe({"e:A - ", "v", "e:B - ", "v"}), edge.options);
    ASSERT_SCREEN(run.wait_for_text("A - ? "));
    EXPECT_TRUE(raw(run.modes_now()));
    run.type("1");
    ASSERT_SCREEN(run.wait_for_text("A - ? 1"));
    // A late answer arrives between typed keys.
    ASSERT_TRUE(run.wait_answers_sent());
    run.type(
        "2\x03\x1a"
        "3\r");
    ASSERT_SCREEN(run.wait_for_text("B - ? "));
    run.type(
        "45\x7f"
        "6\r");
    ASSERT_TRUE(exited_normally(run.wait_exit())) << run.screen_dump();
    EXPECT_EQ(run.line_text(1), "A - ? 123");
    EXPECT_EQ(run.line_text(2), "=123");
    EXPECT_EQ(run.line_text(3), "B - ? 46");
    EXPECT_EQ(run.line_text(4), "=46");
    EXPECT_EQ(run.cursor(), (ScreenPosition{5, 1}));
    EXPECT_TRUE(same_modes(run.modes_before(), run.modes_now()));
    const std::string out = run.output();
    EXPECT_EQ(out.find("\x1b[1;24r") != std::string::npos, edge.screen_mode);
    if (std::string(edge.name) == "TERM=dumb") {
      EXPECT_EQ(out.find('\x1b'), std::string::npos) << "a dumb terminal gets no sequence";
    }
  }
}

TEST(TerminalEdgesEndToEnd, KeysTypedAheadInCookedModeAreKeptWhenNoAnswerComes) {
  PtyOptions options;
  options.cursor_report_delay = std::nullopt;
  options.type_ahead = "5\r";  // echoed by the terminal, its Enter made LF
  PtyHarness run(probe({"e:A - ", "v"}), options);
  ASSERT_SCREEN(run.wait_for_text("=5"));
  ASSERT_TRUE(exited_normally(run.wait_exit()));
  EXPECT_TRUE(same_modes(run.modes_before(), run.modes_now()));
}

// Esc and the key after it in one read (a quick typist, or Alt held, which
// sends the same bytes) are two keys: Esc clears the line, the key is typed.
TEST(TerminalEdgesEndToEnd, CtrlJIsIgnoredAndEscWithAKeyInOneReadClearsTheLine) {
  PtyHarness run(probe({"e:A - ", "v"}));
  ASSERT_SCREEN(run.wait_for_text("A - ? "));
  run.type("12\n34");  // Ctrl+J typed in raw mode
  ASSERT_SCREEN(run.wait_for_text("A - ? 1234"));
  run.type(
      "\x1b"
      "5");
  run.type("6\r");
  ASSERT_SCREEN(run.wait_for_text("=56"));
  ASSERT_TRUE(exited_normally(run.wait_exit()));
  EXPECT_EQ(run.line_text(1), "A - ? 56");
}

// Stopped, the terminal is the shell's (modes, scroll region, attribute, a
// fresh line); continued after a shell's `fg`, the entry goes on below what
// the shell wrote, with what was typed, and the keys are raw again.
TEST(TerminalEdgesEndToEnd, StopGivesTheTerminalBackAndContinueTakesItAgain) {
  for (const int stop : {SIGTSTP, SIGTTIN, SIGTTOU, SIGSTOP}) {
    SCOPED_TRACE(strsignal(stop));
    PtyOptions options;
    options.screen_setup = "\x1b[5;1H";
    PtyHarness run(probe({"e:A - ", "v"}), options);
    ASSERT_SCREEN(run.wait_for_text("A - ? "));
    run.type("12");
    ASSERT_SCREEN(run.wait_for_text("A - ? 12"));
    run.send_signal(stop);
    ASSERT_SCREEN(run.wait_stopped());
    if (stop != SIGSTOP) {
      EXPECT_TRUE(same_modes(run.modes_before(), run.modes_now()));
      // Written before the stop, read by the harness a moment later.
      ASSERT_SCREEN(run.wait_for([&] {
        const std::string out = run.output();
        return out.find("\x1b[r", out.rfind("12")) != std::string::npos &&
               run.cursor() == ScreenPosition{6, 1};
      }));
    }
    run.resume_like_a_shell("\r\n[1]+  Stopped\r\n$ fg\r\nprobe\r\n");
    // SIGSTOP cannot be caught: the shell's text follows the typed value.
    const int stopped_line = stop == SIGSTOP ? 6 : 7;
    const int entry_line = stopped_line + 3;
    ASSERT_SCREEN(run.wait_for([&] { return run.line_text(entry_line) == "A - ? 12"; }));
    ASSERT_SCREEN(run.wait_for([&] { return raw(run.modes_now()); }));
    EXPECT_EQ(run.line_text(5), "A - ? 12") << "the shell's lines stay";
    EXPECT_EQ(run.line_text(stopped_line), "[1]+  Stopped");
    run.type(
        "\x7f"
        "3\r");
    ASSERT_SCREEN(run.wait_for_text("=13"));
    ASSERT_TRUE(exited_normally(run.wait_exit()));
    EXPECT_EQ(run.line_text(entry_line), "A - ? 13");
    EXPECT_EQ(run.line_text(entry_line + 1), "=13");
    EXPECT_TRUE(same_modes(run.modes_before(), run.modes_now()));
  }
}

TEST(TerminalEdgesEndToEnd, HandBackLeavesTheShellBelowTheProgramsText) {
  struct Case {
    const char* name;
    int lines;
    std::string setup;
    std::vector<std::string> steps;
    ScreenPosition cursor;
    int kept_line;  // where the first prompt stands after the hand-back
  };
  const std::vector<Case> cases = {
      {"text without a line end", 25, "\x1b[3;1H", {"w:Error 11 "}, {4, 1}, 3},
      {"kept line 25 scrolls the screen", 25, "\x1b[25;1H", {"w:P ", "n", "w:x", "n"}, {25, 1}, 24},
      {"taller screen started below the window",
       30,
       "\x1b[28;1H",
       {"w:P ", "n", "w:x"},
       {29, 1},
       28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyOptions options;
    options.lines = c.lines;
    options.screen_setup = c.setup;
    PtyHarness run(probe(c.steps), options);
    ASSERT_TRUE(exited_normally(run.wait_exit())) << run.screen_dump();
    EXPECT_EQ(run.cursor(), c.cursor) << run.screen_dump();
    EXPECT_EQ(run.line_text(c.kept_line).substr(0, 1), c.steps[0].substr(2, 1))
        << run.screen_dump();
  }
}

}  // namespace
}  // namespace counttab::testing
