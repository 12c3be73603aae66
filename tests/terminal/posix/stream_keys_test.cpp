#include "terminal/stream_keys.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace counttab::terminal {
namespace {

using keys::kBackspace;
using keys::kEnter;
// A character beyond ASCII: a key the line editor ignores.
constexpr Key kIgnoredByte{0xff, 0};
// An entry line's length, as the program's stream gives it.
constexpr std::size_t kLineLimit = 255;

// The keys a stream of bytes gives, up to the end of input.
std::vector<Key> keys_of(const std::string& bytes) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  EXPECT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fds[1]);
  StreamKeys keys(fds[0], kLineLimit);
  std::vector<Key> result;
  while (const std::optional<Key> key = keys.next_key()) result.push_back(*key);
  EXPECT_EQ(keys.next_key(), std::nullopt) << "the end stays the end";
  EXPECT_EQ(keys.read_error(), 0);
  ::close(fds[0]);
  return result;
}

TEST(StreamKeysTest, LinesEndAtLfOrCrAndCrLfIsOneLineEnd) {
  const std::vector<Key> expected = {{'1', 0}, kEnter, {'2', 0}, kEnter, {'3', 0}, kEnter, kEnter};
  EXPECT_EQ(keys_of("1\n2\r3\r\n\n"), expected);
  EXPECT_EQ(keys_of("1\r\n2\n\r3\n"),
            (std::vector<Key>{{'1', 0}, kEnter, {'2', 0}, kEnter, kEnter, {'3', 0}, kEnter}));
}

TEST(StreamKeysTest, ALastLineWithoutItsLineEndStillEnds) {
  EXPECT_EQ(keys_of("12"), (std::vector<Key>{{'1', 0}, {'2', 0}, kEnter}));
  EXPECT_EQ(keys_of(""), std::vector<Key>{});
}

TEST(StreamKeysTest, OtherBytesAreKeysWithThatCode) {
  EXPECT_EQ(keys_of("\x1b\xd0\x03\n"), (std::vector<Key>{{27, 0}, {0xd0, 0}, {3, 0}, kEnter}));
}

// Both erase bytes a terminal's Backspace may send are Backspace.
TEST(StreamKeysTest, DelAndCtrlHAreBackspace) {
  EXPECT_EQ(keys_of("1\x7f\b\n"), (std::vector<Key>{{'1', 0}, kBackspace, kBackspace, kEnter}));
}

// Ctrl+Z ends the text as in a DOS or Windows text file: nothing after it is
// read, and a line it cuts short still ends.
TEST(StreamKeysTest, CtrlZEndsTheInput) {
  EXPECT_EQ(keys_of("1\n2\x1a"
                    "3\n4\n"),
            (std::vector<Key>{{'1', 0}, kEnter, {'2', 0}, kEnter}));
  EXPECT_EQ(keys_of("\x1a\n5\n"), std::vector<Key>{});
}

// A UTF-16 text, as PowerShell's ">" writes it, gives the keys of its
// characters in either byte order; a mark that is not whole is two bytes.
TEST(StreamKeysTest, ATextWithAUtf16MarkIsReadAsUtf16) {
  const std::vector<Key> expected = {{'1', 0}, {'2', 0}, kEnter, kIgnoredByte, {'3', 0}, kEnter};
  EXPECT_EQ(keys_of(std::string("\xff\xfe"
                                "1\0"
                                "2\0\r\0\n\0\x2f\x04"
                                "3\0\n\0",
                                16)),
            expected);
  EXPECT_EQ(keys_of(std::string("\xfe\xff\0"
                                "1\0"
                                "2\0\r\0\n\x04\x2f\0"
                                "3\0\n",
                                16)),
            expected);
  EXPECT_EQ(keys_of(std::string("\xff\xfe"
                                "1\0\n",
                                5)),
            (std::vector<Key>{{'1', 0}, kEnter}))
      << "a last odd byte is no character";
  EXPECT_EQ(keys_of("\xff"
                    "1\n"),
            (std::vector<Key>{{0xff, 0}, {'1', 0}, kEnter}));
  EXPECT_EQ(keys_of("1\xff\xfe\n"), (std::vector<Key>{{'1', 0}, {0xff, 0}, {0xfe, 0}, kEnter}))
      << "only at the start";
}

// The keys of a stream, and the line that ended it by its length, if any.
struct StreamEnd {
  std::vector<Key> keys;
  std::optional<std::size_t> long_line;
};

StreamEnd stream_end_of(const std::string& text) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  // A child writes, so that a text larger than the pipe holds reaches the reader.
  const pid_t writer = ::fork();
  if (writer == 0) {
    ::close(fds[0]);
    const ssize_t written = ::write(fds[1], text.data(), text.size());
    ::_exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
  }
  ::close(fds[1]);
  StreamKeys keys(fds[0], kLineLimit);
  StreamEnd end;
  while (const std::optional<Key> key = keys.next_key()) end.keys.push_back(*key);
  end.long_line = keys.long_line();
  EXPECT_EQ(keys.read_error(), 0);
  ::close(fds[0]);
  ::waitpid(writer, nullptr, 0);
  return end;
}

