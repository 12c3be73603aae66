#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "listing_example.hpp"
#include "p1_cases.hpp"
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
    expect_piped_fault(result, 61, position_of_write_at(limit));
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
    expect_terminal_run_ended(run, 61, directory, listing.substr(0, limit));
    expect_failure_on_line(run, second_band ? 17 : 10, 61, position);
  }
}

TEST(ProgramFileFaultTest, SecondNumberOfLineThreeIsPositionSevenHundredEighteen) {
  EXPECT_EQ(position_of_write_at(example_listing(2).size() + 22), 718U);
}

// A full device, a directory named P1, a read-only P1 or directory; an
// ordinary user where modes are to bind.
TEST(ProgramFileFaultTest, AnUnwritableP1Faults) {
  expect_file_fault_cases(System::kLinux, [](const ScratchDirectory& directory,
                                             const FileFaultCase& c) {
    return counttab_in(directory, c.ordinary_user ? unprivileged() : std::vector<std::string>{});
  });
}

}  // namespace
}  // namespace counttab::testing
