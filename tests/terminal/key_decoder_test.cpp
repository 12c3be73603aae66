/*
 * Drives KeyDecoder byte by byte and checks the keys, cursor reports and waiting states it yields.
 * The decode helper turns each '|' into a timeout and, after every byte, drains all queued keys
 * and any report. Cases cover Esc timing, sequences, terminal strings, mouse reports, UTF-8, LF by
 * arrival and the erase byte.
 */
#include "terminal/key_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace counttab::terminal {
namespace {

using namespace keys;
using Arrival = KeyDecoder::Arrival;

// One run's result: every key in the order take handed it out, and the last cursor report taken,
// if any.
struct Decoded {
  std::vector<Key> keys;
  std::optional<ScreenPosition> report;
};

// Feeds the bytes; a '|' stands for the pause after which the decoder times out.
Decoded decode(std::string_view input, std::uint8_t erase = 127, Arrival arrival = Arrival::kRaw) {
  // decode passes 127 unless a test asks otherwise, so DEL is Backspace there;
  // TheTerminalsEraseByteDecidesWhatDelIs passes 8.
  KeyDecoder decoder(erase);
  Decoded out;
  for (const char c : input) {
    if (c == '|') {
      // The pause settles what is held: a lone Esc becomes kEsc, and a half-read sequence becomes
      // kIgnored.
      decoder.timeout();
    } else {
      decoder.feed(static_cast<std::uint8_t>(c), arrival);
    }
    while (auto k = decoder.take()) out.keys.push_back(*k);
    // Only a report actually taken overwrites out.report, so a later byte without one leaves it in
    // place.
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

// Recognised sequences become their key and other complete sequences one kIgnored. An Esc before a
// byte that starts no sequence is kEsc and then that byte's key. A UTF-8 character, whole or
// broken, is one kIgnored, and the byte that breaks it is still its own key.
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
      {"Esc then a key in one read",
       "55\x1b"
       "12\r",
       {{'5', 0}, {'5', 0}, kEsc, {'1', 0}, {'2', 0}, kEnter}},
      {"Esc then Enter in one read", "\x1b\r", {kEsc, kEnter}},
      {"Esc Esc", "\x1b\x1b|", {kEsc, kEsc}},
      {"Esc then Left", "\x1b\x1b[D", {kEsc, kLeftArrow}},
      {"Esc then a Cyrillic letter",
       "\x1b\xd0\xaf"
       "1",
       {kEsc, kIgnored, {'1', 0}}},
      {"Esc, pause, then an introducer byte", "\x1b|]", {kEsc, {']', 0}}},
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
      {"a report right after Esc then a key",
       "\x1b"
       "5\x1b[5;1R",
       {kEsc, {'5', 0}}},
      {"R without a position is a key", "\x1b[R", {kIgnored}},
      {"a zero position is no report", "\x1b[0;0R", {kIgnored}},
  };
  for (const Case& c : cases) EXPECT_EQ(keys_of(c.input), c.keys) << c.name;
}

// Reports and strings a terminal sends vanish whole, however many bytes they
// hold that would be keys on their own; the keys around them stay.
TEST(KeyDecoderTest, TerminalReportsAndStringsVanishWhole) {
  // OSC ends at BEL or Esc backslash, while DCS, SOS, PM and APC end at Esc backslash, a DCS even
  // past a BEL. An X10 mouse report swallows the three bytes after Esc [ M whatever they are. The
  // paste markers are plain sequences, so pasted text arrives as typed keys.
  const std::vector<Case> cases = {
      {"X10 mouse report", "1\x1b[M !!2", {{'1', 0}, kIgnored, {'2', 0}}},
      {"X10 mouse report of bytes that are keys elsewhere",
       "\x1b[M\x7f\r\x1b"
       "3",
       {kIgnored, {'3', 0}}},
      {"X10 mouse report, no Left inside", "\x1b[M#DD", {kIgnored}},
      {"SGR mouse press and release",
       "\x1b[<0;12;5M\x1b[<0;12;5m"
       "4",
       {kIgnored, kIgnored, {'4', 0}}},
      {"bracketed paste: the text is typed",
       "\x1b[200~12\x1b[201~",
       {kIgnored, {'1', 0}, {'2', 0}, kIgnored}},
      {"OSC to BEL",
       "\x1b]11;rgb:0000/0000/0000\x07"
       "5",
       {kIgnored, {'5', 0}}},
      {"OSC to ST", "\x1b]0;title 1\r\x1b\\5", {kIgnored, {'5', 0}}},
      {"DCS to ST, BEL inside", "\x1bP1$r0m\x07x\x1b\\5", {kIgnored, {'5', 0}}},
      {"SOS", "\x1bXabc\x1b\\5", {kIgnored, {'5', 0}}},
      {"PM", "\x1b^abc\x1b\\5", {kIgnored, {'5', 0}}},
      {"APC", "\x1b_Gi=1;OK\x1b\\5", {kIgnored, {'5', 0}}},
      {"a string cut by a sequence", "\x1b]0;t\x1b[D5", {kIgnored, kLeftArrow, {'5', 0}}},
      {"a string cut by the pause", "\x1b]0;t|5", {kIgnored, {'5', 0}}},
      {"a mouse report cut by the pause", "\x1b[M |5", {kIgnored, {'5', 0}}},
  };
  for (const Case& c : cases) EXPECT_EQ(keys_of(c.input), c.keys) << c.name;
}

// Only the seven introducers make Esc the start of a sequence: after Esc, every
// other byte is the key it is on its own.
TEST(KeyDecoderTest, EscIsEscBeforeEveryByteThatStartsNoSequence) {
  // The seven bytes that start CSI, SS3, OSC, DCS, SOS, PM and APC.
  const std::string introducers = "[O]PX^_";
  for (int byte = 0x20; byte <= 0x7E; ++byte) {
    KeyDecoder decoder;
    decoder.feed(27);
    decoder.feed(static_cast<std::uint8_t>(byte));
    const bool introducer = introducers.find(static_cast<char>(byte)) != std::string::npos;
    if (introducer) {
      // An introducer yields nothing yet; the decoder holds the sequence until it ends or times
      // out.
      EXPECT_EQ(decoder.take(), std::nullopt) << "Esc then " << char(byte) << " waits for more";
    } else {
      EXPECT_EQ(decoder.take(), kEsc) << "Esc then " << char(byte);
      EXPECT_EQ(decoder.take(), (Key{static_cast<std::uint8_t>(byte), 0})) << char(byte);
    }
    EXPECT_EQ(decoder.pending(),
              introducer ? KeyDecoder::Pending::kSequence : KeyDecoder::Pending::kNothing)
        << char(byte);
  }
}

// In raw mode Ctrl+J sends LF, so only a byte fed as Arrival::kQueuedBeforeRaw becomes Enter.
// Arrival is judged per byte, as the two feeds below show.
TEST(KeyDecoderTest, LfIsEnterOnlyAmongKeysQueuedBeforeRawMode) {
  EXPECT_EQ(keys_of("7\n", Arrival::kQueuedBeforeRaw), (std::vector<Key>{{'7', 0}, kEnter}));
  EXPECT_EQ(keys_of("7\n"), (std::vector<Key>{{'7', 0}, {10, 0}}));
  KeyDecoder decoder;
  decoder.feed('\n', Arrival::kQueuedBeforeRaw);
  decoder.feed('\n');
  EXPECT_EQ(decoder.take(), kEnter);
  EXPECT_EQ(decoder.take(), (Key{10, 0}));
}

// A report is lifted out from between keys without a key of its own. An unfinished one yields
// nothing until the pause makes it kIgnored, and a position of 99999;1 is no report but kIgnored.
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
    // substr(1) drops the leading Esc every input starts with, so the failure message prints
    // readably.
    EXPECT_EQ(d.report, c.report) << c.input.substr(1);
    EXPECT_EQ(d.keys, c.keys) << c.input.substr(1);
  }
}

