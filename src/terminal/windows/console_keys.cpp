#include "terminal/windows/console_keys.hpp"

#include <algorithm>
#include <vector>

#include "terminal/cp866_unicode.hpp"

namespace counttab::terminal::windows {
namespace {

// Win32 virtual-key codes.
enum VirtualKey : std::uint16_t {
  kVkBack = 0x08,
  kVkClear = 0x0C,
  kVkTab = 0x09,
  kVkReturn = 0x0D,
  kVkShift = 0x10,
  kVkControl = 0x11,
  kVkMenu = 0x12,
  kVkCapital = 0x14,
  kVkEscape = 0x1B,
  kVkPrior = 0x21,
  kVkNext = 0x22,
  kVkEnd = 0x23,
  kVkHome = 0x24,
  kVkLeft = 0x25,
  kVkUp = 0x26,
  kVkRight = 0x27,
  kVkDown = 0x28,
  kVkInsert = 0x2D,
  kVkDelete = 0x2E,
  kVkLeftWin = 0x5B,
  kVkRightWin = 0x5C,
  kVkNumpad0 = 0x60,
  kVkNumpad9 = 0x69,
  kVkF1 = 0x70,
  kVkF10 = 0x79,
  kVkF11 = 0x7A,
  kVkF12 = 0x7B,
  kVkNumLock = 0x90,
  kVkScroll = 0x91,
  kVkLeftShift = 0xA0,
  kVkRightMenu = 0xA5,
};

// Control key states of a key event.
constexpr std::uint32_t kAltPressed = 0x0001 | 0x0002;
constexpr std::uint32_t kEnhancedKey = 0x0100;

// A digit key of the keypad while Alt is held, with Num Lock on or off: it
// builds the character that comes with Alt's release, and is no key itself.
bool is_alt_keypad_digit(const KeyEvent& event) {
  if ((event.control_keys & kAltPressed) == 0 || (event.control_keys & kEnhancedKey) != 0) {
    return false;
  }
  const std::uint16_t vk = event.virtual_key;
  return (vk >= kVkNumpad0 && vk <= kVkNumpad9) || vk == kVkClear ||
         (vk >= kVkPrior && vk <= kVkDown) || vk == kVkInsert;
}

bool is_modifier(std::uint16_t vk) {
  return vk == kVkShift || vk == kVkControl || vk == kVkMenu || vk == kVkCapital ||
         vk == kVkLeftWin || vk == kVkRightWin || vk == kVkNumLock || vk == kVkScroll ||
         (vk >= kVkLeftShift && vk <= kVkRightMenu);
}

// The PC keyboard's key code of a virtual key; the event's own scan code for
// the keys that are not listed.
std::uint8_t key_code(const KeyEvent& event) {
  switch (event.virtual_key) {
    case kVkEscape:
      return 1;
    case kVkBack:
      return 14;
    case kVkTab:
      return 15;
    case kVkReturn:
      return 28;
    case kVkHome:
      return 71;
    case kVkUp:
      return 72;
    case kVkPrior:
      return 73;
    case kVkLeft:
      return 75;
    case kVkRight:
      return 77;
    case kVkEnd:
      return 79;
    case kVkDown:
      return 80;
    case kVkNext:
      return 81;
    case kVkInsert:
      return 82;
    case kVkDelete:
      return 83;
    case kVkF11:
      return 133;
    case kVkF12:
      return 134;
    default:
      if (event.virtual_key >= kVkF1 && event.virtual_key <= kVkF10) {
        return static_cast<std::uint8_t>(59 + event.virtual_key - kVkF1);
      }
      return static_cast<std::uint8_t>(event.scan_code);
  }
}

// The character code of a key that the console gave no character.
std::uint8_t character_of_key(std::uint16_t vk) {
  switch (vk) {
    case kVkBack:
      return 8;
    case kVkTab:
      return 9;
    case kVkReturn:
      return 13;
    case kVkEscape:
      return 27;
    default:
      return 0;
  }
}

// The code page 866 byte of a character beyond ASCII.
std::optional<std::uint8_t> cp866_byte(char16_t character) {
  const auto found = std::find(kCp866UpperHalf.begin(), kCp866UpperHalf.end(), character);
  if (found == kCp866UpperHalf.end()) return std::nullopt;
  return static_cast<std::uint8_t>(128 + (found - kCp866UpperHalf.begin()));
}

std::optional<std::uint8_t> character_code(const KeyEvent& event) {
  if (event.character == 0) return character_of_key(event.virtual_key);
  if (event.character < 128) return static_cast<std::uint8_t>(event.character);
  return cp866_byte(event.character);
}

}  // namespace

std::optional<Key> pc_key(const KeyEvent& event) {
  if (!event.down) {
    // Alt and a number on the keypad: the character comes with Alt's release.
    if (event.virtual_key != kVkMenu || event.character == 0) return std::nullopt;
    const std::optional<std::uint8_t> code = character_code(event);
    if (!code) return std::nullopt;
    return Key{*code, 0};
  }
  if (is_modifier(event.virtual_key) || is_alt_keypad_digit(event)) return std::nullopt;
  const std::optional<std::uint8_t> code = character_code(event);
  if (!code) return std::nullopt;
  return Key{*code, key_code(event)};
}

std::optional<Key> ConsoleKeys::next_key() {
  std::vector<KeyEvent> events;
  while (keys_.empty()) {
    events.clear();
    if (!calls_.read_key_events(events)) return std::nullopt;
    for (const KeyEvent& event : events) {
      if (const std::optional<Key> key = pc_key(event)) {
        keys_.insert(keys_.end(), std::max<std::uint16_t>(event.repeat, 1), *key);
      }
    }
  }
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace counttab::terminal::windows
