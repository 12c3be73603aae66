#pragma once

// Runs a program without a controlling terminal (in a new session), standard
// input a pipe fed with the given bytes, standard output and error captured.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace counttab::testing {

struct PipedResult {
  std::string out;
  std::string err;
  // The waitpid status; nullopt when the program had to be killed at the deadline.
  std::optional<int> status;
};

// A program started without a controlling terminal, its three standard
// streams pipes whose other ends the test holds (-1 where closed).
struct PipedChild {
  pid_t pid = -1;
  int input = -1;
  int output = -1;
  int error = -1;
};

// argv[0] is a path; `environment` entries ("NAME=value") are added to
// LANG=C.UTF-8. SIGPIPE has its default action in the program, as a shell
// starts it; with `output_reader_gone` its standard output is a pipe whose
// reader has already closed it.
PipedChild start_piped(const std::vector<std::string>& argv,
                       const std::vector<std::string>& environment = {},
                       bool output_reader_gone = false);

// argv[0] is a path. `environment` entries ("NAME=value") are added to
// LANG=C.UTF-8. The deadline is generous (wine on a loaded machine has taken
// over ten seconds): it only guards against a hang.
PipedResult run_piped(const std::vector<std::string>& argv, const std::string& input,
                      const std::vector<std::string>& environment = {},
                      std::chrono::milliseconds deadline = std::chrono::milliseconds(60000));

}  // namespace counttab::testing
