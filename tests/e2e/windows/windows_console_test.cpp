#include <gtest/gtest.h>
#include <termios.h>

#include <chrono>
#include <thread>

#include "listing_example.hpp"
#include "windows_runs.hpp"

namespace counttab::testing {
namespace {

// counttab.exe in wine's console, which wine draws on a pseudo-terminal. Wine
// reports the cursor at the top left whatever the terminal shows and draws
// from there, so these runs start on an empty screen; how the text window
// scrolls and where a run starts are tested through the fake console calls.

// Wine puts the terminal into raw mode only once the program reads keys;
// before that the terminal's own line editing would turn Enter into a line
// feed (Ctrl+J, which the entry ignores). A person at a Windows console types
// into the console's input at once.
// The modes change no cell of the screen, so they are looked at in turn.
bool keys_go_to_wine(PtyHarness& run) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while ((run.modes_now().c_lflag & ICANON) != 0) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The program waits at its first prompt, taking keys.
bool first_prompt(PtyHarness& run, const Dialogue& dialogue = russian_dialogue()) {
  return run.wait_for_text(entry_places(dialogue)[0].prompt + "? ") && keys_go_to_wine(run);
}

// In Russian, and in English with --lang=en.
TEST(WindowsConsoleTest, TheExampleTypedShowsTheDialogueAndWritesTheListing) {
  for (const Dialogue* dialogue : {&russian_dialogue(), &english_dialogue()}) {
    SCOPED_TRACE(dialogue->name);
    ScratchDirectory directory;
    PtyHarness run(windows_counttab_in(directory, {}, dialogue->arguments));
    ASSERT_TRUE(first_prompt(run, *dialogue)) << run.screen_dump();
    ASSERT_TRUE(answer_entries(run, example_values(), 13, 0, *dialogue)) << run.screen_dump();
    expect_terminal_run_ended(run, 0, directory, example_listing(14));
    expect_dialogue_on_screen(run, example_values(), *dialogue);
  }
}

// Backspace and Left take one character back, Esc all of them; Tab, F1 and
// Ctrl+C change nothing.
TEST(WindowsConsoleTest, EditingKeysAndIgnoredKeys) {
  const std::string prompt = entry_places()[0].prompt + "? ";
  ScratchDirectory directory;
  PtyHarness run(windows_counttab_in(directory));
  ASSERT_TRUE(first_prompt(run)) << run.screen_dump();
  // The line as line_text gives it: without its trailing blanks.
  const auto shows = [&](const std::string& typed) {
    std::string line = prompt + typed;
    line.erase(line.find_last_not_of(' ') + 1);
    return run.wait_for([&] { return run.line_text(1) == line; });
  };
  run.type("123\x7f");
  EXPECT_TRUE(shows("12")) << run.screen_dump();
  run.type("\x1b[D");
  EXPECT_TRUE(shows("1")) << run.screen_dump();
  run.type("45");
  EXPECT_TRUE(shows("145")) << run.screen_dump();
  run.type("\x1b");
  EXPECT_TRUE(shows("")) << run.screen_dump();
  run.type(
      "\t\x1bOP\x03"
      "4000000");
  EXPECT_TRUE(shows("4000000")) << run.screen_dump();
  run.type("\r");
  EXPECT_TRUE(run.wait_for_text("--УКВ--")) << run.screen_dump();
}

// A value too large for a single: the message from column 1 after an empty
// line, the fault as the exit status, no listing, the terminal as it was, and
// the cursor at the start of the line below the message, where the shell goes
// on.
TEST(WindowsConsoleTest, AFaultShowsTheFailureMessageAndGivesTheConsoleBack) {
  ScratchDirectory directory;
  PtyHarness run(windows_counttab_in(directory));
  ASSERT_TRUE(first_prompt(run)) << run.screen_dump();
  ASSERT_TRUE(answer_entries(run, {"1E39"}, 1)) << run.screen_dump();
  expect_terminal_run_ended(run, 6, directory, std::nullopt);
  EXPECT_EQ(run.line_text(2), "") << run.screen_dump();
  expect_failure_on_line(run, 3, 6, 19);
  EXPECT_EQ(run.cursor(), (ScreenPosition{4, 1})) << run.screen_dump();
}

}  // namespace
}  // namespace counttab::testing
