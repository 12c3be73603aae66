// Keys typed at a real terminal inside an entry: what a quick typist, a paste
// or the terminal's own reports put among the keys never changes the value
// silently. Each case ends in the exact P1.

#include <gtest/gtest.h>

#include <string>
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

struct KeysCase {
  const char* name;
  std::size_t entry;  // which entry the keys are typed in
  // Written to the terminal one after the other, without waiting between
  // them; the last ends the entry.
  std::vector<std::string> writes;
  int status;
  std::size_t listing_lines;  // of the example listing, in P1 at the end
};

// Every case means the example's own value for its entry, unless it says otherwise.
const std::vector<KeysCase>& keys_cases() {
  static const std::vector<KeysCase> cases = {
      {"Esc then the value, one read",
       0,
       {"55\x1b"
        "12000000\r"},
       0,
       14},
      {"Esc Esc then the value",
       0,
       {"55\x1b\x1b"
        "12000000\r"},
       0,
       14},
      {"Esc then Left",
       0,
       {"120000007\x1b\x1b[D"
        "12000000\r"},
       0,
       14},
      {"Left arrow", 0, {"120000007\x1b[D\r"}, 0, 14},
      {"Left arrow, application mode", 0, {"120000007\x1bOD\r"}, 0, 14},
      {"Left arrow split over two writes", 0, {"120000007\x1b", "[D\r"}, 0, 14},
      {"Ctrl+Left is no Left",
       0,
       {"1200\x1b[1;5D"
        "0000\r"},
       0,
       14},
      {"X10 mouse report", 0, {"1200\x1b[M !!0000\r"}, 0, 14},
      {"X10 mouse report of digits",
       0,
       {"1200\x1b[M123"
        "0000\r"},
       0,
       14},
      {"SGR mouse press and release", 0, {"1200\x1b[<0;12;5M\x1b[<0;12;5m0000\r"}, 0, 14},
      {"OSC answer to BEL",
       0,
       {"1200\x1b]11;rgb:0000/0000/0000\x07"
        "0000\r"},
       0,
       14},
      {"OSC answer to ST", 0, {"1200\x1b]10;rgb:ffff/ffff/ffff\x1b\\0000\r"}, 0, 14},
      {"DCS answer", 0, {"1200\x1bP1$r0;1m\x1b\\0000\r"}, 0, 14},
      {"APC, PM and SOS strings", 0, {"1200\x1b_G1\x1b\\\x1b^9\x1b\\\x1bX9\x1b\\0000\r"}, 0, 14},
      {"a report split over two writes",
       0,
       {"1200\x1b]11;rgb:00",
        "00/0000/0000\x07"
        "0000\r"},
       0,
       14},
      {"bracketed paste: the pasted text is typed", 0, {"\x1b[200~12000000\x1b[201~\r"}, 0, 14},
      // The empty entry is a zero band limit: the run ends at the second band's table.
      // Were the Enter lost, the next value would be typed onto "150".
      {"Esc then Enter, one read, is an empty entry", 7, {"150\x1b\r"}, 11, 7},
  };
  return cases;
}

TEST(ProgramKeysTest, SequencesInsideAnEntryGiveTheValueMeant) {
  for (const KeysCase& c : keys_cases()) {
    SCOPED_TRACE(c.name);
    ScratchDirectory directory;
    PtyHarness run(counttab_in(directory), generous());
    ASSERT_TRUE(answer_entries(run, example_values(), c.entry)) << run.screen_dump();
    ASSERT_TRUE(wait_for_entry(run, c.entry)) << run.screen_dump();
    for (const std::string& bytes : c.writes) run.type(bytes);
    ASSERT_TRUE(answer_entries(run, example_values(), 13, c.entry + 1)) << run.screen_dump();
    EXPECT_EQ(exit_status(run.wait_exit()), c.status) << run.screen_dump();
    EXPECT_EQ(directory.read("P1"), example_listing(c.listing_lines));
  }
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
  EXPECT_EQ(exit_status(run.wait_exit()), 0) << run.screen_dump();
  EXPECT_EQ(directory.read("P1"), example_listing(14));
}

}  // namespace
}  // namespace counttab::testing
