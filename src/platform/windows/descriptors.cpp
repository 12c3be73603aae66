#include "platform/descriptors.hpp"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/windows/handle_identity.hpp"

namespace counttab::platform {
namespace {

// How often a pipe is looked at while a read with a time limit waits for it.
constexpr std::chrono::milliseconds kPipePollInterval{10};

// The errno that callers report for the last Win32 error.
void set_errno_from_last_error() {
  switch (::GetLastError()) {
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED:
      errno = EPIPE;
      return;
    case ERROR_ACCESS_DENIED:
      errno = EACCES;
      return;
    case ERROR_INVALID_HANDLE:
      errno = EBADF;
      return;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      errno = ENOSPC;
      return;
    default:
      errno = EIO;
  }
}

// Waits until the pipe holds bytes or has ended; false when the limit passed first.
bool pipe_ready_within(HANDLE pipe, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  for (;;) {
    DWORD available = 0;
    if (!::PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) || available > 0) {
      return true;  // bytes, or the end (the read then tells)
    }
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(kPipePollInterval);
  }
}

}  // namespace

// A file is always ready; only a pipe can make a read with a limit wait.
ReadResult read_available(int fd, std::string& out,
                          std::optional<std::chrono::milliseconds> limit) {
  const HANDLE input = handle_of(fd);
  if (input == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return ReadResult::kFailed;
  }
  if (limit && ::GetFileType(input) == FILE_TYPE_PIPE && !pipe_ready_within(input, *limit)) {
    return ReadResult::kTimedOut;
  }
  char buffer[4096];
  DWORD n = 0;
  if (!::ReadFile(input, buffer, sizeof buffer, &n, nullptr)) {
    // A pipe whose writer has gone is at its end.
    if (::GetLastError() == ERROR_BROKEN_PIPE) return ReadResult::kEnded;
    set_errno_from_last_error();
    return ReadResult::kFailed;
  }
  if (n == 0) return ReadResult::kEnded;
  out.append(buffer, n);
  return ReadResult::kBytes;
}

bool write_all(int fd, std::string_view bytes) {
  const HANDLE output = handle_of(fd);
  if (output == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return false;
  }
  while (!bytes.empty()) {
    DWORD written = 0;
    const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), MAXDWORD));
    if (!::WriteFile(output, bytes.data(), size, &written, nullptr)) {
      set_errno_from_last_error();
      return false;
    }
    if (written == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

bool same_file(int fd_a, int fd_b) {
  return same_target(handle_of(fd_a), handle_of(fd_b));
}

bool writes_into_file(int fd, const std::string& name) {
  const HANDLE stream = handle_of(fd);
  if (stream == INVALID_HANDLE_VALUE || ::GetFileType(stream) != FILE_TYPE_DISK) return false;
  // Opened asking no access: that succeeds whoever holds the file open, and
  // changes nothing in it.
  const HANDLE file =
      ::CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool same = ::GetFileType(file) == FILE_TYPE_DISK && same_target(file, stream);
  ::CloseHandle(file);
  return same;
}

}  // namespace counttab::platform
