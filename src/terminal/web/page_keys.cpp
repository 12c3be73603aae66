#include "terminal/web/page_keys.hpp"

#include <emscripten.h>

#include <cstdint>

namespace counttab::terminal {
namespace {

// The script's next key: the character code in the low byte, the key code
// above it; -1 when every key typed so far has been given.
EM_JS(int, page_next_key, (), { return Module["page"]["nextKey"](); });

}  // namespace

std::optional<Key> PageKeys::next_key() {
  const int key = page_next_key();
  if (key < 0) throw RunOut{};
  return Key{static_cast<std::uint8_t>(key & 0xFF), static_cast<std::uint8_t>((key >> 8) & 0xFF)};
}

}  // namespace counttab::terminal
