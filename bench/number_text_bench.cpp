/*
 * Times three ways of turning a single into text over the shared inputs: the program's
 * number_item_text, std::to_chars on the float, and snprintf with "%.16g" on the widened double.
 * Each loop converts one value per iteration and moves to the next with next_index. DoNotOptimize
 * keeps each result live. Items processed gives a conversions-per-second figure.
 */
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>

#include "bench_inputs.hpp"
#include "numeric/number_text.hpp"

namespace counttab::bench {
namespace {

void BM_NumberItemText(benchmark::State& state) {
  const auto& values = singles(static_cast<int>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    // The value is first widened with load_single, so this timing includes that load.
    auto text = numeric::number_item_text(extended::load_single(values[i]));
    benchmark::DoNotOptimize(text);
    i = next_index(i, values.size());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ToCharsFloat(benchmark::State& state) {
  const auto& values = singles(static_cast<int>(state.range(0)));
  char buffer[32];
  std::size_t i = 0;
  for (auto _ : state) {
    // With no format argument, to_chars writes the shortest text that reads back to the same
    // float.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, values[i]);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(buffer);
    i = next_index(i, values.size());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_SnprintfG16(benchmark::State& state) {
  const auto& values = singles(static_cast<int>(state.range(0)));
  char buffer[32];
  std::size_t i = 0;
  for (auto _ : state) {
    // The float is widened to double because "%g" takes a double.
    const int size = std::snprintf(buffer, sizeof buffer, "%.16g", static_cast<double>(values[i]));
    benchmark::DoNotOptimize(size);
    benchmark::DoNotOptimize(buffer);
    i = next_index(i, values.size());
  }
  state.SetItemsProcessed(state.iterations());
}

// Argument 0: realistic frequencies and counts; 1: random finite singles.
BENCHMARK(BM_NumberItemText)->Arg(kRealistic)->Arg(kRandom);
BENCHMARK(BM_ToCharsFloat)->Arg(kRealistic)->Arg(kRandom);
BENCHMARK(BM_SnprintfG16)->Arg(kRealistic)->Arg(kRandom);

}  // namespace
}  // namespace counttab::bench
