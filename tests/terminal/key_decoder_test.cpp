#include "terminal/key_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace counttab::terminal {
namespace {

constexpr Key kIgnored{0, 0};
constexpr Key kEnter{13, 28};
constexpr Key kBackspace{8, 14};
constexpr Key kLeft{0, 75};
constexpr Key kEsc{27, 1};

// Feeds the bytes; a '|' stands for the pause after which the decoder times out.
std::vector<DecodedKey> decode(std::string_view input, std::uint8_t erase = 127) {
  KeyDecoder decoder(erase);
  std::vector<DecodedKey> keys;
  for (const char c : input) {
    if (c == '|') {
      decoder.timeout();
    } else {
      decoder.feed(static_cast<std::uint8_t>(c));
    }
    while (auto k = decoder.take()) keys.push_back(*k);
  }
  return keys;
}

struct Case {
  const char* name;
  std::string input;
  std::vector<DecodedKey> keys;
};

TEST(KeyDecoderTest, DecodesTerminalBytesIntoPcKeys) {
  const std::vector<Case> cases = {
      {"printable", "a1 ~", {{{'a', 0}, 1}, {{'1', 0}, 1}, {{' ', 0}, 1}, {{'~', 0}, 1}}},
      {"enter is CR", "\r", {{kEnter, 1}}},
      {"LF typed ahead in cooked mode is Enter", "\n", {{kEnter, 1}}},
      {"erase key DEL is Backspace", "\x7f", {{kBackspace, 1}}},
      {"Ctrl+H is Backspace", "\b", {{kBackspace, 1}}},
      {"Ctrl+C and Tab are plain keys", "\x03\t", {{{3, 0}, 1}, {{9, 0}, 1}}},
      {"left arrow", "\x1b[D", {{kLeft, 3}}},
      {"left arrow in application mode", "\x1bOD", {{kLeft, 3}}},
      {"up arrow", "\x1b[A", {{kIgnored, 3}}},
      {"ctrl+left is not left", "\x1b[1;5D", {{kIgnored, 6}}},
      {"F5", "\x1b[15~", {{kIgnored, 5}}},
      {"F1 in application mode", "\x1bOP", {{kIgnored, 3}}},
      {"F1 on the Linux console", "\x1b[[A", {{kIgnored, 4}}},
      {"home with modifiers", "\x1b[1;2H", {{kIgnored, 6}}},
      {"lone Esc after the pause", "\x1b|", {{kEsc, 1}}},
      {"Esc then a key typed right after it",
       "\x1b"
       "5",
       {{kEsc, 1}, {{'5', 0}, 1}}},
      {"Esc Esc", "\x1b\x1b|", {{kEsc, 1}, {kEsc, 1}}},
      {"Esc then Enter", "\x1b\r", {{kEsc, 1}, {kEnter, 1}}},
      {"two-byte Cyrillic letter", "\xd0\xaf", {{kIgnored, 2}}},
      {"three-byte character",
       "\xe2\x82\xac"
       "1",
       {{kIgnored, 3}, {{'1', 0}, 1}}},
      {"broken UTF-8 keeps the next key",
       "\xd0"
       "7",
       {{kIgnored, 1}, {{'7', 0}, 1}}},
      {"stray continuation byte", "\x80", {{kIgnored, 1}}},
      {"sequence cut by a control byte", "\x1b[1\r", {{kIgnored, 3}, {kEnter, 1}}},
      {"sequence cut by the pause", "\x1b[1|5", {{kIgnored, 3}, {{'5', 0}, 1}}},
      {"keys around a sequence", "1\x1b[D2", {{{'1', 0}, 1}, {kLeft, 3}, {{'2', 0}, 1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(decode(c.input), c.keys) << c.name;
}

TEST(KeyDecoderTest, TheTerminalsEraseByteDecidesWhatDelIs) {
  EXPECT_EQ(decode("\b", 8), (std::vector<DecodedKey>{{kBackspace, 1}}));
  EXPECT_EQ(decode("\x7f", 8), (std::vector<DecodedKey>{{{127, 0}, 1}}));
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
  EXPECT_EQ(decoder.take(), (DecodedKey{{'a', 0}, 1}));
  EXPECT_EQ(decoder.take(), (DecodedKey{kLeft, 3}));
  EXPECT_EQ(decoder.take(), std::nullopt);
}

}  // namespace
}  // namespace counttab::terminal
