#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "failure_message.hpp"
#include "listing_example.hpp"
#include "program_runs.hpp"

namespace counttab::testing {
namespace {

// The position of the write request that holds the byte at `offset` of the
// listing: the one a file-size limit of `offset` bytes cuts short.
std::uint32_t position_of_write_at(std::size_t offset) {
  const auto writes = example_writes();
  const auto positions = example_write_positions();
  std::size_t end = 0;
  for (std::size_t i = 0; i < writes.size(); ++i) {
    end += writes[i].size();
    if (offset < end) return positions[i];
  }
  throw std::out_of_range("offset beyond the listing");
}

std::vector<std::string> file_size_limit(std::size_t bytes) {
  return {"/usr/bin/prlimit", "--fsize=" + std::to_string(bytes)};
}

void expect_stream_fault(const PipedResult& result, int fault, std::uint32_t position) {
  EXPECT_EQ(exit_status(result.status), fault) << result.err;
  // The message has no line end of its own; the hand-back adds one.
  EXPECT_TRUE(result.out.ends_with("\n" + failure_message(fault, position) + "\n"))
      << "output ends: "
      << result.out.substr(result.out.size() - std::min<std::size_t>(40, result.out.size()));
}

// Each limit lets exactly that many bytes into P1 and faults at the write that crosses it.
void check_file_size_limit(std::size_t limit) {
  const std::string listing = example_listing(14);
  ScratchDirectory directory;
  const PipedResult result =
      run_piped(counttab_in(directory, file_size_limit(limit)), input_lines(example_values()));
  if (limit >= listing.size()) {
    EXPECT_EQ(exit_status(result.status), 0) << "limit " << limit;
  } else {
    SCOPED_TRACE("limit " + std::to_string(limit));
    expect_stream_fault(result, 61, position_of_write_at(limit));
  }
  EXPECT_EQ(directory.read("P1"), listing.substr(0, limit)) << "limit " << limit;
}

TEST(ProgramFileFaultTest, FileSizeLimitAtEveryByteOfTheListing) {
  for (std::size_t limit = 0; limit <= example_listing(14).size(); ++limit) {
    check_file_size_limit(limit);
  }
}

// Through the terminal: the message stands on the screen after an empty line.
TEST(ProgramFileFaultTest, FileSizeLimitThroughTheTerminal) {
  const std::string listing = example_listing(14);
  // Inside the prefix of line 1, inside the second number of line 3, the last byte.
  for (const std::size_t limit :
       {std::size_t{5}, example_listing(2).size() + 22, listing.size() - 1}) {
    ScratchDirectory directory;
    PtyHarness run(counttab_in(directory, file_size_limit(limit)));
    const std::uint32_t position = position_of_write_at(limit);
    const bool second_band = limit >= example_listing(7).size();
    ASSERT_TRUE(answer_entries(run, example_values(), second_band ? 13 : 7)) << run.screen_dump();
    EXPECT_EQ(exit_status(run.wait_exit()), 61);
    const std::string message = failure_message(61, position);
    EXPECT_EQ(run.line_text(second_band ? 17 : 10), message.substr(0, message.size() - 1))
        << run.screen_dump();
    EXPECT_TRUE(same_modes(run.modes_before(), run.modes_now()));
    EXPECT_EQ(directory.read("P1"), listing.substr(0, limit));
  }
}

TEST(ProgramFileFaultTest, SecondNumberOfLineThreeIsPositionSevenHundredEighteen) {
  EXPECT_EQ(position_of_write_at(example_listing(2).size() + 22), 718U);
}

TEST(ProgramFileFaultTest, FullDeviceFaultsAtTheFirstWrite) {
  ScratchDirectory directory;
  ASSERT_EQ(::symlink("/dev/full", directory.file("P1").c_str()), 0);
  expect_stream_fault(run_piped(counttab_in(directory), input_lines(example_values())), 61, 381);
}

TEST(ProgramFileFaultTest, DirectoryNamedP1CannotBeCreated) {
  ScratchDirectory directory;
  ASSERT_EQ(::mkdir(directory.file("P1").c_str(), 0755), 0);
  expect_stream_fault(run_piped(counttab_in(directory), input_lines(example_values())), 75, 44);
}

TEST(ProgramFileFaultTest, ReadOnlyP1KeepsItsOldContent) {
  ScratchDirectory directory;
  ASSERT_EQ(::chmod(directory.path().c_str(), 0777), 0);
  directory.write("P1", "old content\r\n");
  ASSERT_EQ(::chmod(directory.file("P1").c_str(), 0444), 0);
  expect_stream_fault(
      run_piped(counttab_in(directory, unprivileged()), input_lines(example_values())), 75, 44);
  EXPECT_EQ(directory.read("P1"), "old content\r\n");
}

TEST(ProgramFileFaultTest, ReadOnlyDirectoryGetsNoP1) {
  ScratchDirectory directory;
  ASSERT_EQ(::chmod(directory.path().c_str(), 0555), 0);
  expect_stream_fault(
      run_piped(counttab_in(directory, unprivileged()), input_lines(example_values())), 75, 44);
  EXPECT_FALSE(directory.read("P1").has_value());
}

}  // namespace
}  // namespace counttab::testing
