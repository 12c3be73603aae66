#include "terminal/key_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace counttab::terminal {
namespace {

using namespace keys;
using Arrival = KeyDecoder::Arrival;

struct Decoded {
  std::vector<Key> keys;
  std::optional<ScreenPosition> report;
};

// Feeds the bytes; a '|' stands for the pause after which the decoder times out.
Decoded decode(std::string_view input, std::uint8_t erase = 127, Arrival arrival = Arrival::kRaw) {
  KeyDecoder decoder(erase);
  Decoded out;
  for (const char c : input) {
    if (c == '|') {
      decoder.timeout();
    } else {
      decoder.feed(static_cast<std::uint8_t>(c), arrival);
    }
    while (auto k = decoder.take()) out.keys.push_back(*k);
    if (auto r = decoder.take_report()) out.report = r;
  }
  return out;
}

std::vector<Key> keys_of(std::string_view input, Arrival arrival = Arrival::kRaw) {
  return decode(input, 127, arrival).keys;
}

struct Case {
  const char* name;
  std::string input;
  std::vector<Key> keys;
};

TEST(KeyDecoderTest, DecodesTerminalBytesIntoPcKeys) {
  const std::vector<Case> cases = {
      {"printable", "a1 ~", {{'a', 0}, {'1', 0}, {' ', 0}, {'~', 0}}},
      {"enter is CR", "\r", {kEnter}},
      {"Ctrl+J typed in raw mode is no Enter",
       "12\n34",
       {{'1', 0}, {'2', 0}, {10, 0}, {'3', 0}, {'4', 0}}},
      {"erase key DEL is Backspace", "\x7f", {kBackspace}},
      {"Ctrl+H is Backspace", "\b", {kBackspace}},
      {"Ctrl+C and Tab are plain keys", "\x03\t", {{3, 0}, {9, 0}}},
      {"left arrow", "\x1b[D", {kLeftArrow}},
      {"left arrow in application mode", "\x1bOD", {kLeftArrow}},
      {"up arrow", "\x1b[A", {kIgnored}},
      {"ctrl+left is not left", "\x1b[1;5D", {kIgnored}},
      {"F5", "\x1b[15~", {kIgnored}},
      {"F1 in application mode", "\x1bOP", {kIgnored}},
      {"F1 on the Linux console", "\x1b[[A", {kIgnored}},
      {"home with modifiers", "\x1b[1;2H", {kIgnored}},
      {"lone Esc after the pause", "\x1b|", {kEsc}},
      {"Esc, pause, then a key", "\x1b|5", {kEsc, {'5', 0}}},
      {"Alt+5 in one read is one ignored key",
       "\x1b"
       "5",
       {kIgnored}},
      {"Alt+5 then more keys",
       "\x1b"
       "57",
       {kIgnored, {'7', 0}}},
      {"Alt+Enter", "\x1b\r", {kIgnored}},
      {"Alt+Esc", "\x1b\x1b|", {kIgnored}},
      {"Alt+Left is not Left", "\x1b\x1b[D", {kIgnored}},
      {"Alt with a Cyrillic letter",
       "\x1b\xd0\xaf"
       "1",
       {kIgnored, {'1', 0}}},
      {"two-byte Cyrillic letter", "\xd0\xaf", {kIgnored}},
      {"three-byte character",
       "\xe2\x82\xac"
       "1",
       {kIgnored, {'1', 0}}},
      {"broken UTF-8 keeps the next key",
       "\xd0"
       "7",
       {kIgnored, {'7', 0}}},
      {"stray continuation byte", "\x80", {kIgnored}},
      {"sequence cut by a control byte", "\x1b[1\r", {kIgnored, kEnter}},
      {"sequence cut by the pause", "\x1b[1|5", {kIgnored, {'5', 0}}},
      {"keys around a sequence", "1\x1b[D2", {{'1', 0}, kLeftArrow, {'2', 0}}},
      {"a report is no key", "\x1b[5;1R", {}},
      {"a late report among typed keys", "1\x1b[5;1R2\r", {{'1', 0}, {'2', 0}, kEnter}},
      {"a report right after a lone Esc", "\x1b\x1b[5;1R", {kEsc}},
      {"R without a position is a key", "\x1b[R", {kIgnored}},
      {"a zero position is no report", "\x1b[0;0R", {kIgnored}},
  };
  for (const Case& c : cases) EXPECT_EQ(keys_of(c.input), c.keys) << c.name;
}

TEST(KeyDecoderTest, LfIsEnterOnlyAmongKeysQueuedBeforeRawMode) {
  EXPECT_EQ(keys_of("7\n", Arrival::kQueuedBeforeRaw), (std::vector<Key>{{'7', 0}, kEnter}));
  EXPECT_EQ(keys_of("7\n"), (std::vector<Key>{{'7', 0}, {10, 0}}));
  KeyDecoder decoder;
  decoder.feed('\n', Arrival::kQueuedBeforeRaw);
  decoder.feed('\n');
  EXPECT_EQ(decoder.take(), kEnter);
  EXPECT_EQ(decoder.take(), (Key{10, 0}));
}

TEST(KeyDecoderTest, FindsTheCursorReportWhereverItArrives) {
  struct ReportCase {
    std::string input;
    std::optional<ScreenPosition> report;
    std::vector<Key> keys;
  };
  const std::vector<ReportCase> cases = {
      {"\x1b[25;1R", ScreenPosition{25, 1}, {}},
      {"42\r\x1b[3;17R9", ScreenPosition{3, 17}, {{'4', 0}, {'2', 0}, kEnter, {'9', 0}}},
      {"\x1b[D\x1b[5;6R", ScreenPosition{5, 6}, {kLeftArrow}},
      {"\x1b[1;5D\x1b[2;3R", ScreenPosition{2, 3}, {kIgnored}},
      {"\x1b[12;80", std::nullopt, {}},  // not yet complete: no key either
      {"\x1b[12;80|", std::nullopt, {kIgnored}},
      {"\x1b[99999;1R", std::nullopt, {kIgnored}},
  };
  for (const ReportCase& c : cases) {
    const Decoded d = decode(c.input);
    EXPECT_EQ(d.report, c.report) << c.input.substr(1);
    EXPECT_EQ(d.keys, c.keys) << c.input.substr(1);
  }
}

TEST(KeyDecoderTest, TheTerminalsEraseByteDecidesWhatDelIs) {
  EXPECT_EQ(decode("\b", 8).keys, (std::vector<Key>{kBackspace}));
  EXPECT_EQ(decode("\x7f", 8).keys, (std::vector<Key>{{127, 0}}));
}

TEST(KeyDecoderTest, WaitsOnlyInsideASequence) {
  KeyDecoder decoder;
  decoder.feed('a');
  EXPECT_FALSE(decoder.waiting());
  decoder.feed(27);
  EXPECT_TRUE(decoder.waiting());
  decoder.feed('[');
  EXPECT_TRUE(decoder.waiting());
  decoder.feed('D');
  EXPECT_FALSE(decoder.waiting());
  decoder.timeout();  // nothing waiting: no key
  EXPECT_EQ(decoder.take(), (Key{'a', 0}));
  EXPECT_EQ(decoder.take(), kLeftArrow);
  EXPECT_EQ(decoder.take(), std::nullopt);
}

}  // namespace
}  // namespace counttab::terminal
