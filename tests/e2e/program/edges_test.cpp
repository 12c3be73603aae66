#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "failure_message.hpp"
#include "listing_example.hpp"
#include "program_runs.hpp"
#include "stepped_run.hpp"

namespace counttab::testing {
namespace {

// SIGPIPE with its default action in the program, whatever this process set.
const std::vector<std::string> default_sigpipe{"/usr/bin/env", "--default-signal=PIPE"};

std::string lines_of_values(std::size_t first, std::size_t end) {
  const auto values = example_values();
  return input_lines({values.begin() + static_cast<std::ptrdiff_t>(first),
                      values.begin() + static_cast<std::ptrdiff_t>(end)});
}

// --- Closed standard descriptors ---

// With standard output or error closed at the start, that number is /dev/null
// and P1 gets another one: P1 holds exactly the listing.
TEST(ProgramEdgesTest, ClosedOutputOrErrorNeverBecomesP1) {
  for (const int closed : {1, 2}) {
    SCOPED_TRACE("descriptor " + std::to_string(closed) + " closed");
    ScratchDirectory directory;
    SteppedRun run(counttab_in(directory, redirected(std::to_string(closed) + ">&-")));
    run.feed(lines_of_values(0, 1));
    const std::string p1 = directory.file("P1");
    ASSERT_TRUE(eventually([&] { return !descriptors_of(run.pid(), p1).empty(); }));
    for (const int fd : descriptors_of(run.pid(), p1)) EXPECT_GT(fd, 2);
    EXPECT_EQ(std::ranges::count(descriptors_of(run.pid(), "/dev/null"), closed), 1);

    run.feed(lines_of_values(1, 13));
    const PipedResult result = run.finish();
    EXPECT_EQ(exit_status(result.status), 0) << result.err;
    EXPECT_EQ(directory.read("P1"), example_listing(14));
    if (closed == 1) {
      EXPECT_EQ(result.out, "");
    } else {
      EXPECT_NE(result.out.find("--КВ--"), std::string::npos) << result.out;
    }
  }
}

// A closed standard input reads as an empty one (not as a read error): the run
// ends at the first entry and makes no P1.
TEST(ProgramEdgesTest, ClosedInputIsAnEmptyInput) {
  ScratchDirectory directory;
  const PipedResult result =
      run_piped(counttab_in(directory, redirected("0<&-")), input_lines(example_values()));
  EXPECT_EQ(exit_status(result.status), 1);
  EXPECT_EQ(result.err, "counttab: input ended before the run was complete\n");
  EXPECT_FALSE(directory.read("P1").has_value());
}

// --- Arguments ---

struct ArgumentCase {
  std::vector<std::string> arguments;
  int status;
  std::string out_start;  // the whole output when `out_whole`
  bool out_whole;
  std::string err;
};

const std::string help_hint = "Try 'counttab --help' for more information.\n";

const ArgumentCase argument_cases[] = {
    {{"--help"}, 0, "Usage: counttab [OPTION]...\n", false, ""},
    {{"--version"}, 0, "counttab " COUNTTAB_VERSION "\n", true, ""},
    {{"--version", "--help"}, 0, "Usage: counttab [OPTION]...\n", false, ""},
    {{"--bogus"}, 2, "", true, "counttab: unknown argument '--bogus'\n" + help_hint},
    {{"-h"}, 2, "", true, "counttab: unknown argument '-h'\n" + help_hint},
    {{"--help", "P1"}, 2, "", true, "counttab: unknown argument 'P1'\n" + help_hint},
    {{""}, 2, "", true, "counttab: unknown argument ''\n" + help_hint},
    {{"--help", "--help"}, 2, "", true, "counttab: option '--help' given twice\n" + help_hint},
    {{"--report", "--version", "--report"},
     2,
     "",
     true,
     "counttab: option '--report' given twice\n" + help_hint},
    {{"--json", "--json"}, 2, "", true, "counttab: option '--json' given twice\n" + help_hint},
    // Neither list is dropped unseen, nor read: the one missing is not told.
    {{"--crystals=missing", "--crystals=/dev/null"},
     2,
     "",
     true,
     "counttab: option '--crystals' given twice\n" + help_hint},
    {{"--crystals=/dev/null", "--crystals"},
     2,
     "",
     true,
     "counttab: option '--crystals' given twice\n" + help_hint},
    {{"--lang=de"},
     2,
     "",
     true,
     "counttab: option '--lang' takes en or ru, not 'de'\n" + help_hint},
    {{"--lang", "en"},
     2,
     "",
     true,
     "counttab: option '--lang' needs a value: en or ru\n" + help_hint},
    {{"--lang=en", "--lang=ru"},
     2,
     "",
     true,
     "counttab: option '--lang' given twice\n" + help_hint},
    // The refusal comes before --help is answered, as any refusal does.
    {{"--lang=", "--help"},
     2,
     "",
     true,
     "counttab: option '--lang' takes en or ru, not ''\n" + help_hint},
};

// No dialogue starts: the values waiting on standard input are left unread, an
// existing P1 keeps its bytes and its modification time, a missing one is not made.
TEST(ProgramEdgesTest, ArgumentsAnswerWithoutTouchingP1) {
  for (const ArgumentCase& c : argument_cases) {
    for (const bool existing : {true, false}) {
      SCOPED_TRACE(c.arguments.front() + (existing ? " with P1" : " without P1"));
      ScratchDirectory directory;
      const timespec long_ago[2] = {{1000000000, 0}, {1000000000, 0}};
      if (existing) {
        directory.write("P1", "old content\r\n");
        ASSERT_EQ(::utimensat(AT_FDCWD, directory.file("P1").c_str(), long_ago, 0), 0);
      }
      const PipedResult result = run_piped(with_arguments(counttab_in(directory), c.arguments),
                                           input_lines(example_values()));
      EXPECT_EQ(exit_status(result.status), c.status);
      if (c.out_whole) {
        EXPECT_EQ(result.out, c.out_start);
      } else {
        EXPECT_TRUE(result.out.starts_with(c.out_start)) << result.out;
        EXPECT_NE(result.out.find("Ctrl+\\ quits"), std::string::npos);
        EXPECT_NE(result.out.find("man counttab"), std::string::npos);
        EXPECT_NE(result.out.find("man -l build/app/docs/counttab.1"), std::string::npos);
      }
      EXPECT_EQ(result.err, c.err);
      if (existing) {
        EXPECT_EQ(directory.read("P1"), "old content\r\n");
        struct stat status {};
        ASSERT_EQ(::stat(directory.file("P1").c_str(), &status), 0);
        EXPECT_EQ(status.st_mtim.tv_sec, long_ago[1].tv_sec);
      } else {
        EXPECT_FALSE(directory.read("P1").has_value());
      }
    }
  }
}

// At a terminal the text is written as it is: no cursor query, no scroll
// region, no raw mode.
TEST(ProgramEdgesTest, ArgumentsLeaveTheTerminalAlone) {
  struct Case {
    const char* argument;
    int status;
    const char* first_line;
  };
  const Case cases[] = {{"--help", 0, "Usage: counttab [OPTION]..."},
                        {"--version", 0, "counttab " COUNTTAB_VERSION},
                        {"--bogus", 2, "counttab: unknown argument '--bogus'"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    ScratchDirectory directory;
    PtyHarness run(with_arguments(counttab_in(directory), {c.argument}));
    expect_terminal_run_ended(run, c.status, directory, std::nullopt);
    EXPECT_EQ(run.line_text(1), c.first_line) << run.screen_dump();
    EXPECT_EQ(run.output().find('\x1b'), std::string::npos);
  }
}

// --- A P1 that no one may write ---

// Directly or through a symbolic link: fault 75 at the creation, the old
// content kept.
void expect_read_only_p1_refused(const std::vector<std::string>& prefix) {
  for (const bool through_link : {false, true}) {
    SCOPED_TRACE(through_link ? "through a link" : "directly");
    ScratchDirectory directory;
    ASSERT_EQ(::chmod(directory.path().c_str(), 0777), 0);
    const std::string target = through_link ? "target" : "P1";
    directory.write(target, "old content\r\n");
    ASSERT_EQ(::chmod(directory.file(target).c_str(), 0444), 0);
    if (through_link) {
      ASSERT_EQ(::symlink("target", directory.file("P1").c_str()), 0);
    }
    expect_piped_fault(run_piped(counttab_in(directory, prefix), input_lines(example_values())), 75,
                       44);
    EXPECT_EQ(directory.read(target), "old content\r\n");
  }
}

TEST(ProgramEdgesTest, ReadOnlyP1IsRefusedToRoot) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  expect_read_only_p1_refused({});
}

TEST(ProgramEdgesTest, ReadOnlyP1IsRefusedToAnOrdinaryUser) {
  expect_read_only_p1_refused(unprivileged());
}

// Only a mode that lets no one write refuses: root writes a P1 that its owner
// or its group may write.
TEST(ProgramEdgesTest, RootWritesP1ThatSomeoneMayWrite) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  for (const mode_t mode : {0200, 0020, 0002}) {
    ScratchDirectory directory;
    directory.write("P1", "old content\r\n");
    ASSERT_EQ(::chmod(directory.file("P1").c_str(), mode), 0);
    const PipedResult result = run_piped(counttab_in(directory), input_lines(example_values()));
    EXPECT_EQ(exit_status(result.status), 0) << "mode " << mode << ": " << result.err;
    EXPECT_EQ(directory.read("P1"), example_listing(14)) << "mode " << mode;
  }
}

TEST(ProgramEdgesTest, ReadOnlyP1ThroughTheTerminalAsRoot) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  ScratchDirectory directory;
  directory.write("P1", "old content\r\n");
  ASSERT_EQ(::chmod(directory.file("P1").c_str(), 0444), 0);
  PtyHarness run(counttab_in(directory));
  ASSERT_TRUE(answer_entries(run, example_values(), 1)) << run.screen_dump();
  expect_terminal_run_ended(run, 75, directory, "old content\r\n");
  expect_failure_on_line(run, 3, 75, 44);
}

