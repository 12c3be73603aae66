/*
 * Runs the whole program over the fakes with the example values, or with one value changed. Each
 * test checks the exit status, the notice, the bytes in P1, the file requests, and the screen
 * lines and cursor. Every test is parameterised by the environment, so it runs once with none and
 * once with the entry the instances name Software. Tests that need several runs build a fresh
 * WholeRun for each case, because a run uses up its keys and leaves its file behind.
 */
#include "whole_run.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "failure_message.hpp"
#include "terminal/cp866_literal.hpp"

namespace counttab::testing {
namespace {

using terminal::operator""_cp866;
using Call = FakeFileSystem::Call;

// Index 0 is the crystal, 1 to 6 are the first band pass and 7 to 12 the second; at throws for an
// index past 12.
std::vector<std::string> with_value(std::size_t index, const std::string& value) {
  auto values = example_values();
  values.at(index) = value;
  return values;
}

// Every case runs under both arithmetic models: the machine's and the software one.
class WholeRunTest : public ::testing::TestWithParam<std::vector<std::string>> {
 protected:
  WholeRun whole{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Models, WholeRunTest,
                         ::testing::Values(std::vector<std::string>{},
                                           std::vector<std::string>{"87=F"}),
                         [](const auto& info) {
                           // Names each instance after its parameter, so a failure shows which
                           // model ran.
                           return info.param.empty() ? "Default" : "Software";
                         });

TEST_P(WholeRunTest, ExampleWritesTheFourteenLinesWithSixtySixWrites) {
  const auto ended = whole.run(example_values());
  EXPECT_EQ(ended.exit_status, 0);
  EXPECT_EQ(ended.notice, "");
  EXPECT_EQ(whole.file_system.content("P1"), example_listing(14));
  EXPECT_EQ(whole.file_system.requests(Call::kCreate), 1);
  EXPECT_EQ(whole.file_system.requests(Call::kWrite), 66);
  EXPECT_EQ(whole.file_system.requests(Call::kClose), 1);
  EXPECT_EQ(whole.file_system.open_handles(), 0U);
  // The listing ends with its last line end, with no 0x1A byte added anywhere.
  EXPECT_EQ(whole.file_system.content("P1").find('\x1a'), std::string::npos);
  // The console is given back exactly once, and every typed key was read.
  EXPECT_EQ(whole.give_backs, 1);
  EXPECT_EQ(whole.keys.remaining(), 0U);
}

// What each language of the dialogue shows, as code page 866 bytes.
struct Dialogue {
  const char* name;
  process::DialogueLanguage language;
  std::string_view crystal_prompt;
  std::array<std::string_view, 6> band_prompts;
  std::array<std::string_view, 2> labels;
};

constexpr Dialogue kDialogues[] = {
    {"Russian",
     process::DialogueLanguage::kRussian,
     "Частота кварца(гц) - ? "_cp866,
     {"Нижняя граница нижней частоты (гц)- ? "_cp866,
      "Верхняя граница нижней частоты (гц)- ? "_cp866,
      "Нижняя граница верхней частоты (гц)- ? "_cp866,
      "Верхняя граница верхней частоты (гц)- ? "_cp866, "Нижняя частота (гц)- ? "_cp866,
      "Верхняя частота (гц)- ? "_cp866},
     {"--УКВ--"_cp866, "--КВ--"_cp866}},
    {"English",
     process::DialogueLanguage::kEnglish,
     "Crystal frequency (Hz) - ? ",
     {"Lower limit of the low frequency (Hz)- ? ", "Upper limit of the low frequency (Hz)- ? ",
      "Lower limit of the high frequency (Hz)- ? ", "Upper limit of the high frequency (Hz)- ? ",
      "Low frequency (Hz)- ? ", "High frequency (Hz)- ? "},
     {"--VHF--", "--HF--"}},
};

// In either language the same lines stand in the same places, and P1 is the same.
TEST_P(WholeRunTest, ScreenShowsThirteenEntriesAndTwoLabelsInOrder) {
  const auto values = example_values();
  for (const Dialogue& dialogue : kDialogues) {
    SCOPED_TRACE(dialogue.name);
    WholeRun run(GetParam());
    run.language = dialogue.language;
    EXPECT_EQ(run.run(values).exit_status, 0);
    std::vector<std::string> expected{std::string(dialogue.crystal_prompt) + values[0]};
    for (int band = 0; band < 2; ++band) {
      expected.emplace_back(dialogue.labels[band]);
      for (int i = 0; i < 6; ++i) {
        // For band 1 and i = 5 this picks index 12, the last value.
        expected.push_back(std::string(dialogue.band_prompts[i]) + values[1 + 6 * band + i]);
      }
    }
    for (int line = 1; line <= 15; ++line) {
      EXPECT_EQ(run.screen_line(line), expected[line - 1]) << "line " << line;
    }
    EXPECT_EQ(run.screen_line(16), "");
    EXPECT_EQ(run.screen.visible_cursor(), (FakeScreen::Position{16, 1}));
    EXPECT_EQ(run.file_system.content("P1"), example_listing(14));
  }
}

// A zero band value divides by zero in the statement of its count; the lines
// before it stay in the file, in either band pass.
TEST_P(WholeRunTest, ZeroBandValueFaultsAtItsCountingStatement) {
  struct Case {
    std::size_t entry;  // index into the example values
    std::uint32_t position;
    std::size_t lines_kept;
  };
  // Both passes run the same statements, so the positions repeat between passes. lines_kept is the
  // number of lines already in P1: a zero in entry 5 or in entry 6 leaves four lines, so both
  // counts are worked out before the fifth line is written. In the second pass the first pass's
  // seven lines are added to that.
  const Case cases[] = {
      {1, 270, 0}, {2, 428, 1}, {3, 586, 2}, {4, 744, 3},   {5, 912, 4},   {6, 1007, 4},
      {7, 270, 7}, {8, 428, 8}, {9, 586, 9}, {10, 744, 10}, {11, 912, 11}, {12, 1007, 11},
  };
  for (const Case& c : cases) {
    WholeRun run(GetParam());
    const auto values = with_value(c.entry, "0");
    const auto ended = run.run(values);
    EXPECT_EQ(ended.exit_status, 11) << "entry " << c.entry;
    EXPECT_EQ(run.file_system.content("P1"), example_listing(c.lines_kept)) << "entry " << c.entry;
    EXPECT_EQ(run.file_system.open_handles(), 0U);
    EXPECT_EQ(run.give_backs, 1);
    // The table is written after the pass's last entry: then an empty line,
    // and the message at column 1.
    const int entry_line = c.entry < 7 ? 8 : 15;
    EXPECT_EQ(run.screen_line(entry_line + 1), "") << "entry " << c.entry;
    EXPECT_EQ(run.screen_line(entry_line + 2), failure_message(11, c.position))
        << "entry " << c.entry;
    // The cursor stays right after the message, at column 1 plus the message's length.
    EXPECT_EQ(run.screen.visible_cursor(),
              (FakeScreen::Position{entry_line + 2,
                                    1 + static_cast<int>(failure_message(11, c.position).size())}));
  }
}

TEST_P(WholeRunTest, ZeroWritesBeforeAFaultInTheFirstLine) {
  const auto ended = whole.run(with_value(1, "0"));
  EXPECT_EQ(ended.exit_status, 11);
  EXPECT_TRUE(whole.file_system.exists("P1"));
  // P1 has been created, but no write happens before the fault in the first line.
  EXPECT_EQ(whole.file_system.requests(Call::kWrite), 0);
}

TEST_P(WholeRunTest, ZeroCrystalAndZeroBandValueIsADivisionFaultToo) {
  auto values = with_value(0, "0");
  values[1] = "0";
  EXPECT_EQ(whole.run(values).exit_status, 11);
  EXPECT_EQ(whole.screen_line(10), failure_message(11, 270));
}

// A value beyond the single range fails at the store after its entry.
TEST_P(WholeRunTest, OverflowFaultsAtTheStoreAfterItsEntry) {
  // positions[0] is the crystal's store and positions[1] to [6] are the six band stores. Both
  // passes share the band stores, so entry e of 7 or more uses e - 6.
  const std::uint32_t positions[] = {19, 162, 179, 196, 213, 230, 247};
  for (std::size_t entry = 0; entry < 13; ++entry) {
    WholeRun run(GetParam());
    // Even entries get 1E39 and odd ones 3.5E38; both lie above the largest finite single, about
    // 3.4E38.
    const auto ended = run.run(with_value(entry, entry % 2 == 0 ? "1E39" : "3.5E38"));
    const std::uint32_t position = positions[entry < 7 ? entry : entry - 6];
    EXPECT_EQ(ended.exit_status, 6) << "entry " << entry;
    const int entry_line = static_cast<int>(entry) + (entry == 0 ? 1 : entry >= 7 ? 3 : 2);
    EXPECT_EQ(run.screen_line(entry_line + 2), failure_message(6, position)) << "entry " << entry;
    // The file is created after the crystal's store; the first table is kept.
    EXPECT_EQ(run.file_system.exists("P1"), entry != 0) << "entry " << entry;
    if (entry != 0) {
      // A fault in the second pass keeps the seven lines of the first.
      EXPECT_EQ(run.file_system.content("P1"), example_listing(entry < 7 ? 0 : 7));
    }
  }
}

TEST_P(WholeRunTest, LargestFiniteSingleIsStoredWithoutFault) {
  // 3.40282356E38 is below the halfway point to the next power of two, so it rounds to the largest
  // finite single; 3.40282357E38 is above that point and rounds to overflow.
  EXPECT_EQ(whole.run(with_value(0, "3.40282356E38")).exit_status, 0);
  WholeRun beyond(GetParam());
  EXPECT_EQ(beyond.run(with_value(0, "3.40282357E38")).exit_status, 6);
}

TEST_P(WholeRunTest, ZeroCrystalGivesZerosAndMinusThree) {
  EXPECT_EQ(whole.run(with_value(0, "0")).exit_status, 0);
  const std::string prefix = "         db     ";
  // In each pass: four zero lines, one "-3 ,-3 " line, then the pass's marker and the end mark,
  // just as zero_crystal_listing builds it.
  const std::string zeros = prefix + " 0 , 0 \r\n";
  const std::string threes = prefix + "-3 ,-3 \r\n";
  const std::string end_mark = prefix + "0,0,0,0\r\n";
  const std::string table =
      zeros + zeros + zeros + zeros + threes + prefix + "-1 , 1 \r\n" + end_mark;
  const std::string second =
      zeros + zeros + zeros + zeros + threes + prefix + "-1 , 3 \r\n" + end_mark;
  EXPECT_EQ(whole.file_system.content("P1"), table + second);
}

// The smallest subnormal single: kept by the coprocessor, so the cycle count
// overflows; flushed to zero by the software arithmetic, so it divides by zero.
TEST_P(WholeRunTest, TinyBandValuesFaultByTheModelsSubnormalRule) {
  // A non-empty parameter selects the software arithmetic.
  const bool software = !GetParam().empty();
  // 1E-45 rounds to the smallest subnormal single. The status is 6 under the default model and 11
  // under the software one, both at 270, the same position as a zero in entry 1.
  EXPECT_EQ(whole.run(with_value(1, "1E-45")).exit_status, software ? 11 : 6);
  EXPECT_EQ(whole.screen_line(10), failure_message(software ? 11 : 6, 270));
  WholeRun smaller(GetParam());
  // 1E-50 is below half the smallest subnormal, so it rounds to zero under both models and gives
  // 11 either way.
  EXPECT_EQ(smaller.run(with_value(1, "1E-50")).exit_status, 11);
  EXPECT_EQ(smaller.screen_line(10), failure_message(11, 270));
}

// Every file step reports a full disk at its own position, and the bytes that
// fitted stay: the write that crosses the limit is cut one byte short.
TEST_P(WholeRunTest, EveryWriteReportsAFullDiskAtItsPosition) {
  const std::vector<std::string> writes = example_writes();
  const std::vector<std::uint32_t> positions = example_write_positions();
  ASSERT_EQ(writes.size(), 66U);
  ASSERT_EQ(positions.size(), 66U);
  for (std::size_t n = 1; n <= 66; ++n) {
    WholeRun run(GetParam());
    // Write n stores one byte fewer than it was handed. For n = 5, the two-byte line end keeps
    // only its carriage return.
    run.file_system.short_write(static_cast<int>(n), writes[n - 1].size() - 1);
    const auto ended = run.run(example_values());
    std::string kept;
    for (std::size_t i = 0; i + 1 < n; ++i) kept += writes[i];
    kept += writes[n - 1].substr(0, writes[n - 1].size() - 1);
    EXPECT_EQ(ended.exit_status, 61) << "write " << n;
    EXPECT_EQ(run.file_system.content("P1"), kept) << "write " << n;
    // No write follows the short one.
    EXPECT_EQ(run.file_system.requests(Call::kWrite), static_cast<int>(n));
    const int message_line = n <= 33 ? 10 : 17;
    EXPECT_EQ(run.screen_line(message_line), failure_message(61, positions[n - 1]))
        << "write " << n;
  }
}

TEST_P(WholeRunTest, CreationFailureShowsRightAfterTheCrystalEntry) {
  whole.file_system.fail(Call::kCreate, 1, platform::ErrorKind::kAccessDenied);
  EXPECT_EQ(whole.run(example_values()).exit_status, 75);
  EXPECT_EQ(whole.screen_line(2), "");
  EXPECT_EQ(whole.screen_line(3), failure_message(75, 44));
  EXPECT_EQ(whole.screen_line(4), "");
  std::size_t typed = 0;
  for (const std::string& value : example_values()) typed += value.size() + 1;
  // The crystal's "12000000" is 8 keys plus Enter, so 9 keys are gone.
  EXPECT_EQ(whole.keys.remaining(), typed - 9);  // only the crystal's keys were read
  EXPECT_FALSE(whole.file_system.exists("P1"));
}

TEST_P(WholeRunTest, CloseFailureReportsAtTheCloseWithTheListingComplete) {
  whole.file_system.fail(Call::kClose, 1, platform::ErrorKind::kMediaError);
  EXPECT_EQ(whole.run(example_values()).exit_status, 72);
  EXPECT_EQ(whole.screen_line(17), failure_message(72, 142));
  EXPECT_EQ(whole.file_system.content("P1"), example_listing(14));
  EXPECT_EQ(whole.file_system.requests(Call::kClose), 1);
}

TEST_P(WholeRunTest, AnExistingListingIsReplaced) {
  // A longer old P1 must leave no bytes past the new listing.
  whole.file_system.put("P1", std::string(5000, 'x'));
  EXPECT_EQ(whole.run(example_values()).exit_status, 0);
  EXPECT_EQ(whole.file_system.content("P1"), example_listing(14));
}

// Standard input closed in stream mode: the run cannot go on.
TEST_P(WholeRunTest, InputEndingBeforeTheLastEntryEndsTheRunWithANotice) {
  auto values = example_values();
  // Nine values cover the crystal, the first pass and two entries of the second, so the first
  // table is in P1 and the second is not.
  values.resize(9);
  const auto ended = whole.run(values);
  EXPECT_EQ(ended.exit_status, 1);
  EXPECT_EQ(ended.notice, "counttab: input ended before the run was complete");
  EXPECT_EQ(whole.give_backs, 1);
  EXPECT_EQ(whole.file_system.content("P1"), example_listing(7));
  EXPECT_EQ(whole.file_system.open_handles(), 0U);
}

TEST_P(WholeRunTest, InputThatFailsToReadEndsTheRunWithItsError) {
  auto values = example_values();
  values.resize(9);
  // Once the scripted keys run out, reading fails with EIO instead of reaching the end of the
  // input.
  whole.keys.then_fail(EIO);
  const auto ended = whole.run(values);
  EXPECT_EQ(ended.exit_status, 1);
  EXPECT_EQ(ended.notice, "counttab: cannot read standard input");
  EXPECT_EQ(ended.notice_error, EIO);
  EXPECT_EQ(whole.file_system.content("P1"), example_listing(7));
}

// Standard output that failed makes a complete run's status 3; a fault or
// ended input keeps its own status. The error goes with the result either way.
TEST_P(WholeRunTest, OutputErrorIsReportedAndFailsACompleteRun) {
  struct Case {
    std::vector<std::string> values;
    int status;
  };
  auto short_input = example_values();
  short_input.resize(3);
  // short_input stops within the first pass, so it ends with the status for ended input; in every
  // case the output error is carried in the result.
  const Case cases[] = {{example_values(), 3}, {with_value(1, "0"), 11}, {short_input, 1}};
  for (const Case& c : cases) {
    WholeRun run{GetParam()};
    run.output_error = ENOSPC;
    const auto ended = run.run(c.values);
    EXPECT_EQ(ended.exit_status, c.status);
    EXPECT_EQ(ended.output_error, ENOSPC);
  }
  // The fixture's own run, with no output error set, reports 0.
  EXPECT_EQ(whole.run(example_values()).output_error, 0);
}

TEST_P(WholeRunTest, RefusedStartUpShowsNothingAndCreatesNothing) {
  whole.memory_runs_out = true;
  const auto ended = whole.run(example_values());
  // The console factory throws std::bad_alloc. The run ends before any file is created or anything
  // is shown, and there is no console to give back.
  EXPECT_EQ(ended.exit_status, 1);
  EXPECT_EQ(ended.notice, "Program too big to fit in memory");
  EXPECT_EQ(whole.file_system.requests(Call::kCreate), 0);
  EXPECT_EQ(whole.screen_line(1), "");
  EXPECT_EQ(whole.give_backs, 0);
}

}  // namespace
}  // namespace counttab::testing
