#pragma once

#include <string>
#include <vector>

#include "program_runs.hpp"

namespace counttab::testing {

// argv that starts counttab.exe through wine's cmd in `directory`: cmd makes
// the `settings` ("NAME=value"), then runs the program with `rest` after its
// name (arguments and redirections, in cmd's words).
inline std::vector<std::string> windows_counttab_through_cmd(
    const ScratchDirectory& directory, const std::vector<std::string>& settings,
    const std::string& rest) {
  std::string command;
  for (const std::string& setting : settings) command += "set " + setting + "&& ";
  std::string program = "Z:" COUNTTAB_PATH;  // wine's drive for the root
  for (char& c : program) c = c == '/' ? '\\' : c;
  command += program + rest;
  return {"/usr/bin/env", "-C", directory.path(), "wine", "cmd", "/c", command};
}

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
  std::string rest;
  for (const std::string& argument : arguments) rest += " " + argument;
  return windows_counttab_through_cmd(directory, settings, rest);
}

// argv that starts counttab.exe under wine in `directory` from a shell with
// these redirections (e.g. "> P1", "2>&1"), with `arguments`.
inline std::vector<std::string> windows_counttab_redirected(
    const ScratchDirectory& directory, const std::string& redirections,
    const std::vector<std::string>& arguments = {}) {
  std::vector<std::string> prefix = redirected(redirections);
  prefix.emplace_back("wine");
  auto argv = counttab_in(directory, prefix);
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return argv;
}

// argv that starts this machine's own build of the program in `directory`,
// from a shell with these redirections when there are any.
inline std::vector<std::string> linux_counttab_in(const ScratchDirectory& directory,
                                                  const std::vector<std::string>& arguments = {},
                                                  const std::string& redirections = "") {
  std::vector<std::string> argv{"/usr/bin/env", "-C", directory.path()};
  if (!redirections.empty()) {
    const std::vector<std::string> shell = redirected(redirections);
    argv.insert(argv.end(), shell.begin(), shell.end());
  }
  argv.emplace_back(COUNTTAB_LINUX_PATH);
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return argv;
}

}  // namespace counttab::testing
