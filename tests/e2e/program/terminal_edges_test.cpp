// The whole program on terminals at their edges: the listing is the same
// wherever the terminal falls short, and every end gives the terminal back.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include "listing_example.hpp"
#include "program_runs.hpp"

namespace counttab::testing {
namespace {

TEST(ProgramTerminalEdgesTest, EveryTerminalGivesTheSameListing) {
  struct Edge {
    const char* name = nullptr;
    PtyOptions options;
  };
  std::vector<Edge> edges(4);
  edges[0].name = "answer after 0.8 s";
  edges[0].options.cursor_report_delay = std::chrono::milliseconds(800);
  edges[1].name = "no answer";
  edges[1].options.cursor_report_delay = std::nullopt;
  edges[2].name = "TERM=dumb";
  edges[2].options.environment = {"TERM=dumb"};
  edges[3].name = "no size";
  edges[3].options.report_size = false;
  for (const Edge& edge : edges) {
    SCOPED_TRACE(edge.name);
    ScratchDirectory directory;
    PtyHarness run(counttab_in(directory), edge.options);
    std::vector<std::string> typed = example_values();
    typed[0].insert(2, "\x03");  // Ctrl+C inside the crystal frequency: ignored
    ASSERT_TRUE(answer_entries(run, typed, 13)) << run.screen_dump();
    expect_terminal_run_ended(run, 0, directory, example_listing(14));
    const auto places = entry_places();
    EXPECT_EQ(run.line_text(1), places[0].prompt + "? " + example_values()[0])
        << "echoed once, without the late answer";
  }
}

TEST(ProgramTerminalEdgesTest, TheQuitKeyEndsTheRunKeepingTheLinesWritten) {
  ScratchDirectory directory;
  PtyHarness run(counttab_in(directory));
  ASSERT_TRUE(answer_entries(run, example_values(), 8)) << run.screen_dump();
  ASSERT_TRUE(run.wait_for_text(entry_places()[8].prompt + "? ")) << run.screen_dump();
  run.type("12");
  ASSERT_TRUE(run.wait_for_text(entry_places()[8].prompt + "? 12")) << run.screen_dump();
  run.type("\x1c");
  const std::optional<int> status = run.wait_exit();
  ASSERT_TRUE(status && WIFSIGNALED(*status));
  EXPECT_EQ(WTERMSIG(*status), SIGQUIT);
  EXPECT_TRUE(same_modes(run.modes_before(), run.modes_now()));
  EXPECT_EQ(run.cursor(), (ScreenPosition{entry_places()[8].line + 1, 1})) << run.screen_dump();
  EXPECT_EQ(directory.read("P1"), example_listing(7));
}

// Started in the background, the run stops as it takes the terminal over and
// goes on when brought to the foreground: nothing was shown before the stop,
// so the first prompt shows once, with no empty line before it.
TEST(ProgramTerminalEdgesTest, AJobStartedInTheBackgroundAsksOnceInTheForeground) {
  ScratchDirectory directory;
  PtyOptions options;
  options.default_deadline = std::chrono::minutes(1);
  options.environment = {"PS1=$ "};
  PtyHarness shell(
      {"/usr/bin/env", "-C", directory.path(), "/bin/bash", "--norc", "--noprofile", "-i"},
      options);
  ASSERT_TRUE(shell.wait_for_text("$ ")) << shell.screen_dump();
  shell.type(std::string(COUNTTAB_PATH) + " &\r");
  // The shell tells of the stop at a prompt after it: asked until it does.
  bool stopped = false;
  for (int asked = 0; asked < 60 && !stopped; ++asked) {
    shell.type("jobs\r");
    stopped = shell.wait_for_text("Stopped", std::chrono::seconds(1));
  }
  ASSERT_TRUE(stopped) << shell.screen_dump();
  shell.type("clear; fg\r");
  const std::string prompt = entry_places()[0].prompt + "? ";
  ASSERT_TRUE(shell.wait_for_text(prompt)) << shell.screen_dump();
  for (const std::string& value : example_values()) shell.type(value + "\r");
  ASSERT_TRUE(shell.wait_for_text("$ ")) << shell.screen_dump();
  EXPECT_EQ(directory.read("P1"), example_listing(14));
  int prompts = 0;
  int first = 0;
  for (int line = 1; line <= 25; ++line) {
    // A line's text ends at its last character: the prompt's own blank goes.
    if (shell.line_text(line).starts_with(prompt.substr(0, prompt.size() - 1))) {
      if (++prompts == 1) first = line;
    }
  }
  EXPECT_EQ(prompts, 1) << shell.screen_dump();
  EXPECT_NE(shell.line_text(first - 1), "") << "no empty line before the prompt\n"
                                            << shell.screen_dump();
  shell.type("exit\r");
  shell.wait_exit();
}

}  // namespace
}  // namespace counttab::testing
