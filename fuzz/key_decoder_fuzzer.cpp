/*
 * Entry point for libFuzzer: it checks the key-decoder property on each input and aborts with the
 * failure text, so the fuzzer records the input.
 */
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "key_decoder_properties.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (const char* failure = counttab::fuzz::key_decoder_failure(input)) {
    std::fprintf(stderr, "key decoder: %s\n", failure);
    std::abort();
  }
  return 0;
}
