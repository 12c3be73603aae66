#include <gtest/gtest.h>

#include <string>

#include "console/numeric_entry.hpp"
#include "console/screen_console.hpp"
#include "extended/extended.hpp"
#include "fake_screen.hpp"
#include "scripted_keys.hpp"

namespace counttab::console {
namespace {

using testing::FakeScreen;
using testing::ScriptedKeys;
using Position = FakeScreen::Position;

struct Entry {
  FakeScreen screen;
  ScreenConsole console{screen};
  ScriptedKeys keys;
  explicit Entry(Position start = {1, 1}, int width = 80) : screen(width, 25, start, ' ') {}

  std::optional<std::string> read_line() { return read_entry_line(console, keys); }
  Position cursor() const { return {console.cursor_line(), console.cursor_column()}; }
  std::string line(int n) const {
    std::string text = screen.line(n);
    // find_last_not_of gives npos on an all-blank line, and npos + 1 wraps to 0, so a blank line
    // comes back as an empty string.
    return text.erase(text.find_last_not_of(' ') + 1);
  }
};

TEST(ReadEntryLineTest, EchoesPrintableKeysAndEndsAtEnter) {
  Entry e;
  e.keys.type("12.5 x~\r");
  EXPECT_EQ(e.read_line(), "12.5 x~");
  EXPECT_EQ(e.line(1), "12.5 x~");
  EXPECT_EQ(e.cursor(), (Position{1, 8})) << "Enter itself writes nothing";
}

TEST(ReadEntryLineTest, BackspaceAndLeftArrowEraseTheLastCharacter) {
  for (const terminal::Key erase : {testing::kBackspace, testing::kLeftArrow}) {
    Entry e;
    e.keys.type("123").press(erase).type("\r");
    EXPECT_EQ(e.read_line(), "12");
    EXPECT_EQ(e.line(1), "12");
    EXPECT_EQ(e.cursor(), (Position{1, 3}));
  }
}

TEST(ReadEntryLineTest, EraseKeysOnAnEmptyLineDoNothing) {
  Entry e({3, 10});
  e.keys.press(testing::kBackspace).press(testing::kLeftArrow).press(testing::kEsc).type("\r");
  EXPECT_EQ(e.read_line(), "");
  EXPECT_EQ(e.cursor(), (Position{3, 10}));
  EXPECT_EQ(e.screen.placements(), 0) << "nothing was written";
}

TEST(ReadEntryLineTest, EscErasesEverythingAcrossAWrappedLine) {
  Entry e({1, 1}, 40);
  e.console.console_write(std::string(30, 'P') + "? ");
  const std::string typed(15, '7');  // columns 33..40 of line 1 and 1..7 of line 2
  e.keys.type(typed).press(testing::kEsc).type("5\r");
  EXPECT_EQ(e.read_line(), "5");
  EXPECT_EQ(e.line(1), std::string(30, 'P') + "? 5");
  EXPECT_EQ(e.line(2), "");
  EXPECT_EQ(e.cursor(), (Position{1, 34}));
}

TEST(ReadEntryLineTest, BackspaceAtTheStartOfAWrappedLineErasesTheLastColumnAbove) {
  Entry e({1, 39}, 40);
  e.keys.type("abc").press(testing::kBackspace).press(testing::kBackspace);
  e.keys.type("\r");
  EXPECT_EQ(e.read_line(), "a");
  EXPECT_EQ(e.line(1), std::string(38, ' ') + "a");
  EXPECT_EQ(e.line(2), "");
  EXPECT_EQ(e.cursor(), (Position{1, 40}));
}

TEST(ReadEntryLineTest, The256thKeyIsDroppedUntilACharacterIsRemoved) {
  Entry e;
  const std::string full(255, '1');
  // The 9 is dropped after 255 ones. The backspace frees one place for the 2, which fills the line
  // again, so the 3 is dropped too.
  e.keys.type(full).type("9").press(testing::kBackspace).type("23\r");
  const std::optional<std::string> line = e.read_line();
  ASSERT_TRUE(line);
  EXPECT_EQ(*line, full.substr(0, 254) + "2");
  // 255 characters from column 1: three full lines and 15 columns, the 9 never shown.
  EXPECT_EQ(e.line(4), std::string(14, '1') + "2");
}

TEST(ReadEntryLineTest, OtherKeysAreIgnored) {
  Entry e;
  e.keys.type("1");
  // Key 29 is the byte the console takes as cursor-left, and 10 is a line feed rather than the
  // "\r" that ends the entry. Neither may be echoed or end the read.
  for (const terminal::Key k : {testing::kTab, testing::kCtrlC, testing::kF1, testing::kUpArrow,
                                testing::kRightArrow, terminal::Key{127, 0}, terminal::Key{0xA0, 0},
                                terminal::Key{0, 0}, terminal::Key{10, 0}, terminal::Key{29, 0}}) {
    e.keys.press(k);
  }
  e.keys.type("2\r");
  EXPECT_EQ(e.read_line(), "12");
  EXPECT_EQ(e.line(1), "12");
}

TEST(ReadEntryLineTest, EndOfInputGivesNothing) {
  Entry e;
  e.keys.type("12");
  EXPECT_EQ(e.read_line(), std::nullopt);
}

struct NumericEntry : ::testing::Test {
  Entry e{{25, 1}};

