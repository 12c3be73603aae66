#include "cli/system_notes.hpp"

namespace counttab::cli {

// Windows has no quit key of the terminal's and no man: Ctrl+Break ends a
// console program, and the manual comes as a text file beside the program.
std::string_view quit_note() {
  return "Ctrl+Break quits at any time; P1 keeps the lines written so far.\n";
}

std::string_view manual_note() {
  return "The manual: README.txt, beside counttab.exe in the zip it came in.\n";
}

}  // namespace counttab::cli
