#pragma once

// Runs a program without a controlling terminal (in a new session), standard
// input a pipe fed with the given bytes, standard output and error captured.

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

// argv[0] is a path. `environment` entries ("NAME=value") are added to
// LANG=C.UTF-8. The deadline is generous: it only guards against a hang.
PipedResult run_piped(const std::vector<std::string>& argv, const std::string& input,
                      const std::vector<std::string>& environment = {},
                      std::chrono::milliseconds deadline = std::chrono::milliseconds(10000));

}  // namespace counttab::testing
