#pragma once

#include <string_view>

namespace counttab::cli {

// The lines of --help that depend on the system the program runs on, each
// ending in a line end: the key that quits it, and where its manual is.
std::string_view help_quit_line();
std::string_view help_manual_line();

}  // namespace counttab::cli
