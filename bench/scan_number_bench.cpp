/*
 * Times three decimal-text parsers over the shared texts: the program's scan_number, std::strtold
 * into long double, and std::from_chars into double. Each iteration parses one text and advances
 * with next_index. Both the value and the end position or result are passed to DoNotOptimize, so
 * neither the parse nor its stopping point can be removed. Items processed gives a rate per parsed
 * text.
 */
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>

#include "bench_inputs.hpp"
#include "numeric/scan_number.hpp"

namespace counttab::bench {
namespace {

void BM_ScanNumber(benchmark::State& state) {
  const auto& texts = decimal_texts(static_cast<int>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    auto scanned = numeric::scan_number(texts[i]);
    benchmark::DoNotOptimize(scanned);
    i = next_index(i, texts.size());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_Strtold(benchmark::State& state) {
  const auto& texts = decimal_texts(static_cast<int>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    char* end = nullptr;
    // strtold needs a null-terminated string, hence c_str. The end pointer is kept so that finding
    // where the number stops is part of the work.
    long double value = std::strtold(texts[i].c_str(), &end);
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(end);
    i = next_index(i, texts.size());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_FromCharsDouble(benchmark::State& state) {
  const auto& texts = decimal_texts(static_cast<int>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    double value = 0;
    const std::string& text = texts[i];
    // from_chars takes an explicit range and needs no terminator.
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(result);
    i = next_index(i, texts.size());
  }
  state.SetItemsProcessed(state.iterations());
}

// Argument 0: typed frequencies; 1: random decimal texts with up to 17 digits.
BENCHMARK(BM_ScanNumber)->Arg(kRealistic)->Arg(kRandom);
BENCHMARK(BM_Strtold)->Arg(kRealistic)->Arg(kRandom);
BENCHMARK(BM_FromCharsDouble)->Arg(kRealistic)->Arg(kRandom);

}  // namespace
}  // namespace counttab::bench
