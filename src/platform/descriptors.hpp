#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace counttab::platform {

// The descriptors of standard input and standard output on every system.
inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;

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

}  // namespace counttab::platform