TEST(KeyDecoderTest, TheTerminalsEraseByteDecidesWhatDelIs) {
  // With erase byte 8, Ctrl+H is Backspace and DEL falls back to a plain key of code 127.
  EXPECT_EQ(decode("\b", 8).keys, (std::vector<Key>{kBackspace}));
  EXPECT_EQ(decode("\x7f", 8).keys, (std::vector<Key>{{127, 0}}));
}

// Nothing to wait for on the ground; a short wait after a lone Esc; a long
// one once a sequence, a terminal string or a UTF-8 character has begun.
TEST(KeyDecoderTest, WaitsLongerOnceASequenceHasBegun) {
  using Pending = KeyDecoder::Pending;
  struct Case {
    std::string bytes;
    Pending pending;
  };
  // kEsc means only a lone Esc is held. kSequence covers an unfinished CSI or SS3 sequence, a
  // terminal string (even one just followed by an Esc that could begin its ST), a mouse report
  // awaiting bytes and a started UTF-8 character.
  const Case cases[] = {
      {"a", Pending::kNothing},         {"\x1b", Pending::kEsc},
      {"\x1b[", Pending::kSequence},    {"\x1b[20", Pending::kSequence},
      {"\x1b[20~", Pending::kNothing},  {"\x1bO", Pending::kSequence},
      {"\x1b]0;t", Pending::kSequence}, {"\x1b]0;t\x1b", Pending::kSequence},
      {"\x1bP", Pending::kSequence},    {"\x1b[M!", Pending::kSequence},
      {"\xd0", Pending::kSequence},     {"\x1b\x1b", Pending::kEsc},
      {"\x1bx", Pending::kNothing},     {"\x1b[D", Pending::kNothing},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    for (const char byte : c.bytes) decoder.feed(static_cast<std::uint8_t>(byte));
    EXPECT_EQ(decoder.pending(), c.pending) << ::testing::PrintToString(c.bytes);
  }
  // A timeout with nothing pending must neither invent a key nor drop the one already queued.
  KeyDecoder decoder;
  decoder.feed('a');
  decoder.timeout();  // nothing waiting: no key
  EXPECT_EQ(decoder.take(), (Key{'a', 0}));
  EXPECT_EQ(decoder.take(), std::nullopt);
}

}  // namespace
}  // namespace counttab::terminal
