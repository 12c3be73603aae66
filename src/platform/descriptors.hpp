#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace counttab::platform {

// The descriptors of the standard streams on every system.
inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

enum class ReadResult { kBytes, kTimedOut, kEnded, kFailed };

// Appends what the input descriptor has to `out`, waiting at most `limit`
// (as long as it takes without one). kEnded: the input is at its end.
// kFailed: it cannot be read (a directory, an I/O error); errno tells why.
ReadResult read_available(int fd, std::string& out,
                          std::optional<std::chrono::milliseconds> limit = std::nullopt);

// Writes every byte, going on after a signal and after a short count. False
// when the descriptor takes no more; errno tells why. Only write(2) is called,
// so a signal handler may use it.
bool write_all(int fd, std::string_view bytes);

// Whether the two descriptors lead to the same file (one terminal, one
// regular file, one pipe); false when either cannot be asked.
bool same_file(int fd_a, int fd_b);

// Whether the descriptor writes into the existing regular file `name` (reached
// through its links, as a shell's `> name` reaches it). False when there is no
// such file or either cannot be asked.
bool writes_into_file(int fd, const std::string& name);

}  // namespace counttab::platform
