/*
 * libFuzzer entry for the number-text round trip: it takes a single's bits from the input and
 * aborts with the hex bits and failure text.
 */
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "extended/x87_floating_point.hpp"
#include "number_properties.hpp"

// Any 4 bytes are a single's bits; shorter inputs are padded with zeros.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint32_t bits = 0;
  // Copies at most four bytes, in host byte order, into the bits.
  std::memcpy(&bits, data, size < sizeof bits ? size : sizeof bits);
  counttab::extended::X87FloatingPoint floating_point;
  counttab::numeric::Arithmetic arithmetic{floating_point};
  if (const char* failure = counttab::fuzz::number_text_round_trip_failure(arithmetic, bits)) {
    std::fprintf(stderr, "number_item_text of %08X: %s\n", static_cast<unsigned>(bits), failure);
    std::abort();
  }
  return 0;
}