// --- Errors of the dialogue streams ---

TEST(ProgramEdgesTest, InputThatCannotBeReadIsReportedWithItsCause) {
  ScratchDirectory directory;
  const PipedResult result = run_piped(counttab_in(directory, redirected("< /")), "");
  EXPECT_EQ(exit_status(result.status), 1);
  EXPECT_EQ(result.err, "counttab: cannot read standard input: Is a directory\n");
  EXPECT_FALSE(directory.read("P1").has_value());
}

// The run goes on and writes P1; the error is named once on standard error. A
// complete run ends with status 3, a fault keeps its number (and its message
// comes first on standard error, the dialogue having gone nowhere).
TEST(ProgramEdgesTest, OutputThatTakesNothingIsReported) {
  struct Case {
    std::string zero_value_at;  // index of a value replaced by 0, or empty
    int status;
    std::size_t lines_kept;
    std::string fault_line;
  };
  const Case cases[] = {{"", 3, 14, ""}, {"8", 11, 8, failure_message(11, 428) + "\n"}};
  for (const Case& c : cases) {
    auto values = example_values();
    if (!c.zero_value_at.empty()) values.at(std::stoul(c.zero_value_at)) = "0";
    ScratchDirectory directory;
    const PipedResult result =
        run_piped(counttab_in(directory, redirected("> /dev/full")), input_lines(values));
    EXPECT_EQ(exit_status(result.status), c.status);
    EXPECT_EQ(result.err,
              c.fault_line + "counttab: cannot write standard output: No space left on device\n");
    EXPECT_EQ(directory.read("P1"), example_listing(c.lines_kept));
  }
}

