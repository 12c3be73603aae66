/*
 * Reads each file in the corpus and regressions folders of a fuzz target as raw bytes and passes
 * it to the property. Every non-null answer is reported as a gtest failure naming the file.
 */
#include "fuzz_inputs.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace counttab::testing {

std::size_t replay_fuzz_inputs(std::string_view target,
                               const std::function<const char*(std::string_view)>& property) {
  std::size_t replayed = 0;
  for (const char* kind : {"corpus", "regressions"}) {
    const std::filesystem::path folder = std::filesystem::path(COUNTTAB_FUZZ_DIR) / kind / target;
    // A missing folder is skipped and adds nothing to the count.
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::ifstream file(entry.path(), std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(file), {}};
      if (const char* failure = property(bytes)) ADD_FAILURE() << entry.path() << ": " << failure;
      ++replayed;
    }
  }
  return replayed;
}

}  // namespace counttab::testing
