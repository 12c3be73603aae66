#include "cli/system_notes.hpp"

namespace counttab::cli {

std::string_view quit_note() {
  return "Ctrl+\\ quits at any time; P1 keeps the lines written so far.\n";
}

std::string_view manual_note() {
  return "The manual: man counttab (in a build folder: man -l docs/counttab.1).\n";
}

}  // namespace counttab::cli
