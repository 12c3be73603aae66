#include "console/stream_console.hpp"

#include <string>

#include "console/console_bytes.hpp"

namespace counttab::console {

void StreamConsole::console_write(std::string_view text) {
  std::string bytes;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == kLineEndByte) {
      bytes += '\n';
      column_ = 1;
    } else if (byte == kCursorLeftByte) {
      if (column_ > 1) {
        bytes += '\b';
        --column_;
      }
    } else {
      bytes += code_page_.glyph(byte);
      if (++column_ > width_) column_ = 1;
    }
  }
  if (!bytes.empty()) sink_.write_bytes(bytes);
}

}  // namespace counttab::console
