// The table goes into P1 alone. A standard stream that writes into P1 (the
// natural mistake `counttab < values > P1`) is refused before the dialogue
// starts, the reason on the other stream: the dialogue never lands among the
// table's lines, and a P1 appended to keeps its old bytes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "listing_example.hpp"
#include "program_runs.hpp"

namespace counttab::testing {
namespace {

const std::string old_table = "the table of the run before\r\n";
const std::string output_is_p1 =
    "counttab: standard output is the file P1, where the run writes its table; send it elsewhere\n";
const std::string error_is_p1 =
    "counttab: standard error is the file P1, where the run writes its table; send it elsewhere\n";

struct StreamCase {
  const char* name;
  std::string redirections;
  std::vector<std::string> arguments;
  std::optional<std::string> p1_before;
  std::string out;                // standard output, or P1's bytes when it is P1
  std::string err;                // standard error, when it is not P1
  std::optional<std::string> p1;  // P1 after the run
};

TEST(ProgramStreamIntoP1Test, AStandardStreamThatWritesIntoP1IsRefusedBeforeTheDialogue) {
  const StreamCase cases[] = {
      {"output cuts P1", "> P1", {}, old_table, "", output_is_p1, ""},
      {"output made P1", "> P1", {}, std::nullopt, "", output_is_p1, ""},
      {"output appends to P1", ">> P1", {}, old_table, "", output_is_p1, old_table},
      {"the report into P1", ">> P1", {"--report"}, old_table, "", output_is_p1, old_table},
      {"error appends to P1", "2>> P1", {}, old_table, error_is_p1, "", old_table},
      {"both into P1", "> P1 2>&1", {}, old_table, "", "", ""},
      {"output into P1 under another name",
       ">> other",
       {},
       std::nullopt,
       "",
       output_is_p1,
       old_table},
  };
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory directory;
    if (c.p1_before) directory.write("P1", *c.p1_before);
    if (std::string(c.name).ends_with("another name")) {
      directory.write("other", old_table);
      ASSERT_EQ(::link(directory.file("other").c_str(), directory.file("P1").c_str()), 0);
    }
    std::vector<std::string> argv = counttab_in(directory, redirected(c.redirections));
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const PipedResult result = run_piped(argv, input_lines(example_values()));
    EXPECT_EQ(exit_status(result.status), 2);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(directory.read("P1"), c.p1);
  }
}

// A link named P1 to the file of standard output is the same file; a P1 that
// is another file is written as always.
TEST(ProgramStreamIntoP1Test, OnlyTheVeryFileIsRefused) {
  ScratchDirectory linked;
  ASSERT_EQ(::symlink("out", linked.file("P1").c_str()), 0);
  const PipedResult refused =
      run_piped(counttab_in(linked, redirected("> out")), input_lines(example_values()));
  EXPECT_EQ(exit_status(refused.status), 2);
  EXPECT_EQ(refused.err, output_is_p1);

  ScratchDirectory apart;
  apart.write("P1", old_table);
  const PipedResult written =
      run_piped(counttab_in(apart, redirected("> out")), input_lines(example_values()));
  EXPECT_EQ(exit_status(written.status), 0) << written.err;
  EXPECT_EQ(apart.read("P1"), example_listing(14));
  EXPECT_NE(apart.read("out")->find("--КВ--"), std::string::npos);
}

// A line that never ends (standard input from /dev/zero) ends the run at the
// line limit, as any over-long line does.
TEST(ProgramStreamIntoP1Test, AnEndlessInputLineEndsTheRun) {
  ScratchDirectory directory;
  const PipedResult result = run_piped(counttab_in(directory, redirected("< /dev/zero")), "");
  EXPECT_EQ(exit_status(result.status), 1);
  EXPECT_EQ(result.err, "counttab: input line 1 is longer than 255 characters\n");
  EXPECT_FALSE(directory.read("P1").has_value());
}

}  // namespace
}  // namespace counttab::testing
