#include "terminal/windows/standard_output.hpp"

#include <windows.h>

#include <cerrno>
#include <string>

namespace counttab::terminal::windows {

StandardOutput::StandardOutput() : handle_(::GetStdHandle(STD_OUTPUT_HANDLE)) {
  DWORD mode = 0;
  console_ = ::GetConsoleMode(handle_, &mode) != FALSE;
}

void StandardOutput::write_bytes(std::string_view bytes) {
  if (!console_) {
    bytes_.write_bytes(bytes);
    return;
  }
  if (console_error_ != 0 || bytes.empty()) return;
  const int size =
      ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                        size);
  DWORD written = 0;
  if (!::WriteConsoleW(handle_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) {
    console_error_ = EIO;
  }
}

std::optional<int> StandardOutput::width() const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!console_ || !::GetConsoleScreenBufferInfo(handle_, &info) || info.dwSize.X <= 0) {
    return std::nullopt;
  }
  return info.dwSize.X;
}

}  // namespace counttab::terminal::windows
