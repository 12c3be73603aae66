/*
 * Runs the key-decoder property on one fuzz input. key_decoder_failure decodes the input's bytes,
 * with the pauses it asks for, and collects every key. meaning_failure then checks that the
 * collected keys could have come from the bytes fed. The checks compare counts of keys with counts
 * of the byte patterns that can make them.
 */
#include "key_decoder_properties.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "terminal/key_decoder.hpp"

namespace counttab::fuzz {
namespace {

using terminal::Key;
namespace keys = terminal::keys;

// Counts overlapping matches: each search starts one byte past the last match, so "\x1b\x1b"
// occurs twice in three ESC bytes.
std::size_t occurrences(std::string_view bytes, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = bytes.find(part); at != std::string_view::npos;
       at = bytes.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Every key is made of bytes that mean it: no key appears more often than the
// bytes that can make it, and the printable keys are the printable bytes fed,
// in order, with some left out (those inside sequences).
const char* meaning_failure(const std::vector<Key>& decoded, std::string_view fed,
                            std::uint8_t erase) {
  if (decoded.size() > fed.size()) return "more keys than bytes";
  std::size_t enter = 0, backspace = 0, esc = 0, left = 0;
  std::size_t next_byte = 0;
  for (const Key& k : decoded) {
    if (k == keys::kEnter) ++enter;
    if (k == keys::kBackspace) ++backspace;
    if (k == keys::kEsc) ++esc;
    if (k == keys::kLeftArrow) ++left;
    if (k.char_code >= 32 && k.char_code <= 126) {
      if (k.key_code != 0) return "a printable key with a key code";
      // Searching forward from just past the last match makes the printable keys an in-order
      // subsequence of the bytes fed.
      next_byte = fed.find(static_cast<char>(k.char_code), next_byte);
      if (next_byte == std::string_view::npos) return "a printable key from other bytes";
      ++next_byte;
    }
  }
  if (enter > occurrences(fed, "\r")) return "Enter from other bytes";
  // "\b" is always counted. The chosen erase byte is added only when it is 127, so that with erase
  // 8 the same bytes are not counted twice.
  const std::size_t erase_bytes =
      occurrences(fed, "\b") + (erase == 8 ? 0 : occurrences(fed, std::string(1, char(erase))));
  if (backspace > erase_bytes) return "Backspace from other bytes";
  if (esc > occurrences(fed, "\x1b")) return "Esc from other bytes";
  if (left > occurrences(fed, "\x1b[D") + occurrences(fed, "\x1bOD")) {
    return "Left from other bytes";
  }
  return nullptr;
}

}  // namespace

const char* key_decoder_failure(std::string_view input) {
  if (input.empty()) return nullptr;
  // Only bit 0 of the first byte matters: odd gives 8, even gives 127.
  const std::uint8_t erase = (static_cast<std::uint8_t>(input[0]) & 1) != 0 ? 8 : 127;
  terminal::KeyDecoder decoder(erase);
  std::string fed;
  std::vector<Key> decoded;
  const auto drain = [&] {
    while (const auto key = decoder.take()) decoded.push_back(*key);
  };
  // Terminal bytes sit at the odd offsets. The control byte after each one, if present, decides
  // whether a timeout is fed before the keys are drained.
  for (std::size_t i = 1; i < input.size(); i += 2) {
    fed += input[i];
    decoder.feed(static_cast<std::uint8_t>(input[i]));
    if (i + 1 < input.size() && (static_cast<std::uint8_t>(input[i + 1]) & 1) != 0) {
      decoder.timeout();
    }
    drain();
  }
  // One last pause after all bytes lets any partial sequence finish, so nothing should remain
  // pending.
  decoder.timeout();
  drain();
  if (decoder.pending() != terminal::KeyDecoder::Pending::kNothing) {
    return "still waiting after the last pause";
  }
  return meaning_failure(decoded, fed, erase);
}

}  // namespace counttab::fuzz
