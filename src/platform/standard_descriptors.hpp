#pragma once

namespace counttab::platform {

// Opens /dev/null on each of standard input, output and error that is closed,
// so that no file the program opens later takes one of those numbers (and
// gets the dialogue or a message written into it). Called before anything
// else; false when /dev/null cannot be opened, and the program must not run.
bool open_closed_standard_descriptors();

}  // namespace counttab::platform