// Not killed by SIGPIPE: the run goes to its end and reports the broken pipe.
TEST(ProgramEdgesTest, OutputWhoseReaderHasGoneIsReported) {
  ScratchDirectory directory;
  SteppedRun run(counttab_in(directory), SteppedRun::Output::kReaderGone);
  run.feed(input_lines(example_values()));
  const PipedResult result = run.finish();
  EXPECT_EQ(exit_status(result.status), 3) << "wait status " << result.status.value_or(-1);
  EXPECT_EQ(result.err, "counttab: cannot write standard output: Broken pipe\n");
  EXPECT_EQ(directory.read("P1"), example_listing(14));
}

TEST(ProgramEdgesTest, HelpThatCannotBeWrittenIsReported) {
  ScratchDirectory directory;
  const PipedResult result =
      run_piped(with_arguments(counttab_in(directory, redirected("> /dev/full")), {"--help"}), "");
  EXPECT_EQ(exit_status(result.status), 3);
  EXPECT_EQ(result.err, "counttab: cannot write standard output: No space left on device\n");
}

// `counttab --help | head -0`: not killed by SIGPIPE, but status 3 and the
// broken pipe named, as for every run whose standard output failed.
TEST(ProgramEdgesTest, HelpIntoAPipeWhoseReaderHasGoneIsReported) {
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    ScratchDirectory directory;
    SteppedRun run(with_arguments(counttab_in(directory), {option}),
                   SteppedRun::Output::kReaderGone);
    const PipedResult result = run.finish();
    EXPECT_EQ(exit_status(result.status), 3) << "wait status " << result.status.value_or(-1);
    EXPECT_EQ(result.err, "counttab: cannot write standard output: Broken pipe\n");
  }
}

