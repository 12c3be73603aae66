#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace counttab::report {

// The common standard crystals from 1 MHz to 40 MHz, in hertz, ascending:
// the UART, timer, video and microcontroller frequencies a board usually
// carries.
std::vector<float> standard_crystals();

// Why a line of a crystal list is refused.
enum class CrystalLineProblem {
  kNotANumber,    // not one number and blanks, as an entry would take it
  kBeyondSingle,  // a number no single holds
  kNotAboveZero,  // zero, negative, or too small to be stored as a normal single
};

struct CrystalLineError {
  std::size_t line = 0;  // from 1
  std::string text;      // the line without its line end
  CrystalLineProblem problem = CrystalLineProblem::kNotANumber;
};

// A crystal list: one frequency in hertz a line, read as the dialogue reads
// a typed value and stored as a single; blanks around it and a CR before the
// line feed are allowed, blank lines skipped. Every frequency taken is a
// normal single above zero, stored the same under either arithmetic. A UTF-8
// byte-order mark at the start is skipped; a text that starts with a UTF-16
// one (either order) is UTF-16, read as standard input reads it: a character
// beyond ASCII stands in the line as one byte that is no ASCII, so such a
// line is no number.
std::variant<std::vector<float>, CrystalLineError> parse_crystal_list(std::string_view text);

// "line 3: '12 MHz' is not a frequency in hertz", without a line end. The
// line is quoted so that it cannot act on a terminal: control bytes, DEL and
// bytes beyond ASCII as \xhh (lowercase hex), a backslash as \\; of a line
// longer than 64 bytes the first 64, "..." after the closing quote.
std::string crystal_line_error_text(const CrystalLineError& error);

}  // namespace counttab::report
