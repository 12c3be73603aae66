#pragma once

#include <deque>
#include <optional>

#include "terminal/key_source.hpp"
#include "terminal/windows/console_calls.hpp"

namespace counttab::terminal::windows {

// The PC key a console key event stands for, decided by its virtual key where
// the character alone could mislead (wine gives Esc no character): Backspace
// 8, Tab 9, Enter 13 (Ctrl+Enter 10), Esc 27, Left arrow (0, 75), Ctrl+C 3,
// the key codes of the PC keyboard for the editing, arrow and function keys.
// A Cyrillic letter becomes its code page 866 byte. Nullopt for events that
// are no key on a PC: key releases, Shift, Ctrl, Alt and the lock keys on
// their own, keypad digits pressed with Alt, characters outside code page 866.
// The character that Alt and the keypad digits make comes with the release of
// Alt, and is a key there.
std::optional<Key> pc_key(const KeyEvent& event);

// The keyboard of the console: its key events, typed-ahead ones first, a key
// held down as often as it repeated.
class ConsoleKeys : public KeySource {
 public:
  explicit ConsoleKeys(ConsoleCalls& calls) : calls_(calls) {}
  std::optional<Key> next_key() override;

 private:
  ConsoleCalls& calls_;
  std::deque<Key> keys_;
};

}  // namespace counttab::terminal::windows
