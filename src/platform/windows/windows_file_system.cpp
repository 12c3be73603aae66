#include "platform/windows/windows_file_system.hpp"

#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/windows/error_kinds.hpp"
#include "platform/windows/handle_identity.hpp"

namespace counttab::platform {
namespace {

// Names are in the ANSI code page, as for the C library's own narrow calls.
std::wstring wide_name(const std::string& name) {
  const int size =
      ::MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(std::max(size, 0)), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), wide.data(), size);
  return wide;
}

ErrorKind last_error() {
  return error_kind_of(::GetLastError());
}

// Windows refuses to replace a read-only file whoever asks; a POSIX file
// system under wine lets root write it all the same, so the attribute is
// looked at first.
bool is_read_only_file(const std::wstring& name) {
  const DWORD attributes = ::GetFileAttributesW(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

CreateResult WindowsFileSystem::create(const std::string& name) {
  const std::wstring wide = wide_name(name);
  if (is_read_only_file(wide)) return {.error = ErrorKind::kAccessDenied};
  // Opened without cutting, sharing only reading: a second writer (another run)
  // is refused by a sharing violation before it touches a byte, and the
  // owner's listing stays whole; readers are not stopped. Then cut: unlike a
  // creation over it, this takes a hidden or system file like any other.
  const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {.error = last_error()};
  if (::GetFileType(file) == FILE_TYPE_DISK) {
    // The file a standard stream writes into is refused before it is cut: the
    // dialogue would land in the table, and the stream's bytes would go. The
    // share mode does not stop it where wine was handed the stream by a Unix
    // shell.
    ErrorKind error = ErrorKind::kNone;
    if (standard_stream_writes_into(file)) {
      error = ErrorKind::kAccessDenied;
    } else if (!::SetEndOfFile(file)) {
      error = last_error();
    }
    if (error != ErrorKind::kNone) {
      ::CloseHandle(file);
      return {.error = error};
    }
  }
  handles_.push_back(file);
  return {.handle = static_cast<int>(handles_.size() - 1)};
}

WriteResult WindowsFileSystem::write(int handle, std::string_view bytes) {
  const HANDLE file = handle_at(handle);
  if (file == nullptr) return {.error = error_kind_of(ERROR_INVALID_HANDLE)};
  // A run of bytes here is one listing item: far below what one call takes.
  const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), MAXDWORD));
  DWORD written = 0;
  if (!::WriteFile(file, bytes.data(), size, &written, nullptr)) {
    return {.written = written, .error = last_error()};
  }
  return {.written = written};
}

ErrorKind WindowsFileSystem::close(int handle) {
  const HANDLE file = handle_at(handle);
  if (file == nullptr) return error_kind_of(ERROR_INVALID_HANDLE);
  handles_[static_cast<std::size_t>(handle)] = nullptr;
  return ::CloseHandle(file) ? ErrorKind::kNone : last_error();
}

void* WindowsFileSystem::handle_at(int handle) const {
  if (handle < 0 || static_cast<std::size_t>(handle) >= handles_.size()) return nullptr;
  return handles_[static_cast<std::size_t>(handle)];
}

}  // namespace counttab::platform
