// counttab.exe's standard streams where they meet P1 or each other, from a
// Unix shell and from cmd, against the Linux program given the same
// redirections: a stream that writes into P1, both streams on one pipe, and
// inputs that never end a line or a crystal list that never ends.

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "failure_message.hpp"
#include "listing_example.hpp"
#include "windows_runs.hpp"

namespace counttab::testing {
namespace {

// What P1 held before the run.
const std::string old_table = "the table of the run before\r\n";
const std::string output_is_p1 =
    "counttab: standard output is the file P1, where the run writes its table; send it elsewhere\n";
const std::string error_is_p1 =
    "counttab: standard error is the file P1, where the run writes its table; send it elsewhere\n";

// A directory for each program with the same files in it.
struct TwinDirectories {
  ScratchDirectory windows;
  ScratchDirectory linux;

  void write(const std::string& name, const std::string& bytes) const {
    windows.write(name, bytes);
    linux.write(name, bytes);
  }
};

void expect_same_ending(const PipedResult& windows, const PipedResult& linux) {
  EXPECT_EQ(exit_status(windows.status), exit_status(linux.status)) << windows.err;
  EXPECT_EQ(windows.out, linux.out);
  EXPECT_EQ(windows.err, linux.err);
}

// Which of cmd and a Unix shell starts counttab.exe with the redirections.
enum class Shell { kUnix, kCmd };

std::vector<std::string> windows_redirected(Shell shell, const ScratchDirectory& directory,
                                            const std::string& redirections,
                                            const std::vector<std::string>& arguments = {}) {
  if (shell == Shell::kUnix) return windows_counttab_redirected(directory, redirections, arguments);
  std::string rest;
  for (const std::string& argument : arguments) rest += " " + argument;
  return windows_counttab_through_cmd(directory, {}, rest + " " + redirections);
}

// A stream that writes into P1 (`> P1`, as a Unix shell or cmd makes it) is
// refused before the dialogue, the reason on the other stream, status 2: P1
// holds what the shell left of it (nothing after `>`, its old bytes after
// `>>`), never the dialogue.
TEST(WindowsStreamIntoP1Test, AStandardStreamThatWritesIntoP1IsRefusedBeforeTheDialogue) {
  struct Case {
    const char* name;
    std::string redirections;
    std::vector<std::string> arguments;
    std::optional<std::string> p1_before;
    std::string out;
    std::string err;
    std::string p1;  // after the run
  };
  const Case cases[] = {
      {"output cuts P1", "> P1", {}, old_table, "", output_is_p1, ""},
      {"output made P1", "> P1", {}, std::nullopt, "", output_is_p1, ""},
      {"output appends to P1", ">> P1", {}, old_table, "", output_is_p1, old_table},
      {"the report into P1", ">> P1", {"--report"}, old_table, "", output_is_p1, old_table},
      {"error cuts P1", "2> P1", {}, old_table, error_is_p1, "", ""},
      {"error appends to P1", "2>> P1", {}, old_table, error_is_p1, "", old_table},
      {"both into P1", ">> P1 2>&1", {}, old_table, "", "", old_table},
  };
  for (const Shell shell : {Shell::kUnix, Shell::kCmd}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(shell == Shell::kUnix ? "sh: " : "cmd: ") + c.name);
      TwinDirectories directories;
      if (c.p1_before) directories.write("P1", *c.p1_before);
      const std::string input = input_lines(example_values());
      const PipedResult windows = run_piped(
          windows_redirected(shell, directories.windows, c.redirections, c.arguments), input);
      const PipedResult linux =
          run_piped(linux_counttab_in(directories.linux, c.arguments, c.redirections), input);
      EXPECT_EQ(exit_status(windows.status), 2) << windows.err;
      EXPECT_EQ(windows.out, c.out);
      EXPECT_EQ(windows.err, c.err);
      EXPECT_EQ(directories.windows.read("P1"), c.p1);
      expect_same_ending(windows, linux);
      EXPECT_EQ(directories.windows.read("P1"), directories.linux.read("P1"));
    }
  }
}

// P1 reached by another name (a hard link, a symbolic link) is the same file;
// a P1 that is another file is written as always.
TEST(WindowsStreamIntoP1Test, OnlyTheVeryFileIsRefused) {
  ScratchDirectory hard;
  hard.write("out", old_table);
  ASSERT_EQ(::link(hard.file("out").c_str(), hard.file("P1").c_str()), 0);
  const PipedResult through_hard_link =
      run_piped(windows_counttab_redirected(hard, ">> out"), input_lines(example_values()));
  EXPECT_EQ(exit_status(through_hard_link.status), 2);
  EXPECT_EQ(through_hard_link.err, output_is_p1);
  EXPECT_EQ(hard.read("P1"), old_table);

  ScratchDirectory symbolic;
  ASSERT_EQ(::symlink("out", symbolic.file("P1").c_str()), 0);
  const PipedResult through_symbolic_link =
      run_piped(windows_counttab_redirected(symbolic, "> out"), input_lines(example_values()));
  EXPECT_EQ(exit_status(through_symbolic_link.status), 2);
  EXPECT_EQ(through_symbolic_link.err, output_is_p1);

  ScratchDirectory apart;
  apart.write("P1", old_table);
  const PipedResult written =
      run_piped(windows_counttab_redirected(apart, "> out"), input_lines(example_values()));
  EXPECT_EQ(exit_status(written.status), 0) << written.err;
  EXPECT_EQ(apart.read("P1"), example_listing(14));
  EXPECT_NE(apart.read("out")->find("--КВ--"), std::string::npos);
}

