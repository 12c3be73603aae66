#include "platform/process_error_stream.hpp"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace counttab::platform {
namespace {

void write_to(HANDLE stream, std::string_view bytes) {
  DWORD written = 0;
  ::WriteFile(stream, bytes.data(),
              static_cast<DWORD>(std::min<std::size_t>(bytes.size(), MAXDWORD)), &written, nullptr);
}

}  // namespace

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

}  // namespace counttab::platform
