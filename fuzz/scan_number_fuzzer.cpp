/*
 * libFuzzer entry for scanning: it treats the raw bytes as text and aborts, printing the failure,
 * when a scan property fails.
 */
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "extended/x87_floating_point.hpp"
#include "number_properties.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  counttab::extended::X87FloatingPoint floating_point;
  counttab::numeric::Arithmetic arithmetic{floating_point};
  // Embedded nulls and any byte values reach the scanner as they are.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const char* failure = counttab::fuzz::scan_number_failure(arithmetic, text)) {
    std::fprintf(stderr, "scan_number: %s\n", failure);
    std::abort();
  }
  return 0;
}
