/*
 * Runs the software arithmetic against the x87 on two seeded streams of sampled pairs in parallel.
 * Each thread keeps only its first difference; the test then fails on any and records how many
 * operations were compared.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <thread>

#include "differential.hpp"
#include "extended/software_floating_point.hpp"
#include "extended/x87_floating_point.hpp"
#include "extended_samples.hpp"

namespace counttab::extended {
namespace {

constexpr int kThreads = 2;
constexpr long kPairsPerThread = 25'000'000;

// The first difference one thread meets in its own deterministic stream of pairs.
std::optional<std::string> run_stream(std::uint64_t seed) {
  X87FloatingPoint hardware;
  SoftwareFloatingPoint software;
  ExtendedSampler sampler(seed);
  for (long i = 0; i < kPairsPerThread; ++i) {
    const Extended a = sampler.any();
    const Extended b = i % 2 == 0 ? sampler.near(a) : sampler.any();
    if (auto difference = first_difference(hardware, software, a, b)) {
      return "seed " + std::to_string(seed) + ", pair " + std::to_string(i) + ": " + *difference;
    }
  }
  return std::nullopt;
}

TEST(X87DifferentialExhaustiveTest, TensOfMillionsOfSampledPairs) {
  std::array<std::optional<std::string>, kThreads> differences;
  std::array<std::thread, kThreads> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Each thread writes only its own slot and builds its own arithmetics and sampler. t is
    // captured by value because the loop variable changes, and join completes every write before
    // the slots are read.
    threads[t] = std::thread([&differences, t] { differences[t] = run_stream(1000 + t); });
  }
  for (std::thread& thread : threads) thread.join();
  for (const auto& difference : differences) EXPECT_FALSE(difference) << *difference;
  // 2 threads * 25,000,000 pairs * 9 operations = 450,000,000.
  RecordProperty("cases", std::to_string(kThreads * kPairsPerThread * kOperationsPerPair));
}

}  // namespace
}  // namespace counttab::extended
