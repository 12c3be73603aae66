#pragma once

namespace counttab::console {

// The two control bytes of console text.
inline constexpr unsigned char kLineEndByte = 13;
inline constexpr unsigned char kCursorLeftByte = 29;

}  // namespace counttab::console
