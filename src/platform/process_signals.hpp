#pragma once

namespace counttab::platform {

// A write that fails shows as an error the program reports instead of a
// signal that kills it mid-line: a file-size limit as a short write or EFBIG
// (a full disk), a pipe or FIFO without a reader as EPIPE.
void ignore_write_failure_signals();

}  // namespace counttab::platform
