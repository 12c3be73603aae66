// Any byte stream, with pauses anywhere, decodes into keys without a crash or
// a hang, and every byte is accounted for: the keys, in order, cover the input
// exactly, and each key is made of the bytes that mean it.
//
// Input: the first byte picks the erase byte (odd: 8, even: 127); then pairs
// of a terminal byte and a control byte whose bit 0 means "a pause follows".

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "terminal/key_decoder.hpp"

namespace {

using counttab::terminal::DecodedKey;
using counttab::terminal::Key;
using counttab::terminal::KeyDecoder;

void check(bool condition) {
  if (!condition) std::abort();
}

void check_meaning(const DecodedKey& d, std::string_view bytes, std::uint8_t erase) {
  check(d.length >= 1 && bytes.size() == d.length);
  const Key k = d.key;
  if (k == Key{13, 28}) check(bytes == "\r" || bytes == "\n");
  if (k == Key{8, 14}) check(bytes.size() == 1 && (bytes[0] == 8 || bytes[0] == char(erase)));
  if (k == Key{27, 1}) check(bytes == "\x1b");
  if (k == Key{0, 75}) check(bytes == "\x1b[D" || bytes == "\x1bOD");
  if (k.char_code >= 32 && k.char_code <= 126) {
    check(bytes.size() == 1 && static_cast<std::uint8_t>(bytes[0]) == k.char_code);
  }
  // Only a printable byte, Enter, Esc and Backspace decode to those codes.
  if (bytes.size() > 1) check(k == Key{0, 0} || k == Key{0, 75});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t erase = (data[0] & 1) != 0 ? 8 : 127;
  KeyDecoder decoder(erase);
  std::string fed;
  std::size_t covered = 0;
  const auto drain = [&] {
    while (const auto d = decoder.take()) {
      check(covered + d->length <= fed.size());
      check_meaning(*d, std::string_view(fed).substr(covered, d->length), erase);
      covered += d->length;
    }
  };
  for (std::size_t i = 1; i < size; i += 2) {
    fed += static_cast<char>(data[i]);
    decoder.feed(data[i]);
    if (i + 1 < size && (data[i + 1] & 1) != 0) decoder.timeout();
    drain();
  }
  decoder.timeout();
  drain();
  check(!decoder.waiting());
  check(covered == fed.size());
  return 0;
}
