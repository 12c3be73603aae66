#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "number_properties.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const char* failure = counttab::fuzz::scan_number_failure(text)) {
    std::fprintf(stderr, "scan_number: %s\n", failure);
    std::abort();
  }
  return 0;
}
