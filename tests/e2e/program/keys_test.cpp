// Keys typed at a real terminal inside an entry: what a quick typist, a paste
// or the terminal's own reports put among the keys never changes the value
// silently. Each case ends in the exact P1.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "listing_example.hpp"
#include "program_runs.hpp"

namespace counttab::testing {
namespace {

// A minute for every wait: a loaded machine can be slow, and the deadline only
// matters when something is wrong.
PtyOptions generous() {
  PtyOptions options;
  options.default_deadline = std::chrono::minutes(1);
  return options;
}

// Keys typed in the crystal frequency's entry, written to the terminal one
// write after the other without waiting between them; each means 12000000.
struct KeysCase {
  const char* name;
  std::vector<std::string> writes;
  // Between the writes: a slow or jittery link.
  std::chrono::milliseconds pause{0};
};

const std::vector<KeysCase>& keys_cases() {
  static const std::vector<KeysCase> cases = {
      {"Esc then the value, one read", {"55\03312000000\r"}},
      {"Esc Esc then the value", {"55\033\03312000000\r"}},
      {"Esc then Left", {"120000007\033\033[D12000000\r"}},
      {"Left arrow", {"120000007\033[D\r"}},
      {"Left arrow, application mode", {"120000007\033OD\r"}},
      {"Left arrow split over two writes", {"120000007\033", "[D\r"}},
      {"Ctrl+Left is no Left", {"1200\033[1;5D0000\r"}},
      {"X10 mouse report", {"1200\033[M !!0000\r"}},
      {"X10 mouse report of digits", {"1200\033[M1230000\r"}},
      {"SGR mouse press and release", {"1200\033[<0;12;5M\033[<0;12;5m0000\r"}},
      {"OSC answer to BEL", {"1200\033]11;rgb:0000/0000/0000\a0000\r"}},
      {"OSC answer to ST", {"1200\033]10;rgb:ffff/ffff/ffff\033\\0000\r"}},
      {"DCS answer", {"1200\033P1$r0;1m\033\\0000\r"}},
      {"APC, PM and SOS strings", {"1200\033_G1\033\\\033^9\033\\\033X9\033\\0000\r"}},
      {"a report split over two writes", {"1200\033]11;rgb:00", "00/0000/0000\a0000\r"}},
      {"bracketed paste: the pasted text is typed", {"\033[200~12000000\033[201~\r"}},
      {"a sequence whose bytes come slowly",
       {"\033[2", "0", "0~12000000", "\033[", "20", "1~\r"},
       std::chrono::milliseconds(120)},
      {"a string whose bytes come slowly",
       {"1200\033]11;", "rgb:0000/0000/0000", "\a0000\r"},
       std::chrono::milliseconds(120)},
  };
  return cases;
}

TEST(ProgramKeysTest, SequencesInsideAnEntryGiveTheValueMeant) {
  for (const KeysCase& c : keys_cases()) {
    SCOPED_TRACE(c.name);
    ScratchDirectory directory;
    PtyHarness run(counttab_in(directory), generous());
    ASSERT_TRUE(wait_for_entry(run, 0)) << run.screen_dump();
    for (const std::string& bytes : c.writes) {
      run.type(bytes);
      std::this_thread::sleep_for(c.pause);
    }
    ASSERT_TRUE(answer_entries(run, example_values(), 13, 1)) << run.screen_dump();
    expect_terminal_run_ended(run, 0, directory, example_listing(14));
  }
}

// Esc then Enter in one read is an empty entry, not a lost Enter: here a zero
// band limit, so the run ends at the second band's table. Were the Enter
// lost, the next value would be typed onto "150" and the run would wait.
TEST(ProgramKeysTest, EscThenEnterInOneReadIsAnEmptyEntry) {
  ScratchDirectory directory;
  PtyHarness run(counttab_in(directory), generous());
  ASSERT_TRUE(answer_entries(run, example_values(), 7)) << run.screen_dump();
  ASSERT_TRUE(wait_for_entry(run, 7)) << run.screen_dump();
  run.type("150\033\r");
  ASSERT_TRUE(answer_entries(run, example_values(), 13, 8)) << run.screen_dump();
  expect_terminal_run_ended(run, 11, directory, example_listing(7));
}

// Esc alone in its read waits a moment for a sequence, then clears the line.
TEST(ProgramKeysTest, ALoneEscClearsTheLine) {
  ScratchDirectory directory;
  PtyHarness run(counttab_in(directory), generous());
  ASSERT_TRUE(wait_for_entry(run, 0)) << run.screen_dump();
  run.type("55");
  ASSERT_TRUE(run.wait_for_text("? 55")) << run.screen_dump();
  run.type("\x1b");
  ASSERT_TRUE(wait_for_entry(run, 0)) << run.screen_dump();
  run.type("12000000\r");
  ASSERT_TRUE(answer_entries(run, example_values(), 13, 1)) << run.screen_dump();
  expect_terminal_run_ended(run, 0, directory, example_listing(14));
}

}  // namespace
}  // namespace counttab::testing
