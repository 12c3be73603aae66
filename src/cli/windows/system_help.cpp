#include "cli/system_help.hpp"

namespace counttab::cli {

// Windows has no quit key of the terminal's and no man: Ctrl+Break ends a
// console program, and the manual comes as a text file beside the program.
std::string_view help_quit_line() {
  return "Ctrl+Break quits at any time; P1 keeps the lines written so far.\n";
}

std::string_view help_manual_line() {
  return "The manual: README.txt, beside counttab.exe in the zip it came in.\n";
}

}  // namespace counttab::cli
