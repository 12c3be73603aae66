// One run at a time owns P1: a second run in the same directory is refused
// before it cuts a byte, and the owner's listing stays whole.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "listing_example.hpp"
#include "p1_cases.hpp"
#include "program_runs.hpp"
#include "stepped_run.hpp"

namespace counttab::testing {
namespace {

TEST(ProgramP1OwnerTest, ASecondRunIsRefusedWhileTheFirstOwnsP1) {
  expect_a_second_run_refused_while_the_first_owns_p1(
      [](const ScratchDirectory& directory) { return counttab_in(directory); });
}

// The lock goes with the process: a run killed while it owns P1 leaves none behind.
TEST(ProgramP1OwnerTest, AKilledOwnerLeavesNoLock) {
  ScratchDirectory directory;
  SteppedRun owner(counttab_in(directory));
  owner.feed(input_lines({example_values()[0]}));
  const std::string p1 = directory.file("P1");
  ASSERT_TRUE(eventually([&] { return !descriptors_of(owner.pid(), p1).empty(); }));
  ASSERT_EQ(::kill(owner.pid(), SIGKILL), 0);
  owner.finish();
  const PipedResult next = run_piped(counttab_in(directory), input_lines(example_values()));
  EXPECT_EQ(exit_status(next.status), 0) << next.err;
  EXPECT_EQ(directory.read("P1"), example_listing(14));
}

// Whether the process has ended (a zombie not yet waited for counts as ended).
bool has_ended(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/stat");
  std::string pid_text, name, state;
  return !(status >> pid_text >> name >> state) || state == "Z";
}

// Whether the process holds the lock on `path` through one of its descriptors.
// An open descriptor alone is not enough: between its open and its lock a
// run can wait until the other has ended, and then take P1 after it.
bool holds_lock(pid_t pid, const std::string& path) {
  return std::ranges::any_of(descriptors_of(pid, path), [pid](int descriptor) {
    std::ifstream info("/proc/" + std::to_string(pid) + "/fdinfo/" + std::to_string(descriptor));
    for (std::string line; std::getline(info, line);) {
      if (line.starts_with("lock:") && line.find(" FLOCK ") != std::string::npos) return true;
    }
    return false;
  });
}

// Two runs with different listings, each given its crystal frequency at the
// same moment, so that they race to create P1; each is given the rest once it
// holds P1's lock or has ended, so that the runs overlap wherever both hold it.
// Round after round, one run owns P1 and the other is refused: P1 is always
// one whole listing.
TEST(ProgramP1OwnerTest, RunsRacingForP1NeverMixTheirLines) {
  auto zero_values = example_values();
  zero_values[0] = "0";
  const std::vector<std::string> inputs = {input_lines(example_values()), input_lines(zero_values)};
  const std::vector<std::string> listings = {example_listing(14), zero_crystal_listing()};
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ScratchDirectory directory;
    const std::string p1 = directory.file("P1");
    std::vector<std::unique_ptr<SteppedRun>> runs;
    runs.reserve(2);
    for (int i = 0; i < 2; ++i)
      runs.push_back(std::make_unique<SteppedRun>(counttab_in(directory)));
    for (int i = 0; i < 2; ++i) runs[i]->feed(inputs[i].substr(0, inputs[i].find('\n') + 1));
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(
          eventually([&] { return holds_lock(runs[i]->pid(), p1) || has_ended(runs[i]->pid()); }));
    }
    std::vector<int> statuses;
    for (int i = 0; i < 2; ++i) {
      runs[i]->feed(inputs[i].substr(inputs[i].find('\n') + 1));
      const PipedResult result = runs[i]->finish();
      statuses.push_back(exit_status(result.status).value_or(-1));
    }
    ASSERT_EQ(std::ranges::count(statuses, 0), 1) << statuses[0] << ", " << statuses[1];
    ASSERT_EQ(std::ranges::count(statuses, 75), 1) << statuses[0] << ", " << statuses[1];
    EXPECT_EQ(directory.read("P1"), listings[statuses[0] == 0 ? 0 : 1]);
  }
}

}  // namespace
}  // namespace counttab::testing
