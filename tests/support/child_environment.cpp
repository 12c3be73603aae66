/*
 * Builds the environment for child processes and the pointer array that execve takes. Locale and
 * terminal variables from this process are dropped, LANG is fixed, and the test's extras are
 * applied last, each replacing any entry of the same name.
 */
#include "child_environment.hpp"

#include <string_view>

extern char** environ;

namespace counttab::testing {
namespace {

std::string_view name_of(std::string_view entry) {
  // An entry without '=' counts as a name in full.
  return entry.substr(0, entry.find('='));
}

bool set_by_test(std::string_view name) {
  return name == "LANG" || name == "TERM" || name == "COLUMNS" || name == "LINES" ||
         name.starts_with("LC_");
}

}  // namespace

std::vector<std::string> child_environment(const std::vector<std::string>& extra) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!set_by_test(name_of(*entry))) result.emplace_back(*entry);
  }
  result.emplace_back("LANG=C.UTF-8");
  for (const std::string& entry : extra) {
    // Removes every entry with the extra's name, LANG=C.UTF-8 included, so the extra wins.
    std::erase_if(result, [&](const std::string& e) { return name_of(e) == name_of(entry); });
    result.push_back(entry);
  }
  return result;
}

// The pointers stay usable only while `strings` is neither changed nor destroyed.
std::vector<char*> exec_pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace counttab::testing
