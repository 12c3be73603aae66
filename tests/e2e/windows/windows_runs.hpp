#pragma once

#include <string>
#include <vector>

#include "program_runs.hpp"

namespace counttab::testing {

// argv that starts counttab.exe under wine in `directory`, with `arguments`.
// Wine hands the program no variable whose name starts with a digit ("87"),
// so `settings` ("NAME=value") are made by cmd, which then starts the program.
inline std::vector<std::string> windows_counttab_in(
    const ScratchDirectory& directory, const std::vector<std::string>& settings = {},
    const std::vector<std::string>& arguments = {}) {
  if (settings.empty()) {
    auto argv = counttab_in(directory, {"wine"});
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
  }
  std::string command;
  for (const std::string& setting : settings) command += "set " + setting + "&& ";
  std::string program = "Z:" COUNTTAB_PATH;  // wine's drive for the root
  for (char& c : program) c = c == '/' ? '\\' : c;
  command += program;
  for (const std::string& argument : arguments) command += " " + argument;
  return {"/usr/bin/env", "-C", directory.path(), "wine", "cmd", "/c", command};
}

// argv that starts this machine's own build of the program in `directory`.
inline std::vector<std::string> linux_counttab_in(const ScratchDirectory& directory,
                                                  const std::vector<std::string>& arguments = {}) {
  std::vector<std::string> argv{"/usr/bin/env", "-C", directory.path(), COUNTTAB_LINUX_PATH};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return argv;
}

}  // namespace counttab::testing
