#include "terminal/standard_output.hpp"

#include <windows.h>

#include <cerrno>
#include <string>

namespace counttab::terminal {

// A console gets the text as UTF-16 through WriteConsoleW, so that its code
// page does not matter; a file or a pipe gets the bytes as they are.
StandardOutput::StandardOutput() {
  void* const handle = ::GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (::GetConsoleMode(handle, &mode) != FALSE) console_ = handle;
}

void StandardOutput::write_bytes(std::string_view bytes) {
  if (console_ == nullptr) {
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
  if (!::WriteConsoleW(console_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) {
    console_error_ = EIO;
  }
}

std::optional<int> StandardOutput::width() const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (console_ == nullptr || !::GetConsoleScreenBufferInfo(console_, &info) || info.dwSize.X <= 0) {
    return std::nullopt;
  }
  return info.dwSize.X;
}

// UTF-8, shown as such on a console.
CodePage StandardOutput::code_page() const {
  return CodePage::utf8();
}

}  // namespace counttab::terminal
