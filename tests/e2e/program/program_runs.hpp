#pragma once

// Runs the counttab executable end to end in a directory of its own: through
// a pseudo-terminal as an operator would, or in stream mode (no controlling
// terminal, the values on standard input).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "piped_run.hpp"
#include "pty_harness.hpp"

namespace counttab::testing {

// A fresh directory under /tmp, removed with everything in it at the end.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // The file's bytes; nullopt when it cannot be read.
  std::optional<std::string> read(const std::string& name) const;
  void write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

// argv that starts counttab in `directory`, behind the given command prefix
// (e.g. prlimit or setpriv and their options).
std::vector<std::string> counttab_in(const ScratchDirectory& directory,
                                     const std::vector<std::string>& prefix = {});

// argv with the arguments after it.
std::vector<std::string> with_arguments(std::vector<std::string> argv,
                                        const std::vector<std::string>& arguments);

// The prefix for counttab_in that starts the program from a shell with these
// redirections (e.g. "> /dev/null", "1>&-").
std::vector<std::string> redirected(const std::string& redirections);

// The prefix for counttab_in that runs the program as an ordinary user
// (nobody) when the tests run as root, who passes every permission check.
std::vector<std::string> unprivileged();

// What the dialogue says in one language, as a terminal shows it (UTF-8),
// and the arguments that choose it.
struct Dialogue {
  const char* name;
  std::vector<std::string> arguments;
  std::string crystal_prompt;
  std::array<std::string, 6> band_prompts;  // in the order asked
  std::array<std::string, 2> labels;        // of the first and the second band
};
// The program's own Russian, which a run without --lang speaks.
const Dialogue& russian_dialogue();
const Dialogue& english_dialogue();

// Where each entry of a run stands on an 80-column screen started at line 1:
// its line and the prompt as UTF-8.
struct EntryPlace {
  int line;
  std::string prompt;
};
std::vector<EntryPlace> entry_places(const Dialogue& dialogue = russian_dialogue());

// Checks that the screen shows a whole run from line 1: each entry line with
// its prompt, "? " and the value typed, and both band labels.
void expect_dialogue_on_screen(const PtyHarness& run, const std::vector<std::string>& values,
                               const Dialogue& dialogue = russian_dialogue());

// Waits until entry `index` shows its prompt and "? " with nothing typed, the
// cursor after them. False when it never came.
bool wait_for_entry(PtyHarness& run, std::size_t index,
                    const Dialogue& dialogue = russian_dialogue());

// Answers entries `first` to `count` - 1 (the first `count` when `first` is 0),
// each once its prompt and "? " are on the screen and the cursor waits after
// them. False when one never came.
bool answer_entries(PtyHarness& run, const std::vector<std::string>& values, std::size_t count,
                    std::size_t first = 0, const Dialogue& dialogue = russian_dialogue());

// What standard output gets of a complete run in stream mode: each prompt,
// "? " and the value as read on a line of its own, and the labels.
std::string stream_dialogue(const std::vector<std::string>& values, const Dialogue& dialogue);

// The values as the lines of standard input.
std::string input_lines(const std::vector<std::string>& values);

// How often `part` is in `text`.
std::size_t occurrences(std::string_view text, std::string_view part);

// The exit status of a run that ended normally; nullopt otherwise.
std::optional<int> exit_status(const std::optional<int>& wait_status);

// Checks that a run behind pipes ended with the fault, its message the last
// text of the dialogue (the message has no line end of its own; the hand-back
// adds one).
void expect_piped_fault(const PipedResult& result, int fault, std::uint32_t position);

// Waits for the end of a run at the terminal and checks what every finished
// run leaves: its exit status, the terminal's modes as they were before it,
// and P1's bytes (nullopt: no P1).
void expect_terminal_run_ended(PtyHarness& run, int status, const ScratchDirectory& directory,
                               const std::optional<std::string>& p1);

// Checks that the failure message stands on the screen line `line`.
void expect_failure_on_line(const PtyHarness& run, int line, int fault, std::uint32_t position);

}  // namespace counttab::testing
