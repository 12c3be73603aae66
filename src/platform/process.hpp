#pragma once

// The seams of the process as a whole: its standard descriptors at start, the
// signals a failed write raises, its environment, its error stream and the
// machine's file system. Each system's calls behind them are in its room's
// process.cpp.

#include <span>
#include <string_view>

#include "platform/file_system.hpp"

namespace counttab::platform {

// Opens /dev/null on each of standard input, output and error that is closed,
// so that no file the program opens later takes one of those numbers (and
// gets the dialogue or a message written into it). Called before anything
// else; false when /dev/null cannot be opened, and the program must not run.
bool open_closed_standard_descriptors();

// A write that fails shows as an error the program reports instead of a
// signal that kills it mid-line: a file-size limit as a short write or EFBIG
// (a full disk), a pipe or FIFO without a reader as EPIPE.
void ignore_write_failure_signals();

// The process environment as its "NAME=value" entries, in their order.
std::span<const char* const> process_environment();

// The entries of a C library's environment list, which ends with a null
// pointer (none where the list itself is null).
std::span<const char* const> environment_entries(const char* const* list);

// Writes one line to standard error: the text, then ": " and the system's
// message for `error` when that is not 0. A failure is ignored, since there is
// nowhere left to report it.
void write_error_line(std::string_view text, int error = 0);

// The machine's own file system, for the whole run.
FileSystem& process_file_system();

}  // namespace counttab::platform
