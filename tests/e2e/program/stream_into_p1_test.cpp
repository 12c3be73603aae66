// The table goes into P1 alone. A standard stream that writes into P1 (the
// natural mistake `counttab < values > P1`) is refused before the dialogue
// starts, the reason on the other stream: the dialogue never lands among the
// table's lines, and a P1 appended to keeps its old bytes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "p1_cases.hpp"
#include "program_runs.hpp"

namespace counttab::testing {
namespace {

// Each stream into P1 (directly or by another name), into another file, and
// input lines that never end, from a Unix shell.
TEST(ProgramStreamIntoP1Test, StreamsThatMeetP1EndAsTheirCasesSay) {
  expect_redirected_cases([](const ScratchDirectory& directory, const RedirectedCase& c) {
    std::vector<std::string> argv = counttab_in(directory, redirected(c.redirections));
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    return argv;
  });
}

}  // namespace
}  // namespace counttab::testing
