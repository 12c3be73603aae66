#include <gtest/gtest.h>

#include "fuzz_inputs.hpp"
#include "key_decoder_properties.hpp"

namespace counttab::terminal {
namespace {

// Every seed and every input that ever made the key decoder's fuzzer fail,
// replayed through the fuzzer's own property.
TEST(KeyDecoderFuzzInputsTest, EveryInputIsDecodedIntoTheKeysItMeans) {
  const auto replayed =
      testing::replay_fuzz_inputs("key_decoder_fuzzer", fuzz::key_decoder_failure);
  EXPECT_GT(replayed, 0U) << "no inputs found";
}

}  // namespace
}  // namespace counttab::terminal
