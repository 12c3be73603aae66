/*
 * Reads one typed line of a number at the console. The prompt and "? " are written first.
 * Printable keys are echoed and kept up to a maximum length, Backspace or Left Arrow erases one
 * character, Esc erases all of them, and Enter ends the line, which is then scanned for a number
 * after leading blanks. A key source that runs out gives nullopt at every level.
 */
#include "console/numeric_entry.hpp"

#include <utility>

#include "console/console_bytes.hpp"
#include "numeric/scan_number.hpp"

namespace counttab::console {
namespace {

bool is_printable(std::uint8_t code) {
  // Only codes 32 to 126 qualify, so bytes above 126 are neither kept nor echoed.
  return code >= 32 && code <= 126;
}

// Left one column, a blank over the character, left again.
void erase_last(Console& console, std::string& line) {
  line.pop_back();
  constexpr char kErase[] = {static_cast<char>(kCursorLeftByte), ' ',
                             static_cast<char>(kCursorLeftByte)};
  for (const char step : kErase) console.console_write(std::string_view(&step, 1));
}

}  // namespace

std::optional<std::string> read_entry_line(Console& console, terminal::KeySource& keys,
                                           std::string_view shown_before) {
  namespace keys_of = terminal::keys;
  std::string line;
  for (;;) {
    const std::optional<terminal::Key> key = keys.next_key();
    if (!key) return std::nullopt;
    const std::uint8_t code = key->char_code;
    if (*key == keys_of::kResumed) {
      // The shell wrote below the entry while the program was stopped: the
      // entry goes on from a line of its own.
      if (console.cursor_column() != 1) console.console_line_end();
      console.console_write(shown_before);
      console.console_write(line);
    } else if (is_printable(code)) {
      // Keys past kMaxEntryLength are dropped without an echo, so the kept line always matches
      // what is on screen.
      if (line.size() < kMaxEntryLength) {
        line += static_cast<char>(code);
        console.console_write(line.substr(line.size() - 1));
      }
    } else if (code == keys_of::kBackspace.char_code || *key == keys_of::kLeftArrow) {
      if (!line.empty()) erase_last(console, line);
    } else if (code == keys_of::kEsc.char_code) {
      while (!line.empty()) erase_last(console, line);
    } else if (code == keys_of::kEnter.char_code) {
      return line;
    }
  }
}

std::optional<extended::Extended> numeric_entry(Console& console, terminal::KeySource& keys,
                                                std::string_view prompt_cp866) {
  const auto entered = numeric_entry_with_line(console, keys, prompt_cp866);
  if (!entered) return std::nullopt;
  return entered->value;
}

std::optional<EnteredNumber> numeric_entry_with_line(Console& console, terminal::KeySource& keys,
                                                     std::string_view prompt_cp866) {
  // Kept whole so that a resumed entry can redraw the prompt and "? " before the part already
  // typed.
  const std::string shown_before = std::string(prompt_cp866) + "? ";
  console.console_write(prompt_cp866);
  console.console_write("? ");
  std::optional<std::string> line = read_entry_line(console, keys, shown_before);
  if (!line) return std::nullopt;
  console.console_line_end();
  // The line is returned exactly as typed, leading blanks included; only the scan skips them.
  const extended::Extended value = numeric::scan_number(numeric::skip_leading_blanks(*line)).value;
  return EnteredNumber{value, std::move(*line)};
}

}  // namespace counttab::console