// Every byte of a line counts, kept by the editor or not, so that a line of
// NULs, control or high bytes ends as a line of digits does: the line that does
// not fit is named and ends the input, nothing of it or after it a key.
TEST(StreamKeysTest, EveryByteOfALineCountsTowardItsLimit) {
  struct Case {
    const char* name;
    std::string fill;  // one line's bytes, repeated to the length
  };
  const Case cases[] = {{"digits", "7"},       {"NULs", std::string(1, '\0')},
                        {"control", "\x01\t"}, {"high", "\xa0\xff"},
                        {"DEL", "\x7f"},       {"colour codes", "\x1b[1m"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string fitting;
    while (fitting.size() < kLineLimit) fitting += c.fill;
    fitting.resize(kLineLimit);
    const StreamEnd fits = stream_end_of("1\n" + fitting + "\n4\n");
    EXPECT_EQ(fits.long_line, std::nullopt);
    EXPECT_EQ(fits.keys.back(), kEnter);
    EXPECT_EQ(fits.keys[fits.keys.size() - 2], (Key{'4', 0})) << "the line after is read";

    const StreamEnd over = stream_end_of("1\r\n2\n" + fitting + c.fill + "\n4\n");
    EXPECT_EQ(over.long_line, 3U);
    ASSERT_GE(over.keys.size(), 4U);
    EXPECT_EQ(std::vector<Key>(over.keys.begin(), over.keys.begin() + 4),
              (std::vector<Key>{{'1', 0}, kEnter, {'2', 0}, kEnter}));
    EXPECT_EQ(std::count(over.keys.begin(), over.keys.end(), kEnter), 2)
        << "the long line is no value, and nothing after it is read";
  }
}

// An endless line (standard input from /dev/zero) ends once it passes the
// limit, however much more there is to read.
TEST(StreamKeysTest, AnEndlessLineEndsTheInput) {
  const int zero = ::open("/dev/zero", O_RDONLY);
  ASSERT_GE(zero, 0);
  StreamKeys keys(zero, kLineLimit);
  std::size_t count = 0;
  while (keys.next_key()) ++count;
  EXPECT_EQ(count, kLineLimit);
  EXPECT_EQ(keys.long_line(), 1U);
  ::close(zero);
}

// ESC [ starts a control sequence, dropped whole up to its final byte (what
// tools write into files for colour); a lone ESC is the Esc key; a byte no
// sequence can hold ends the sequence and is a key of its own.
TEST(StreamKeysTest, ControlSequencesAreDroppedWhole) {
  const Key esc{keys::kEsc.char_code, 0};
  struct Case {
    const char* text;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"\x1b[1m12\x1b[0m\n", {{'1', 0}, {'2', 0}, kEnter}},
      {"\x1b[38;5;196m7\x1b[m\n", {{'7', 0}, kEnter}},
      {"1\x1b[D2\n", {{'1', 0}, {'2', 0}, kEnter}},
      {"1\x1bx\n", {{'1', 0}, esc, {'x', 0}, kEnter}},
      {"1\x1b\n", {{'1', 0}, esc, kEnter}},
      {"1\x1b[12\n3\n", {{'1', 0}, kEnter, {'3', 0}, kEnter}},
      {"1\x1b[1\x01"
       "2\n",
       {{'1', 0}, {1, 0}, {'2', 0}, kEnter}},
      {"\x1b\x1b[0m5\n", {esc, {'5', 0}, kEnter}},
      {"9\x1b[", {{'9', 0}, kEnter}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
    EXPECT_EQ(keys_of(c.text), c.keys);
  }
  EXPECT_EQ(keys_of(std::string("\xff\xfe\x1b\0[\0"
                                "1\0m\0"
                                "8\0\n\0",
                                12)),
            (std::vector<Key>{{'8', 0}, kEnter}))
      << "in UTF-16 too";
}

// A directory fails to read: the input ends with the reason, and a line the
// failure cut short is not ended with Enter (it would be taken as a value).
TEST(StreamKeysTest, AReadThatFailsEndsTheInputWithItsError) {
  const int directory = ::open("/", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(directory, 0);
  StreamKeys keys(directory, kLineLimit, "1\n23");
  std::vector<Key> result;
  while (const std::optional<Key> key = keys.next_key()) result.push_back(*key);
  EXPECT_EQ(result, (std::vector<Key>{{'1', 0}, kEnter, {'2', 0}, {'3', 0}}));
  EXPECT_EQ(keys.read_error(), EISDIR);
  EXPECT_EQ(keys.next_key(), std::nullopt);
  ::close(directory);
}

}  // namespace
}  // namespace counttab::terminal