// Where standard error is the dialogue's own pipe (`2>&1`, from cmd or a Unix
// shell: a duplicated handle, or two handles wine made of one pipe), the
// failure message comes once; on two pipes, once on each.
TEST(WindowsStreamsTest, AFaultIsToldOnceWhereBothStreamsAreOnePipe) {
  auto values = example_values();
  values[8] = "0";
  const std::string message = failure_message(11, 428);
  struct Case {
    Shell shell;
    std::string redirections;
    std::size_t in_dialogue;  // times the message is in the test's output pipe
    std::size_t in_error;     // and in its error pipe
  };
  for (const Case& c : {Case{Shell::kUnix, "", 1, 1}, Case{Shell::kUnix, "2>&1", 1, 0},
                        Case{Shell::kCmd, "2>&1", 1, 0}, Case{Shell::kUnix, "> /dev/null", 0, 1}}) {
    SCOPED_TRACE((c.shell == Shell::kUnix ? "sh: " : "cmd: ") + c.redirections);
    TwinDirectories directories;
    const PipedResult windows = run_piped(
        windows_redirected(c.shell, directories.windows, c.redirections), input_lines(values));
    const PipedResult linux =
        run_piped(linux_counttab_in(directories.linux, {}, c.redirections), input_lines(values));
    EXPECT_EQ(exit_status(windows.status), 11) << windows.err;
    EXPECT_EQ(occurrences(windows.out, message), c.in_dialogue) << windows.out;
    EXPECT_EQ(occurrences(windows.err, message), c.in_error) << windows.err;
    expect_same_ending(windows, linux);
    EXPECT_EQ(directories.windows.read("P1"), example_listing(8));
  }
}

// Every byte of a line counts toward its limit: a megabyte of NULs, or
// standard input from /dev/zero (a line that never ends), ends the run at the
// first line, before P1 is made.
TEST(WindowsStreamsTest, ALineOfNulsOrAnEndlessLineEndsTheRun) {
  struct Case {
    const char* name;
    std::string redirections;
    std::string input;
  };
  for (const Case& c : {Case{"a megabyte of NULs", "", std::string(std::size_t{1} << 20U, '\0')},
                        Case{"/dev/zero", "< /dev/zero", ""}}) {
    SCOPED_TRACE(c.name);
    TwinDirectories directories;
    const PipedResult windows =
        run_piped(windows_counttab_redirected(directories.windows, c.redirections), c.input);
    const PipedResult linux =
        run_piped(linux_counttab_in(directories.linux, {}, c.redirections), c.input);
    EXPECT_EQ(exit_status(windows.status), 1) << windows.err;
    EXPECT_EQ(windows.err, "counttab: input line 1 is longer than 255 characters\n");
    EXPECT_FALSE(directories.windows.read("P1").has_value());
    expect_same_ending(windows, linux);
    EXPECT_FALSE(directories.linux.read("P1").has_value());
  }
}

// A crystal list beyond 64 MiB (a sparse file of 65 MiB, /dev/zero, which once
// grew the program to gigabytes) refuses the command line: status 2, the
// file named, nothing asked, P1 untouched.
TEST(WindowsStreamsTest, ACrystalListPastItsBoundIsRefusedBeforeAnythingIsAsked) {
  constexpr off_t kSparseSize = off_t{65} << 20U;
  for (const std::string list : {"big.txt", "/dev/zero"}) {
    SCOPED_TRACE(list);
    TwinDirectories directories;
    directories.write("P1", old_table);
    for (const ScratchDirectory* directory : {&directories.windows, &directories.linux}) {
      directory->write("big.txt", "");
      ASSERT_EQ(::truncate(directory->file("big.txt").c_str(), kSparseSize), 0);
    }
    const std::string option = "--crystals=" + list;
    const std::string input = input_lines(example_values());
    const PipedResult windows =
        run_piped(windows_counttab_in(directories.windows, {}, {option}), input);
    const PipedResult linux = run_piped(linux_counttab_in(directories.linux, {option}), input);
    EXPECT_EQ(exit_status(windows.status), 2) << windows.err;
    EXPECT_EQ(windows.out, "");
    EXPECT_NE(windows.err.find("'" + list + "'"), std::string::npos) << windows.err;
    EXPECT_EQ(directories.windows.read("P1"), old_table);
    expect_same_ending(windows, linux);
  }
}

}  // namespace
}  // namespace counttab::testing
