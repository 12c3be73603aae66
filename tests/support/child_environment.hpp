#pragma once

#include <string>
#include <vector>

namespace counttab::testing {

// This process's environment without locale and terminal settings, with
// LANG=C.UTF-8 and `extra` ("NAME=value") on top: the same start for every run.
std::vector<std::string> child_environment(const std::vector<std::string>& extra);

// NULL-terminated pointers into `strings`, for execve.
std::vector<char*> exec_pointers(std::vector<std::string>& strings);

}  // namespace counttab::testing
