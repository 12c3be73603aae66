// Values read from redirected input at its edges: bytes a terminal, DOS or
// PowerShell put into a text, and lines no entry can hold, never turn into a
// silently different value.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "failure_message.hpp"
#include "listing_example.hpp"
#include "program_runs.hpp"

namespace counttab::testing {
namespace {

// counttab started by a shell with these redirections.
std::vector<std::string> redirected(const std::string& redirections) {
  return {"/bin/sh", "-c", "exec \"$0\" \"$@\" " + redirections};
}

std::string lines_from(std::size_t first, std::size_t end) {
  const auto values = example_values();
  return input_lines({values.begin() + static_cast<std::ptrdiff_t>(first),
                      values.begin() + static_cast<std::ptrdiff_t>(end)});
}

struct StreamCase {
  const char* name;
  std::string input;
  int status;
  std::size_t listing_lines;  // of the example listing; none when no P1 is made
  std::string err;
};

TEST(ProgramStreamTest, EdgesOfTheTextGiveTheValuesMeantOrEndTheRun) {
  const std::string too_long = std::string(254, ' ') + "12000000\n";
  const std::string longest = std::string(247, ' ') + "12000000\n";
  const std::string ended = "counttab: input ended before the run was complete\n";
  const std::vector<StreamCase> cases = {
      {"DEL erases like Backspace", "120000007\x7f\n" + lines_from(1, 13), 0, 14, ""},
      {"Ctrl+Z after the last value",
       lines_from(0, 13) + "\x1a"
                           "5\n",
       0, 14, ""},
      {"Ctrl+Z ends the input",
       lines_from(0, 8) +
           "10\x1a"
           "0\n" +
           lines_from(9, 13),
       1, 7, ended},
      {"a line of 255 characters is a value", longest + lines_from(1, 13), 0, 14, ""},
      {"a longer line ends the run", too_long + lines_from(1, 13), 1, 0,
       "counttab: input line 1 is longer than 255 characters\n"},
      {"P1 keeps what was written before the long line",
       lines_from(0, 9) + too_long + lines_from(10, 13), 1, 7,
       "counttab: input line 10 is longer than 255 characters\n"},
  };
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory directory;
    const PipedResult result = run_piped(counttab_in(directory), c.input);
    EXPECT_EQ(exit_status(result.status), c.status) << result.err;
    EXPECT_EQ(result.err, c.err);
    if (c.listing_lines == 0) {
      EXPECT_FALSE(directory.read("P1").has_value());
    } else {
      EXPECT_EQ(directory.read("P1"), example_listing(c.listing_lines));
    }
  }
}

// What PowerShell 5's ">" writes: UTF-16 with its byte-order mark, CR LF line ends.
std::string utf16(const std::string& ascii, bool little_endian) {
  std::string text = little_endian ? "\xff\xfe" : "\xfe\xff";
  for (const char c : ascii) {
    if (c == '\n') text += little_endian ? std::string("\r\0", 2) : std::string("\0\r", 2);
    text += little_endian ? std::string{c, '\0'} : std::string{'\0', c};
  }
  return text;
}

TEST(ProgramStreamTest, AUtf16TextIsReadInEitherByteOrder) {
  for (const bool little_endian : {true, false}) {
    SCOPED_TRACE(little_endian ? "little endian" : "big endian");
    ScratchDirectory directory;
    const PipedResult result =
        run_piped(counttab_in(directory), utf16(lines_from(0, 13), little_endian));
    EXPECT_EQ(exit_status(result.status), 0) << result.err;
    EXPECT_EQ(directory.read("P1"), example_listing(14));
  }
}

// A script that discards the dialogue still learns why the status is not 0;
// where standard error is the dialogue's own file, the message comes once.
TEST(ProgramStreamTest, AFaultIsToldOnStandardErrorAsWell) {
  auto values = example_values();
  values[8] = "0";
  const std::string message = failure_message(11, 428);
  struct Case {
    std::string redirection;
    std::size_t in_dialogue;  // times the message is in the dialogue's stream
    std::size_t in_error;     // and in the test's standard error pipe
  };
  for (const Case& c : {Case{"> /dev/null", 0, 1}, Case{"", 1, 1}, Case{"2>&1", 1, 0}}) {
    SCOPED_TRACE("redirected: " + c.redirection);
    ScratchDirectory directory;
    const PipedResult result =
        run_piped(counttab_in(directory, redirected(c.redirection)), input_lines(values));
    EXPECT_EQ(exit_status(result.status), 11) << result.err;
    const auto times = [&](const std::string& text) {
      std::size_t count = 0;
      for (auto at = text.find(message); at != std::string::npos; at = text.find(message, at + 1))
        ++count;
      return count;
    };
    EXPECT_EQ(times(result.out), c.in_dialogue) << result.out;
    EXPECT_EQ(times(result.err), c.in_error) << result.err;
    EXPECT_EQ(directory.read("P1"), example_listing(8));
  }
}

}  // namespace
}  // namespace counttab::testing
