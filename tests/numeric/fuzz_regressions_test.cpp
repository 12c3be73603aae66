#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "extended/x87_floating_point.hpp"
#include "number_properties.hpp"

namespace counttab::numeric {
namespace {

// Every seed and every input that ever made a fuzzer fail, replayed through
// the fuzzer's own property.
class FuzzInputsTest : public ::testing::Test {
 protected:
  template <typename Check>
  void replay(const std::string& target, Check check) {
    for (const char* kind : {"corpus", "regressions"}) {
      const std::filesystem::path folder = std::filesystem::path(COUNTTAB_FUZZ_DIR) / kind / target;
      if (!std::filesystem::is_directory(folder)) continue;
      for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), {}};
        if (const char* failure = check(bytes)) ADD_FAILURE() << entry.path() << ": " << failure;
      }
    }
  }

  extended::X87FloatingPoint floating_point;
  PendingFault pending;
  Arithmetic arithmetic{floating_point, pending};
};

TEST_F(FuzzInputsTest, ScanNumber) {
  replay("scan_number_fuzzer",
         [&](const std::string& bytes) { return fuzz::scan_number_failure(arithmetic, bytes); });
}

TEST_F(FuzzInputsTest, NumberText) {
  replay("number_text_fuzzer", [&](const std::string& bytes) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, bytes.data(), bytes.size() < sizeof bits ? bytes.size() : sizeof bits);
    return fuzz::number_text_round_trip_failure(arithmetic, bits);
  });
}

}  // namespace
}  // namespace counttab::numeric
