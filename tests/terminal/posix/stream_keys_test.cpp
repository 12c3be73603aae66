#include "terminal/stream_keys.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace counttab::terminal {
namespace {

using keys::kEnter;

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
  EXPECT_EQ(keys_of("\b\x1b\xd0\n"), (std::vector<Key>{{8, 0}, {27, 0}, {0xd0, 0}, kEnter}));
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
