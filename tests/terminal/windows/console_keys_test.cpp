/*
 * Checks how console key events become the program's Key values and how ConsoleKeys hands them
 * out. A table of cases feeds one parameterized test of pc_key, each case naming the test and
 * giving the event and the expected Key, or none where the event should be dropped. A second test
 * queues several reads on FakeConsoleCalls and drains ConsoleKeys until it returns no key. That
 * test checks the order across reads, the expansion of repeat counts and that an empty read is
 * waited through.
 */
#include "terminal/windows/console_keys.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "fake_console_calls.hpp"

namespace counttab::terminal::windows {
namespace {

// Bits of KeyEvent::control_keys as the cases set them; they combine with |, as in
// AltWithTheArrowKey.
constexpr std::uint32_t kLeftAlt = 0x0002;
constexpr std::uint32_t kLeftCtrl = 0x0008;
constexpr std::uint32_t kEnhanced = 0x0100;

// Builds a pressed key with scan code 0 and repeat left at its default, so a case varies only the
// virtual key, the character and the control bits.
constexpr KeyEvent down(std::uint16_t vk, char16_t character, std::uint32_t control = 0) {
  return {.down = true,
          .virtual_key = vk,
          .scan_code = 0,
          .character = character,
          .control_keys = control};
}

// One table row: the name becomes the test's suffix and its printed form on failure, and an empty
// key means pc_key must give std::nullopt.
struct KeyCase {
  const char* name;
  KeyEvent event;
  std::optional<Key> key;
  // NOLINTNEXTLINE(readability-identifier-naming): the name GoogleTest looks up
  friend void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }
};

// Events as Windows and wine report them, and the PC key each one is.
constexpr KeyCase kKeyCases[] = {
    {"Digit", down('7', u'7'), Key{'7', 0}},
    {"Letter", down('E', u'e'), Key{'e', 0}},
    {"Backspace", down(0x08, 8), Key{8, 14}},
    {"CtrlH", down('H', 8, kLeftCtrl), Key{8, 0}},
    {"Enter", down(0x0D, 13), Key{13, 28}},
    {"CtrlEnter", down(0x0D, 10, kLeftCtrl), Key{10, 28}},
    {"EscOnWindows", down(0x1B, 27), Key{27, 1}},
    {"EscOnWine", down(0x1B, 0), Key{27, 1}},
    {"CtrlLeftBracket", down(0xDB, 27, kLeftCtrl), Key{27, 0}},
    {"LeftArrow", down(0x25, 0, kEnhanced), Key{0, 75}},
    {"KeypadFourWithoutNumLock", down(0x25, 0), Key{0, 75}},
    {"KeypadFourWithNumLock", down(0x64, u'4'), Key{'4', 0}},
    {"RightArrow", down(0x27, 0, kEnhanced), Key{0, 77}},
    {"Delete", down(0x2E, 0, kEnhanced), Key{0, 83}},
    {"F1", down(0x70, 0), Key{0, 59}},
    {"F10", down(0x79, 0), Key{0, 68}},
    {"F12", down(0x7B, 0), Key{0, 134}},
    {"Tab", down(0x09, 9), Key{9, 15}},
    {"CtrlC", down('C', 3, kLeftCtrl), Key{3, 0}},
    {"CyrillicLetter", down('F', u'а'), Key{0xA0, 0}},
    {"CapitalYo", down(0xC0, u'Ё'), Key{0xF0, 0}},
    {"OutsideCodePage866", down('E', u'€'), std::nullopt},
    {"Shift", down(0x10, 0), std::nullopt},
    {"LeftControl", down(0xA2, 0), std::nullopt},
    {"CapsLock", down(0x14, 0), std::nullopt},
    {"Release", {.down = false, .virtual_key = 'A', .character = u'a'}, std::nullopt},
    {"AltKeypadDigitWithNumLock", down(0x61, 0, kLeftAlt), std::nullopt},
    {"AltKeypadFourWithoutNumLock", down(0x25, 0, kLeftAlt), std::nullopt},
    {"AltWithTheArrowKey", down(0x25, 0, kLeftAlt | kEnhanced), Key{0, 75}},
    {"AltReleaseWithItsCharacter",
     {.down = false, .virtual_key = 0x12, .character = u'Я'},
     Key{0x9F, 0}},
    {"AltReleaseAlone", {.down = false, .virtual_key = 0x12, .character = 0}, std::nullopt},
};

class PcKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PcKeyTest, IsThePcKeyOfTheEvent) {
  EXPECT_EQ(pc_key(GetParam().event), GetParam().key);
}

// GoogleTest needs each generated name to be unique and made of letters, digits and underscores,
// so every name in kKeyCases must keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, PcKeyTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys come in the order typed, across reads, a held key as often as it
// repeated; reads that bring no key are waited through.
TEST(ConsoleKeysTest, GivesEveryKeyInOrderUntilTheInputEnds) {
  // An 80 by 25 buffer with default BufferInfo; only the queued input matters here.
  testing::FakeConsoleCalls calls(80, 25, {});
  KeyEvent repeated = down('1', u'1');
  // A repeat of 3 must come out as three separate '1' keys.
  repeated.repeat = 3;
  // Three reads: a press and release of '4' (the release gives nothing), an empty read, then Shift
  // (no key), the repeated '1' and Enter, which traces to the five keys expected below.
  calls.input = {{down('4', u'4'), {.down = false, .virtual_key = '4', .character = u'4'}},
                 {},
                 {down(0x10, 0), repeated, down(0x0D, 13)}};
  // The loop below ends at the first std::nullopt, which must come only once read_key_events has
  // returned false.
  ConsoleKeys keys(calls);
  std::vector<Key> got;
  while (const std::optional<Key> key = keys.next_key()) got.push_back(*key);
  EXPECT_EQ(got, (std::vector<Key>{{'4', 0}, {'1', 0}, {'1', 0}, {'1', 0}, {13, 28}}));
}

}  // namespace
}  // namespace counttab::terminal::windows
