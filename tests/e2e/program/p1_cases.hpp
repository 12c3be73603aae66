#pragma once

// What stands at P1 before a run, or where the run's standard streams write,
// and how the run ends on it: shared by the Linux program's tests and
// counttab.exe's under wine, each starting its own program its own way.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "listing_example.hpp"
#include "program_runs.hpp"
#include "stepped_run.hpp"

namespace counttab::testing {

// What P1 held before the run.
inline const std::string old_table = "the table of the run before\r\n";

// The program a case is asked of.
enum class System { kLinux, kWindows };

// --- A P1 that cannot be written ---

// What the file fault case looks at in P1 after the run.
enum class P1After {
  kNotLookedAt,  // a device or a directory stands there
  kNone,
  kOldTable,
};

struct FileFaultCase {
  const char* name;
  // Puts what stands at P1 (and the directory's mode) in place.
  void (*prepare)(const ScratchDirectory& directory);
  // Whether the Windows program is asked too: Windows has no read-only folders.
  bool on_windows;
  // On Linux, run as an ordinary user, whom modes bind: root passes every check.
  bool ordinary_user;
  int fault;
  std::uint32_t position;
  P1After p1_after;
};

inline std::vector<FileFaultCase> file_fault_cases() {
  return {
      // The first write fails with a full disk.
      {"a full device",
       [](const ScratchDirectory& directory) {
         ASSERT_EQ(::symlink("/dev/full", directory.file("P1").c_str()), 0);
       },
       true, false, 61, 381, P1After::kNotLookedAt},
      {"a directory named P1",
       [](const ScratchDirectory& directory) {
         ASSERT_EQ(::mkdir(directory.file("P1").c_str(), 0755), 0);
       },
       true, false, 75, 44, P1After::kNotLookedAt},
      // Refused right after the crystal frequency (wine keeps the read-only
      // attribute as the missing write permission).
      {"a read-only P1 keeps its old content",
       [](const ScratchDirectory& directory) {
         ASSERT_EQ(::chmod(directory.path().c_str(), 0777), 0);
         directory.write("P1", old_table);
         ASSERT_EQ(::chmod(directory.file("P1").c_str(), 0444), 0);
       },
       true, true, 75, 44, P1After::kOldTable},
      {"a read-only directory gets no P1",
       [](const ScratchDirectory& directory) {
         ASSERT_EQ(::chmod(directory.path().c_str(), 0555), 0);
       },
       false, true, 75, 44, P1After::kNone},
  };
}

// The argv that starts a system's program on a case in the directory.
template <typename Case>
using StartOf = std::function<std::vector<std::string>(const ScratchDirectory&, const Case&)>;

// Each case the system is asked ends with its fault, told last on the
// dialogue, and leaves P1 as the case says.
inline void expect_file_fault_cases(System system, const StartOf<FileFaultCase>& start) {
  for (const FileFaultCase& c : file_fault_cases()) {
    if (system == System::kWindows && !c.on_windows) continue;
    SCOPED_TRACE(c.name);
    ScratchDirectory directory;
    c.prepare(directory);
    if (::testing::Test::HasFatalFailure()) return;
    expect_piped_fault(run_piped(start(directory, c), input_lines(example_values())), c.fault,
                       c.position);
    if (c.p1_after == P1After::kNone) {
      EXPECT_FALSE(directory.read("P1").has_value());
    } else if (c.p1_after == P1After::kOldTable) {
      EXPECT_EQ(directory.read("P1"), old_table);
    }
  }
}

// One run at a time owns P1: a second run in the same directory is refused
// (fault 75; on Windows by the share mode, a sharing violation being access
// denied) before it cuts a byte, and the owner's listing stays whole.
inline void expect_a_second_run_refused_while_the_first_owns_p1(
    const std::function<std::vector<std::string>(const ScratchDirectory&)>& start) {
  ScratchDirectory directory;
  SteppedRun owner(start(directory));
  const auto values = example_values();
  owner.feed(input_lines({values.begin(), values.begin() + 7}));
  ASSERT_TRUE(eventually([&] { return directory.read("P1") == example_listing(7); }))
      << "the first band is written, and readers read it while the owner holds it";

  expect_piped_fault(run_piped(start(directory), input_lines(values)), 75, 44);
  EXPECT_EQ(directory.read("P1"), example_listing(7)) << "the refused run touched no byte";

  owner.feed(input_lines({values.begin() + 7, values.end()}));
  const PipedResult finished = owner.finish();
  EXPECT_EQ(exit_status(finished.status), 0) << finished.err;
  EXPECT_EQ(directory.read("P1"), example_listing(14));
}

// --- Standard streams that meet P1, and input that never ends a line ---

// What stands at P1 before the run; "out" is where the redirections send a stream.
enum class P1Before {
  kNone,
  kOldTable,
  kHardLinkToOut,      // "out" holds the old table, and P1 is another name of it
  kSymbolicLinkToOut,  // there is no "out" yet
};

struct RedirectedCase {
  const char* name;
  P1Before before;
  std::string redirections;  // in the words of a Unix shell, which cmd shares
  std::vector<std::string> arguments;
  std::string input;
  int status;
  std::string out;  // what reaches the test's standard output pipe
  std::string err;  // what reaches its standard error pipe
  std::optional<std::string> p1;
  std::string in_out_file{};  // a text the file "out" holds after the run; empty: not looked at
};

inline std::vector<RedirectedCase> redirected_cases() {
  const std::string output_is_p1 =
      "counttab: standard output is the file P1, where the run writes its table; send it "
      "elsewhere\n";
  const std::string error_is_p1 =
      "counttab: standard error is the file P1, where the run writes its table; send it "
      "elsewhere\n";
  const std::string too_long = "counttab: input line 1 is longer than 255 characters\n";
  const std::string values = input_lines(example_values());
  // The first question alone, and the line end the hand-back adds.
  const std::string first_question = entry_places()[0].prompt + "? \n";
  using enum P1Before;
  // A stream that writes into P1 (the natural mistake `counttab < values >
  // P1`) is refused before the dialogue, the reason on the other stream,
  // status 2: P1 holds what the shell left of it (nothing after `>`, its old
  // bytes after `>>`), never the dialogue. So is P1 reached by another name;
  // a P1 that is another file is written as always.
  return {
      {"output cuts P1", kOldTable, "> P1", {}, values, 2, "", output_is_p1, ""},
      {"output made P1", kNone, "> P1", {}, values, 2, "", output_is_p1, ""},
      {"output appends to P1", kOldTable, ">> P1", {}, values, 2, "", output_is_p1, old_table},
      {"the report into P1",
       kOldTable,
       ">> P1",
       {"--report"},
       values,
       2,
       "",
       output_is_p1,
       old_table},
      {"error cuts P1", kOldTable, "2> P1", {}, values, 2, error_is_p1, "", ""},
      {"error appends to P1", kOldTable, "2>> P1", {}, values, 2, error_is_p1, "", old_table},
      {"both cut P1", kOldTable, "> P1 2>&1", {}, values, 2, "", "", ""},
      {"both append to P1", kOldTable, ">> P1 2>&1", {}, values, 2, "", "", old_table},
      {"output into P1 through a hard link",
       kHardLinkToOut,
       ">> out",
       {},
       values,
       2,
       "",
       output_is_p1,
       old_table},
      {"output into P1 through a symbolic link",
       kSymbolicLinkToOut,
       "> out",
       {},
       values,
       2,
       "",
       output_is_p1,
       ""},
      {"output into another file",
       kOldTable,
       "> out",
       {},
       values,
       0,
       "",
       "",
       example_listing(14),
       "--КВ--"},
      {"output into another file, in English",
       kOldTable,
       "> out",
       {"--lang=en"},
       values,
       0,
       "",
       "",
       example_listing(14),
       "--HF--"},
      // Every byte of a line counts toward its limit: the run ends at the
      // first line, before P1 is made.
      {"a megabyte of NULs",
       kNone,
       "",
       {},
       std::string(std::size_t{1} << 20U, '\0'),
       1,
       first_question,
       too_long,
       std::nullopt},
      {"a line that never ends",
       kNone,
       "< /dev/zero",
       {},
       "",
       1,
       first_question,
       too_long,
       std::nullopt},
  };
}

// Each case, started by `start` with its redirections and arguments, ends as it says.
inline void expect_redirected_cases(const StartOf<RedirectedCase>& start) {
  for (const RedirectedCase& c : redirected_cases()) {
    SCOPED_TRACE(c.name);
    ScratchDirectory directory;
    if (c.before == P1Before::kOldTable) directory.write("P1", old_table);
    if (c.before == P1Before::kHardLinkToOut) {
      directory.write("out", old_table);
      ASSERT_EQ(::link(directory.file("out").c_str(), directory.file("P1").c_str()), 0);
    }
    if (c.before == P1Before::kSymbolicLinkToOut) {
      ASSERT_EQ(::symlink("out", directory.file("P1").c_str()), 0);
    }
    const PipedResult result = run_piped(start(directory, c), c.input);
    EXPECT_EQ(exit_status(result.status), c.status) << result.err;
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(directory.read("P1"), c.p1);
    if (!c.in_out_file.empty()) {
      EXPECT_NE(directory.read("out").value_or("").find(c.in_out_file), std::string::npos);
    }
  }
}

}  // namespace counttab::testing
