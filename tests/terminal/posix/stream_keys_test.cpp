#include "terminal/stream_keys.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace counttab::terminal {
namespace {

using keys::kBackspace;
using keys::kEnter;
// A character beyond ASCII: a key the line editor ignores.
constexpr Key kIgnoredByte{0xff, 0};

// The keys a stream of bytes gives, up to the end of input.
std::vector<Key> keys_of(const std::string& bytes) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  EXPECT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fds[1]);
  StreamKeys keys(fds[0]);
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

// The line that does not fit an entry is named by its number, and ends the
// input there: nothing after it is a key.
TEST(StreamKeysTest, ALineRefusedForItsLengthEndsTheInput) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const std::string text = "1\r\n2\n" + std::string(300, '7') + "\n4\n";
  ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(fds[1]);
  StreamKeys keys(fds[0]);
  for (int i = 0; i < 5; ++i) keys.next_key();  // 1, Enter, 2, Enter, the first 7
  EXPECT_EQ(keys.long_line(), std::nullopt);
  EXPECT_TRUE(keys.refuses_long_line());
  EXPECT_EQ(keys.long_line(), 3U);
  EXPECT_EQ(keys.next_key(), std::nullopt);
  EXPECT_EQ(keys.read_error(), 0);
  ::close(fds[0]);
}

// A directory fails to read: the input ends with the reason, and a line the
// failure cut short is not ended with Enter (it would be taken as a value).
TEST(StreamKeysTest, AReadThatFailsEndsTheInputWithItsError) {
  const int directory = ::open("/", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(directory, 0);
  StreamKeys keys(directory, "1\n23");
  std::vector<Key> result;
  while (const std::optional<Key> key = keys.next_key()) result.push_back(*key);
  EXPECT_EQ(result, (std::vector<Key>{{'1', 0}, kEnter, {'2', 0}, {'3', 0}}));
  EXPECT_EQ(keys.read_error(), EISDIR);
  EXPECT_EQ(keys.next_key(), std::nullopt);
  ::close(directory);
}

}  // namespace
}  // namespace counttab::terminal
