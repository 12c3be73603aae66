#pragma once

// Texts at the edges of redirected input, and how a run ends on each: shared
// by the Linux program's tests and counttab.exe's under wine.

#include <cstddef>
#include <string>
#include <vector>

#include "listing_example.hpp"
#include "program_runs.hpp"

namespace counttab::testing {

struct StreamCase {
  const char* name;
  std::string input;
  int status;
  std::size_t listing_lines;  // of the example listing; 0: no P1 is made
  std::string err;
};

// The example's values `first` to `end` - 1, one a line.
inline std::string example_lines_from(std::size_t first, std::size_t end) {
  const auto values = example_values();
  return input_lines({values.begin() + static_cast<std::ptrdiff_t>(first),
                      values.begin() + static_cast<std::ptrdiff_t>(end)});
}

// What PowerShell 5's ">" writes of an ASCII text: UTF-16 with its byte-order
// mark, CR LF line ends.
inline std::string utf16_text(const std::string& ascii, bool little_endian) {
  std::string text = little_endian ? "\xff\xfe" : "\xfe\xff";
  const auto unit = [&](char c) {
    text += little_endian ? std::string{c, '\0'} : std::string{'\0', c};
  };
  for (const char c : ascii) {
    if (c == '\n') unit('\r');
    unit(c);
  }
  return text;
}

inline std::vector<StreamCase> stream_edge_cases() {
  const std::string too_long = std::string(254, ' ') + "12000000\n";
  const std::string longest = std::string(247, ' ') + "12000000\n";
  const std::string ended = "counttab: input ended before the run was complete\n";
  const std::string all = example_lines_from(0, 13);
  return {
      {"DEL erases like Backspace", "120000007\x7f\n" + example_lines_from(1, 13), 0, 14, ""},
      {"Ctrl+Z after the last value",
       all + "\x1a"
             "5\n",
       0, 14, ""},
      {"Ctrl+Z ends the input",
       example_lines_from(0, 8) +
           "10\x1a"
           "0\n" +
           example_lines_from(9, 13),
       1, 7, ended},
      {"a line of 255 characters is a value", longest + example_lines_from(1, 13), 0, 14, ""},
      {"a longer line ends the run", too_long + example_lines_from(1, 13), 1, 0,
       "counttab: input line 1 is longer than 255 characters\n"},
      {"P1 keeps what was written before the long line",
       example_lines_from(0, 9) + too_long + example_lines_from(10, 13), 1, 7,
       "counttab: input line 10 is longer than 255 characters\n"},
      {"every byte of a line counts: NULs", std::string(300, '\0') + "\n" + all, 1, 0,
       "counttab: input line 1 is longer than 255 characters\n"},
      {"every byte of a line counts: high and control bytes",
       std::string(128, '\x01') + std::string(127, '\xa0') + "5\n" + example_lines_from(1, 13), 1,
       0, "counttab: input line 1 is longer than 255 characters\n"},
      {"colour codes around a value are dropped",
       "\x1b[1m" + example_values()[0] + "\x1b[0m\n" + example_lines_from(1, 13), 0, 14, ""},
      {"UTF-16, little endian", utf16_text(all, true), 0, 14, ""},
      {"UTF-16, big endian", utf16_text(all, false), 0, 14, ""},
  };
}

}  // namespace counttab::testing
