#include "key_decoder_properties.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

#include "terminal/key_decoder.hpp"

namespace counttab::fuzz {
namespace {

using terminal::DecodedKey;
using terminal::Key;

const char* meaning_failure(const DecodedKey& d, std::string_view bytes, std::uint8_t erase) {
  if (d.length < 1 || bytes.size() != d.length) return "a key of no bytes";
  const Key k = d.key;
  if (k == Key{13, 28} && bytes != "\r" && bytes != "\n") return "Enter from other bytes";
  if (k == Key{8, 14} && (bytes.size() != 1 || (bytes[0] != 8 && bytes[0] != char(erase)))) {
    return "Backspace from other bytes";
  }
  if (k == Key{27, 1} && bytes != "\x1b") return "Esc from other bytes";
  if (k == Key{0, 75} && bytes != "\x1b[D" && bytes != "\x1bOD") return "Left from other bytes";
  if (k.char_code >= 32 && k.char_code <= 126 &&
      (bytes.size() != 1 || static_cast<std::uint8_t>(bytes[0]) != k.char_code)) {
    return "a printable key from other bytes";
  }
  // Only a printable byte, Enter, Esc and Backspace decode to those codes.
  if (bytes.size() > 1 && !(k == Key{0, 0}) && !(k == Key{0, 75})) {
    return "a sequence decoded to a key of its own";
  }
  return nullptr;
}

}  // namespace

const char* key_decoder_failure(std::string_view input) {
  if (input.empty()) return nullptr;
  const std::uint8_t erase = (static_cast<std::uint8_t>(input[0]) & 1) != 0 ? 8 : 127;
  terminal::KeyDecoder decoder(erase);
  std::string fed;
  std::size_t covered = 0;
  const auto drain = [&]() -> const char* {
    while (const auto d = decoder.take()) {
      if (covered + d->length > fed.size()) return "a key beyond the bytes fed";
      const std::string_view bytes = std::string_view(fed).substr(covered, d->length);
      if (const char* failure = meaning_failure(*d, bytes, erase)) return failure;
      covered += d->length;
    }
    return nullptr;
  };
  for (std::size_t i = 1; i < input.size(); i += 2) {
    fed += input[i];
    decoder.feed(static_cast<std::uint8_t>(input[i]));
    if (i + 1 < input.size() && (static_cast<std::uint8_t>(input[i + 1]) & 1) != 0) {
      decoder.timeout();
    }
    if (const char* failure = drain()) return failure;
  }
  decoder.timeout();
  if (const char* failure = drain()) return failure;
  if (decoder.waiting()) return "still waiting after the last pause";
  if (covered != fed.size()) return "bytes left without a key";
  return nullptr;
}

}  // namespace counttab::fuzz
