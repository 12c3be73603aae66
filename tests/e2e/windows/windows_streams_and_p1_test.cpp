// counttab.exe's standard streams where they meet P1 or each other, from a
// Unix shell and from cmd: the Linux program's cases of a stream that writes
// into P1 and of inputs that never end a line, and against the Linux program
// given the same redirections, both streams on one pipe and a crystal list
// that never ends.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "failure_message.hpp"
#include "listing_example.hpp"
#include "p1_cases.hpp"
#include "windows_runs.hpp"

namespace counttab::testing {
namespace {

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

// The Linux program's cases of streams into P1 (directly or by another name),
// into another file, and input lines that never end, from a Unix shell and
// from cmd.
TEST(WindowsStreamIntoP1Test, StreamsThatMeetP1EndAsOnLinux) {
  for (const Shell shell : {Shell::kUnix, Shell::kCmd}) {
    SCOPED_TRACE(shell == Shell::kUnix ? "sh" : "cmd");
    expect_redirected_cases([shell](const ScratchDirectory& directory, const RedirectedCase& c) {
      return windows_redirected(shell, directory, c.redirections, c.arguments);
    });
  }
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
