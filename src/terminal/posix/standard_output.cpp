#include "terminal/standard_output.hpp"

#include <sys/ioctl.h>

namespace counttab::terminal {

StandardOutput::StandardOutput() = default;

void StandardOutput::write_bytes(std::string_view bytes) {
  bytes_.write_bytes(bytes);
}

std::optional<int> StandardOutput::width() const {
  winsize size{};
  if (::ioctl(platform::kStandardOutput, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) {
    return std::nullopt;
  }
  return size.ws_col;
}

// The locale's, as for every program that writes text there.
CodePage StandardOutput::code_page() const {
  return CodePage::for_locale();
}

}  // namespace counttab::terminal
