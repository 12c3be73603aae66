#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "extended/extended.hpp"
#include "terminal/key_source.hpp"

namespace counttab::console {

// The most characters an entry line holds.
inline constexpr std::size_t kMaxEntryLength = 255;

// The line editor: printable keys are appended (up to kMaxEntryLength) and
// echoed, Backspace and Left arrow erase the last one, Esc erases all, Enter
// ends. After a stop and continue it shows `shown_before` (what was written
// before the line) and the line again. Nullopt only when the keyboard's input
// has ended for good (a key source that refuses a line too long ends it so).
std::optional<std::string> read_entry_line(Console& console, terminal::KeySource& keys,
                                           std::string_view shown_before = {});

// Shows the prompt and "? ", reads one entry line and returns the value of the
// number it starts with (0 when there is none). Nullopt only when the
// keyboard's input has ended for good.
std::optional<extended::Extended> numeric_entry(Console& console, terminal::KeySource& keys,
                                                std::string_view prompt_cp866);

// A value and the whole entry line it was scanned from.
struct EnteredNumber {
  extended::Extended value;
  std::string line;
};

// numeric_entry that also hands back the entry line, for callers that show
// what was typed beside what it became.
std::optional<EnteredNumber> numeric_entry_with_line(Console& console, terminal::KeySource& keys,
                                                     std::string_view prompt_cp866);

}  // namespace counttab::console
