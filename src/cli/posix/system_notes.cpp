#include "cli/system_notes.hpp"

namespace counttab::cli {

std::string_view quit_note() {
  return "Ctrl+\\ quits at any time; P1 keeps the lines written so far.\n";
}

// True for the installed program and for one built from source, where the
// README's build puts the manual (before it is installed, man cannot find it).
std::string_view manual_note() {
  return "The manual: man counttab (in a source tree: man -l build/app/docs/counttab.1).\n";
}

}  // namespace counttab::cli
