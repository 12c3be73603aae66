#pragma once

#include <termios.h>

namespace counttab::terminal {

// Gives the terminal back at every end of the run: the program's own, exit(),
// and the signals that end a process (SIGTERM, SIGHUP, SIGINT, SIGQUIT, and
// SIGABRT), after which the signal is raised again with its default action.
// One terminal per process.
namespace terminal_restore {

// From here on an ending restores `modes` on `fd` (TCSANOW: keys typed ahead
// stay). Signals the process ignores stay ignored.
void arm(int fd, const termios& modes);
// Where the cursor is to be left. From the first call on, the ending also
// resets the scroll region and the attribute, which the display's takeover set.
void note_cursor(int line, int column);
// Restores now, once; the signal handlers are put back as they were.
void give_back();

}  // namespace terminal_restore

}  // namespace counttab::terminal
