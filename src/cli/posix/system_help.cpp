#include "cli/system_help.hpp"

namespace counttab::cli {

std::string_view help_quit_line() {
  return "Ctrl+\\ quits at any time; P1 keeps the lines written so far.\n";
}

// True for the installed program and for one built from source, where the
// README's build puts the manual (before it is installed, man cannot find it).
std::string_view help_manual_line() {
  return "The manual: man counttab (in a source tree: man -l build/app/docs/counttab.1).\n";
}

}  // namespace counttab::cli
