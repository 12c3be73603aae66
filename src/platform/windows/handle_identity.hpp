#pragma once

namespace counttab::platform {

// The Win32 handle behind a C library descriptor; INVALID_HANDLE_VALUE when
// it has none.
void* handle_of(int fd);

// Whether the two handles lead to the same file, pipe or console: handles of
// one object (duplicated, as a shell's `2>&1` makes them), or a file opened
// twice. False when either cannot be asked.
bool same_target(void* a, void* b);

// Whether standard output or standard error writes into the file `file` is
// open on.
bool standard_stream_writes_into(void* file);

}  // namespace counttab::platform
