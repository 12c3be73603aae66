#include "platform/process.hpp"

#include <io.h>
#include <stdlib.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "platform/windows/windows_file_system.hpp"

namespace counttab::platform {
namespace {

// Closed as the process's handle, or as the C library's descriptor, or a
// folder: no stream can be one, and wine hands a closed descriptor of the
// shell over as the folder it opened in that number's place.
bool is_closed(DWORD which, int fd) {
  const HANDLE handle = ::GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return true;
  const auto descriptor_handle = ::_get_osfhandle(fd);
  if (descriptor_handle == -1 || descriptor_handle == -2) return true;
  FILE_ATTRIBUTE_TAG_INFO information{};
  return ::GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &information,
                                        sizeof information) &&
         (information.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void write_to(HANDLE stream, std::string_view bytes) {
  DWORD written = 0;
  ::WriteFile(stream, bytes.data(),
              static_cast<DWORD>(std::min<std::size_t>(bytes.size(), MAXDWORD)), &written, nullptr);
}

}  // namespace

// A closed standard stream becomes the null device, both as the process's
// standard handle and as the C library's descriptor, so that a complete run
// whose dialogue has nowhere to go ends as on Linux (status 0), not with a
// write error.
bool open_closed_standard_descriptors() {
  struct Standard {
    DWORD which;
    int fd;
  };
  for (const Standard standard : {Standard{STD_INPUT_HANDLE, 0}, Standard{STD_OUTPUT_HANDLE, 1},
                                  Standard{STD_ERROR_HANDLE, 2}}) {
    if (!is_closed(standard.which, standard.fd)) continue;
    const HANDLE null_device =
        ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (null_device == INVALID_HANDLE_VALUE || !::SetStdHandle(standard.which, null_device)) {
      return false;
    }
    // The descriptor owns a handle of its own; the standard handle stays open.
    HANDLE duplicate = nullptr;
    const HANDLE self = ::GetCurrentProcess();
    if (!::DuplicateHandle(self, null_device, self, &duplicate, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
      return false;
    }
    // No flags: the program writes through the handle, never the library's text mode.
    const int fd = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(duplicate), 0);
    if (fd < 0) return false;
    if (fd != standard.fd && (::_dup2(fd, standard.fd) != 0 || ::_close(fd) != 0)) return false;
  }
  return true;
}

// Windows has no signal for a failed write: what stands in its way is the
// system's own message box for a drive that is not ready, a write-protected
// disk and the like, which would stop the process until someone answers it.
// Without it such a write fails with its error code.
void ignore_write_failure_signals() {
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

// The C library's copy of the environment, in the ANSI code page.
std::span<const char* const> process_environment() {
  return environment_entries(_environ);
}

// No allocation: this also reports that memory ran out. The line ends in "\n"
// alone, as every stream of the program does on every system.
void write_error_line(std::string_view text, int error) {
  const HANDLE stream = ::GetStdHandle(STD_ERROR_HANDLE);
  if (stream == nullptr || stream == INVALID_HANDLE_VALUE) return;
  write_to(stream, text);
  if (error != 0) {
    write_to(stream, ": ");
    write_to(stream, std::strerror(error));
  }
  write_to(stream, "\n");
}

FileSystem& process_file_system() {
  static WindowsFileSystem file_system;
  return file_system;
}

}  // namespace counttab::platform