// "--" ends the options, as for GNU tools: a run, and nothing after it is an option.
TEST(ProgramEdgesTest, TwoDashesEndTheOptions) {
  ScratchDirectory directory;
  const PipedResult run =
      run_piped(with_arguments(counttab_in(directory), {"--"}), input_lines(example_values()));
  EXPECT_EQ(exit_status(run.status), 0) << run.err;
  EXPECT_EQ(directory.read("P1"), example_listing(14));
  const PipedResult refused =
      run_piped(with_arguments(counttab_in(directory), {"--", "--help"}), "");
  EXPECT_EQ(exit_status(refused.status), 2);
  EXPECT_TRUE(refused.err.starts_with("counttab: unknown argument '--help'")) << refused.err;
}

// P1 a FIFO whose reader closes it after the first band's seven lines: the
// next write is fault 57 (not death by SIGPIPE), and the lines before reached
// the reader.
TEST(ProgramEdgesTest, P1WhoseReaderHasGoneIsFaultFiftySeven) {
  ScratchDirectory directory;
  ASSERT_EQ(::mkfifo(directory.file("P1").c_str(), 0644), 0);
  int reader = ::open(directory.file("P1").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  SteppedRun run(counttab_in(directory));
  run.feed(lines_of_values(0, 7));
  const std::string first_band = example_listing(7);
  std::string received;
  ASSERT_TRUE(eventually([&] {
    char buffer[512];
    const ssize_t n = ::read(reader, buffer, sizeof buffer);
    if (n > 0) received.append(buffer, static_cast<std::size_t>(n));
    return received.size() >= first_band.size();
  }));
  ::close(reader);
  run.feed(lines_of_values(7, 13));
  const PipedResult result = run.finish();
  expect_piped_fault(result, 57, 381);
  EXPECT_EQ(received, first_band);
}

// Through the terminal: the message on the screen and the terminal given back.
TEST(ProgramEdgesTest, P1WhoseReaderHasGoneFaultsThroughTheTerminal) {
  ScratchDirectory directory;
  ASSERT_EQ(::mkfifo(directory.file("P1").c_str(), 0644), 0);
  const int reader = ::open(directory.file("P1").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  PtyHarness run(counttab_in(directory, default_sigpipe));
  ASSERT_TRUE(answer_entries(run, example_values(), 1)) << run.screen_dump();
  // The label follows the creation of P1.
  ASSERT_TRUE(run.wait_for_text("--УКВ--")) << run.screen_dump();
  ::close(reader);
  ASSERT_TRUE(answer_entries(run, example_values(), 7, 1)) << run.screen_dump();
  // P1 is not read: a FIFO with no reader.
  EXPECT_EQ(exit_status(run.wait_exit()), 57) << run.screen_dump();
  EXPECT_TRUE(same_modes(run.modes_before(), run.modes_now()));
  expect_failure_on_line(run, 10, 57, 381);
}

}  // namespace
}  // namespace counttab::testing
