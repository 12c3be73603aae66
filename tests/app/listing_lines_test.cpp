/*
 * Tests the two line writers of the listing, write_number_line and write_end_mark_line, over an
 * in-memory file system. The checks cover the bytes that reach P1, how many write requests each
 * line costs, what the observer hears, and where a number that cannot be written stops the run.
 * SetUp opens the listing before each test, so the writers always find it open. LineObserver joins
 * the parts it is handed into one string per reported line.
 */
#include "app/listing_lines.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialogue_texts.hpp"
#include "file_step_fixture.hpp"
#include "scripted_keys.hpp"

namespace counttab::testing {
namespace {

using Call = FakeFileSystem::Call;
using namespace numeric::position_literals;

// The positions of the five writes of a number line: prefix, first number, comma, second number,
// line end. A fault reports the position of the write it stops at: 402 for a bad second number,
// 388 for a bad first.
constexpr app::NumberLinePositions kLine{381_at, 388_at, 395_at, 402_at, 404_at};

// Keeps each line it is told of, its parts joined.
class LineObserver : public app::RunObserver {
 public:
  // Called only for completed lines; a line cut short by a fault is never reported, as the NaN
  // test checks.
  void listing_line_written(std::span<const std::string_view> parts) override {
    std::string& line = lines.emplace_back();
    for (const std::string_view part : parts) line += part;
  }

  std::vector<std::string> lines;
};

class ListingLinesTest : public FileStepFixture {
 protected:
  void SetUp() override { files.open_output_file(app::kListingFile, "p1", 44_at); }

  ScriptedKeys keys;
  LineObserver observer;
  app::RunParts run{
      console, keys,  arithmetic, faults,
      files,   *this, observer,   app::dialogue_texts(process::DialogueLanguage::kRussian)};
};

TEST_F(ListingLinesTest, NumberLineIsFiveWritesOfPrefixNumberCommaNumberLineEnd) {
  app::write_number_line(run, -3.0F, 256.0F, kLine);
  app::write_number_line(run, 70000.0F, -1.0F, kLine);
  // A positive number gets a leading blank where a negative one gets its minus sign, and a blank
  // follows each number: 70000 gives " 70000 " and -1 gives "-1 ".
  EXPECT_EQ(file_system.content("P1"),
            "         db     -3 , 256 \r\n"
            "         db      70000 ,-1 \r\n");
  // Two lines of five writes each.
  EXPECT_EQ(file_system.requests(Call::kWrite), 10);
  EXPECT_EQ(observer.lines,
            (std::vector<std::string>{"         db     -3 , 256 ", "         db      70000 ,-1 "}));
}

TEST_F(ListingLinesTest, EndMarkLineHasNoBlankBeforeTheLineEnd) {
  app::write_end_mark_line(run, {1159_at, 1166_at, 1168_at});
  EXPECT_EQ(file_system.content("P1"), "         db     0,0,0,0\r\n");
  EXPECT_EQ(file_system.requests(Call::kWrite), 3);
  EXPECT_EQ(observer.lines, std::vector<std::string>{"         db     0,0,0,0"});
}

// A number without a text stops the line at that item with fault 6; the items
// before it are already in the file and no line end follows.
TEST_F(ListingLinesTest, NumberWithoutATextFaultsAtItsItem) {
  // ended_status runs the call and returns the status the run ended with. Here the prefix, the
  // first number and the comma were written before the NaN, so the file holds only those.
  EXPECT_EQ(ended_status([&] {
              app::write_number_line(run, 1.0F, std::numeric_limits<float>::quiet_NaN(), kLine);
            }),
            6);
  EXPECT_EQ(console.written(), written_message(6, 402));
  EXPECT_EQ(file_system.content("P1"), "         db      1 ,");
  // The fault leaves no handle open.
  EXPECT_EQ(file_system.open_handles(), 0U);
  // The observer hears of whole lines only.
  EXPECT_TRUE(observer.lines.empty());
}

TEST_F(ListingLinesTest, InfinityAsTheFirstNumberFaultsBeforeIt) {
  EXPECT_EQ(ended_status([&] {
              app::write_number_line(run, -std::numeric_limits<float>::infinity(), 1.0F, kLine);
            }),
            6);
  EXPECT_EQ(console.written(), written_message(6, 388));
  EXPECT_EQ(file_system.content("P1"), "         db     ");
}

}  // namespace
}  // namespace counttab::testing
