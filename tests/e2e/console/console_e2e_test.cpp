#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "piped_run.hpp"
#include "pty_harness.hpp"

namespace counttab::testing {
namespace {

// "Частота кварца(гц) - " in code page 866, as the probe takes it.
constexpr const char* kCrystalPrompt =
    "e:%97%a0%e1%e2%ae%e2%a0%20%aa%a2%a0%e0%e6%a0%28%a3%e6%29%20%2d%20";
constexpr const char* kCrystalPromptShown = "Частота кварца(гц) - ? ";

// Puts the probe program's path first, so the steps become its arguments.
std::vector<std::string> probe(std::vector<std::string> steps) {
  steps.insert(steps.begin(), CONSOLE_PROBE);
  return steps;
}

PtyOptions columns(int n) {
  PtyOptions options;
  options.columns = n;
  return options;
}

// A missing status, meaning no exit was seen, counts as not normal.
bool exited_normally(const std::optional<int>& status) {
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

// Works only where a PtyHarness named run is in scope, and adds its screen dump to the failure.
#define ASSERT_SCREEN(condition) ASSERT_TRUE(condition) << run.screen_dump()

TEST(ConsoleEndToEnd, PromptQuestionMarkAndEchoInLightGreyOnBlack) {
  PtyHarness run(probe({kCrystalPrompt, "v"}));
  ASSERT_SCREEN(run.wait_for_text(kCrystalPromptShown));
  // The shown prompt is 23 characters long, so the cursor stands in column 24; the four typed
  // bytes later move it to 28.
  EXPECT_EQ(run.cursor(), (ScreenPosition{1, 24}));
  run.type("12.5");
  ASSERT_SCREEN(run.wait_for_text("? 12.5"));
  EXPECT_EQ(run.cursor(), (ScreenPosition{1, 28}));
  run.type("\r");
  ASSERT_SCREEN(run.wait_for_text("=12.5"));
  ASSERT_TRUE(exited_normally(run.wait_exit()));
  EXPECT_EQ(run.line_text(2), "=12.5");
  EXPECT_EQ(run.cursor(), (ScreenPosition{3, 1}));
  for (const int column : {1, 20, 25}) {
    const ScreenCell cell = run.cell(1, column);
    EXPECT_EQ(cell.foreground, 7) << column;
    EXPECT_EQ(cell.background, 0) << column;
  }
}

TEST(ConsoleEndToEnd, BackspaceLeftArrowAndEscEditTheLine) {
  PtyHarness run(probe({"e:A - ", "v"}));
  ASSERT_SCREEN(run.wait_for_text("A - ? "));
  // An erase passes through the cursor's end position before its blank: wait for both.
  const auto shows = [&](std::string text, int column) {
    return run.wait_for([&] {
      return run.line_text(1) == text && run.cursor() == ScreenPosition{1, column};
    });
  };
  // 0x7f is the byte the terminal sends for Backspace. After "A - ? " and "12" the cursor is at
  // column 9.
  run.type("123\x7f");
  ASSERT_SCREEN(shows("A - ? 12", 9));
  // "\x1b[D" is the left-arrow sequence; it erases the 9 just as Backspace did.
  run.type("9\x1b[D");
  ASSERT_SCREEN(shows("A - ? 12", 9));
  run.type("\x1b");  // a lone Esc, known as one after a short pause
  ASSERT_SCREEN(shows("A - ?", 7));
  run.type("4\r");
  ASSERT_SCREEN(run.wait_for_text("=4"));
  ASSERT_TRUE(exited_normally(run.wait_exit()));
}

TEST(ConsoleEndToEnd, ErasingWorksAcrossAWrappedLine) {
  PtyHarness run(probe({"e:" + std::string(30, 'P'), "v"}), columns(40));
  ASSERT_SCREEN(run.wait_for_text("PP? "));
  run.type("1234567890ab");  // columns 33..40, then 1..4 of line 2
  ASSERT_SCREEN(run.wait_for_cursor({2, 5}));
  // Each erase passes its cursor position before the blank: wait for the blank too.
  const std::string prompt = std::string(30, 'P') + "?";
  run.type("\x7f\x7f\x7f\x7f\x7f");
  ASSERT_SCREEN(run.wait_for([&] {
    return run.line_text(1) == prompt + " 1234567" && run.cursor() == ScreenPosition{1, 40};
  }));
  EXPECT_EQ(run.line_text(2), "");
  // 'x' refills column 40 and wraps again. The Esc then erases it together with 1234567, back to
  // column 33.
  run.type("x\x1b");
  ASSERT_SCREEN(run.wait_for([&] {
    return run.line_text(1) == prompt && run.cursor() == ScreenPosition{1, 33};
  }));
  EXPECT_EQ(run.line_text(2), "");
  run.type("8\r");
  ASSERT_SCREEN(run.wait_for_text("=8"));
  ASSERT_TRUE(exited_normally(run.wait_exit()));
}

TEST(ConsoleEndToEnd, The256thKeyIsDropped) {
  PtyHarness run(probe({"w:? ", "l"}));
  ASSERT_SCREEN(run.wait_for_text("? "));
  run.type(std::string(255, '0') + "7");
  // "? " and 255 characters: three full lines and 17 columns of the fourth.
  ASSERT_SCREEN(run.wait_for_cursor({4, 18}));
  // The erase removes the zero in 4,17 and the 5 takes that column, giving 16 zeros and then the
  // 5.
  run.type(
      "\x7f"
      "5\r");
  ASSERT_SCREEN(run.wait_for_text("5]"));
  ASSERT_TRUE(exited_normally(run.wait_exit()));
  EXPECT_EQ(run.line_text(4), std::string(16, '0') + "5");
  for (int line = 1; line <= 25; ++line) {
    EXPECT_EQ(run.line_text(line).find('7'), std::string::npos) << run.screen_dump();
  }
}

TEST(ConsoleEndToEnd, IgnoredKeysChangeNothing) {
  PtyHarness run(probe({"e:A - ", "v"}));
  ASSERT_SCREEN(run.wait_for_text("A - ? "));
  // Tab, Ctrl+C, F1 (two ways), Up, Ctrl+Left, Delete, a Cyrillic letter, Ctrl+Z.
  run.type(
      "1\t\x03\x1bOP\x1b[11~\x1b[A\x1b[1;5D\x1b[3~Я\x1a"
      "2");
  ASSERT_SCREEN(run.wait_for_text("? 12"));
  EXPECT_EQ(run.line_text(1), "A - ? 12");
  run.type("\r");
  ASSERT_SCREEN(run.wait_for_text("=12"));
  ASSERT_TRUE(exited_normally(run.wait_exit())) << "Ctrl+C and Ctrl+Z are plain keys";
}

TEST(ConsoleEndToEnd, TextEndingInTheLastColumnLeavesAnEmptyLine) {
  PtyHarness run(probe({"e:" + std::string(74, '-'), "v"}));
  ASSERT_SCREEN(run.wait_for_text("-? "));
  run.type("1234");
  ASSERT_SCREEN(run.wait_for_cursor({2, 1}));
  run.type("\r");
  ASSERT_SCREEN(run.wait_for_text("=1234"));
  ASSERT_TRUE(exited_normally(run.wait_exit()));
  EXPECT_EQ(run.line_text(2), "");
  EXPECT_EQ(run.line_text(3), "=1234");
}

TEST(ConsoleEndToEnd, PrintFitsFiveBytesAtColumn76AndMovesSixToTheNextLine) {
  PtyHarness run(probe({"w:" + std::string(75, 'a'), "p:12345", "w:X", "n",  //
                        "w:" + std::string(75, 'b'), "p:123456", "w:Y", "n"}));
  ASSERT_TRUE(exited_normally(run.wait_exit())) << run.screen_dump();
  EXPECT_EQ(run.line_text(1), std::string(75, 'a') + "12345");
  EXPECT_EQ(run.line_text(2), "X");
  EXPECT_EQ(run.line_text(3), std::string(75, 'b'));
  EXPECT_EQ(run.line_text(4), "123456Y");
  EXPECT_EQ(run.cursor(), (ScreenPosition{5, 1}));
}

TEST(ConsoleEndToEnd, StartOnLine25KeepsTheFirstPromptThereAndLaterOutputAbove) {
  PtyOptions options;
  options.screen_setup = "shell line 1\r\nshell line 2\x1b[25;1H";
  PtyHarness run(probe({"e:P1 - ", "e:P2 - ", "v"}), options);
  ASSERT_SCREEN(run.wait_for_text("P1 - ? "));
  EXPECT_EQ(run.cursor(), (ScreenPosition{25, 8}));
  run.type("1\r");
  ASSERT_SCREEN(run.wait_for_text("P2 - ? "));
  EXPECT_EQ(run.cursor(), (ScreenPosition{24, 8}));
  run.type("2\r");
  ASSERT_SCREEN(run.wait_for_text("=2"));
  ASSERT_TRUE(exited_normally(run.wait_exit()));
  // The window scrolled three times; then the hand-back scrolled the whole
  // screen once, so that the shell goes on below the kept line.
  EXPECT_EQ(run.line_text(24), "P1 - ? 1");
  // P1 stays on 25. P2 is written on 24 and scrolled by its own line end and by the one after
  // "=2", reaching 22. The hand-back scroll moves it to 21 and P1 to 24.
  EXPECT_EQ(run.line_text(21), "P2 - ? 2");
  EXPECT_EQ(run.line_text(22), "=2");
  EXPECT_EQ(run.line_text(23), "");
  EXPECT_EQ(run.line_text(25), "");
  EXPECT_EQ(run.cursor(), (ScreenPosition{25, 1}));
}

TEST(ConsoleEndToEnd, KeysTypedBeforeTheProgramStartedAreTakenByTheFirstEntry) {
  PtyOptions options;
  options.type_ahead = "7\r";
  PtyHarness run(probe({"e:A - ", "v"}), options);
  ASSERT_SCREEN(run.wait_for_text("=7"));
  ASSERT_TRUE(exited_normally(run.wait_exit()));
}

TEST(ConsoleEndToEnd, KeysTypedAheadOfLaterPromptsAreTakenInOrder) {
  PtyHarness run(probe({"e:A - ", "e:B - ", "e:C - ", "v"}));
  ASSERT_SCREEN(run.wait_for_text("A - ? "));
  // B's 2 is erased by the 0x7f and replaced by 3, all typed before B's prompt appears.
  run.type(
      "1\r2\x7f"
      "3\r4\r");
  ASSERT_SCREEN(run.wait_for_text("=4"));
  ASSERT_TRUE(exited_normally(run.wait_exit()));
  EXPECT_EQ(run.line_text(1), "A - ? 1");
  EXPECT_EQ(run.line_text(2), "B - ? 3");
  EXPECT_EQ(run.line_text(3), "C - ? 4");
}

TEST(ConsoleEndToEnd, RedirectedStandardInputIsReadEvenWithATerminal) {
  char path[] = "/tmp/console_e2e_stdout_XXXXXX";
  const int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  ::close(fd);
  // Standard input is a pipe while the pty stays the terminal, and standard output goes to the
  // temporary file.
  const std::string command =
      std::string("printf '3\\n' | ") + CONSOLE_PROBE + " 'e:A - ' v >" + path;
  PtyHarness run({"/bin/sh", "-c", command});
  ASSERT_TRUE(exited_normally(run.wait_exit())) << "no wait for the keyboard";
  EXPECT_EQ(run.output(), "") << "the terminal is not touched";
  EXPECT_TRUE(same_modes(run.modes_before(), run.modes_now()));
  std::ifstream file(path);
  const std::string out((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(out, "A - ? 3\n=3\n");
  ::unlink(path);
}

// After every kind of end the terminal is as it was, and the cursor stands
// where the program's output ended.
TEST(ConsoleEndToEnd, TheTerminalIsGivenBackAtEveryEnd) {
  struct End {
    const char* name;
    int signal_number;  // 0: the program's own end
    bool typed_quit_key = false;
  };
  // The quit key is typed rather than sent, and is expected to end the probe by SIGQUIT, like the
  // sent signal.
  std::vector<End> ends = {End{"normal", 0}, End{"quit key", SIGQUIT, true}};
  for (const int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE,
                      SIGVTALRM, SIGPROF, SIGXCPU, SIGPOLL, SIGABRT, SIGSEGV, SIGSYS, SIGRTMIN}) {
    ends.push_back(End{strsignal(s), s});
  }
  for (const End& end : ends) {
    SCOPED_TRACE(end.name);
    PtyOptions options;
    options.screen_setup = "\x1b[10;5H";
    PtyHarness run(probe({"e:A - ", "e:B - "}), options);
    ASSERT_SCREEN(run.wait_for_text("A - ? "));
    run.type("1\r");
    ASSERT_SCREEN(run.wait_for_text("B - ? "));
    run.type("23");
    ASSERT_SCREEN(run.wait_for_text("B - ? 23"));
    if (end.typed_quit_key) {
      run.type("\x1c");
    } else if (end.signal_number != 0) {
      run.send_signal(end.signal_number);
    } else {
      run.type("\r");
    }
    const std::optional<int> status = run.wait_exit();
    ASSERT_TRUE(status);
    if (end.signal_number == 0) {
      EXPECT_TRUE(exited_normally(status));
    } else {
      EXPECT_TRUE(WIFSIGNALED(*status));
      EXPECT_EQ(WTERMSIG(*status), end.signal_number);
    }
    // A fresh line for the shell: after the line end of the entry, or below
    // the typed value.
    EXPECT_EQ(run.cursor(), (ScreenPosition{12, 1})) << run.screen_dump();
    EXPECT_EQ(run.line_text(11), "B - ? 23");
    EXPECT_TRUE(same_modes(run.modes_before(), run.modes_now()));
    const std::string out = run.output();
    // "\x1b[r" resets the scroll region and "\x1b[0m" the text attributes. The last region reset
    // must be followed by an attribute reset.
    const std::size_t reset = out.rfind("\x1b[r");
    ASSERT_NE(reset, std::string::npos);
    EXPECT_NE(out.find("\x1b[0m", reset), std::string::npos);
  }
}

TEST(ConsoleEndToEnd, WithoutATerminalTheConsoleIsStandardInputAndOutput) {
  // The "\r\n" after 1.5 gives one line end in the output, and "2e1" with its echoed blanks reads
  // as 20. "mid" gets no line end, so B's prompt follows it on the same line.
  const PipedResult result = run_piped(probe({"e:A - ", "p:mid", "e:B - ", "v"}), "1.5\r\n  2e1\n");
  ASSERT_TRUE(result.status);
  EXPECT_TRUE(WIFEXITED(*result.status) && WEXITSTATUS(*result.status) == 0) << result.err;
  EXPECT_EQ(result.out, "A - ? 1.5\nmidB - ?   2e1\n=20\n");
}

TEST(ConsoleEndToEnd, WithoutATerminalCyrillicIsWrittenInTheLocalesCharacterSet) {
  // The prompt the probe takes in code page 866 comes out as kCrystalPromptShown, in the locale's
  // character set.
  const PipedResult result = run_piped(probe({kCrystalPrompt}), "1\n");
  EXPECT_EQ(result.out, std::string(kCrystalPromptShown) + "1\n");
}

TEST(ConsoleEndToEnd, WithoutATerminalTheEndOfInputEndsTheRunWithAMessage) {
  const PipedResult result = run_piped(probe({"e:A - ", "e:B - ", "v"}), "1\n");
  ASSERT_TRUE(result.status) << "no hang";
  EXPECT_TRUE(WIFEXITED(*result.status));
  EXPECT_NE(WEXITSTATUS(*result.status), 0);
  // Input ends while B waits. B's prompt is still ended by a line end at the hand-back, the run
  // exits nonzero, and standard error names the end of input.
  EXPECT_EQ(result.out, "A - ? 1\nB - ? \n") << "a line end at the hand-back";
  EXPECT_NE(result.err.find("input has ended"), std::string::npos);
}

}  // namespace
}  // namespace counttab::testing