  std::optional<extended::Extended> enter(std::string_view typed, std::string_view prompt) {
    e.keys.type(typed);
    return numeric_entry(e.console, e.keys, prompt);
  }
};

TEST_F(NumericEntry, ShowsPromptAndQuestionMarkThenEndsTheLine) {
  // The prompt takes 10 columns, then comes "? ". The two leading blanks are echoed, but the
  // number scan skips them.
  const auto value = enter("  42\r", "\x97\xa0\xe1\xe2\xae\xe2\xa0 - ");  // "Частота - "
  ASSERT_TRUE(value);
  EXPECT_EQ(*value, extended::load_int16(42));
  // Started on line 25: the entry stays there and its line end scrolls lines 1 to 24.
  EXPECT_EQ(e.line(25), "\x97\xa0\xe1\xe2\xae\xe2\xa0 - ?   42");
  EXPECT_EQ(e.cursor(), (Position{24, 1}));
  EXPECT_EQ(e.screen.scrolls(), 1);
}

TEST_F(NumericEntry, PromptOnlyWrapsWithoutTheLineFitRule) {
  e.console.console_write("\r");
  e.console.console_write(std::string(70, '-'));
  ASSERT_TRUE(enter("1\r", "Frequency - "));
  // Each wrap and the entry's line end scrolled the window once.
  EXPECT_EQ(e.line(22), std::string(70, '-') + "Frequency");
  EXPECT_EQ(e.line(23), "- ? 1");
}

TEST_F(NumericEntry, TextThatIsNoNumberGivesZero) {
  // "1E" gives zero, not 1: a number cut off inside its exponent counts as no number, and so does
  // a lone sign.
  for (const char* typed : {"\r", "abc\r", "-\r", "1E\r"}) {
    const auto value = enter(typed, "? ");
    ASSERT_TRUE(value) << typed;
    EXPECT_TRUE(value->is_zero()) << typed;
  }
}

TEST_F(NumericEntry, ScansOnlyTheFirstNumber) {
  const auto value = enter("12.5 and more\r", "");
  ASSERT_TRUE(value);
  EXPECT_EQ(*value, extended::load_double(12.5));
}

TEST_F(NumericEntry, EndOfInputGivesNothingAndNoLineEnd) {
  // "P ", "? " and "12" take six columns from column 1, so the cursor stands at 25,7. With no
  // Enter there is no line end and no scroll.
  EXPECT_EQ(enter("12", "P "), std::nullopt);
  EXPECT_EQ(e.cursor(), (Position{25, 7}));
}

// Back from a stop, the entry shows its prompt and what was typed on a line of
// its own and goes on with the same line.
TEST_F(NumericEntry, AfterAResumeTheEntryIsShownAgainAndGoesOn) {
  Entry fresh({3, 1});
  fresh.keys.type("12").press(testing::kResumed).press(testing::kBackspace).type("3\r");
  const auto value = numeric_entry(fresh.console, fresh.keys, "A - ");
  ASSERT_TRUE(value);
  EXPECT_EQ(*value, extended::load_int16(13));
  EXPECT_EQ(fresh.line(3), "A - ? 12");
  EXPECT_EQ(fresh.line(4), "A - ? 13");
  EXPECT_EQ(fresh.cursor(), (Position{5, 1}));
}

}  // namespace
}  // namespace counttab::console
