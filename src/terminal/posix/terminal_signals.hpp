#pragma once

#include <termios.h>

namespace counttab::terminal {

// Gives the terminal back at every end of the run and around a stop: the
// program's own end, exit(), and every signal whose default action ends the
// process (after which it is raised again with that action); a stop signal
// (SIGTSTP, SIGTTIN, SIGTTOU) gives it back and stops, and continuing takes
// the modes back and tells the keyboard (resumed()). Signals the process
// ignores stay ignored. One terminal per process.
namespace terminal_signals {

// From here on an ending restores `original` on `fd`, and continuing after a
// stop sets `raw` again (TCSANOW both: keys typed ahead stay).
void arm(int fd, const termios& original, const termios& raw);
// The display was taken (scroll region, attribute) on a screen of `height`
// lines: the ending resets it.
void note_display_taken(int height);
// Where the ending leaves the cursor once the display was taken: column 1 of
// `line`; a line below the screen's last scrolls the whole screen by one.
void note_hand_back_line(int line);
// For a display that was not taken: whether the output stands after a line's
// start, so that the ending writes a line end.
void note_line_open(bool open);

// Becomes readable when the program has been continued after a stop, so that
// a wait for keys can wake; -1 before arm().
int wake_fd();
// True once after each continue that took the terminal back.
bool resumed();

// Restores now, once; the signal handlers are put back as they were.
void give_back();

}  // namespace terminal_signals

}  // namespace counttab::terminal
