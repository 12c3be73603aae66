// The whole crystal table after a run of the listing example: each crystal's
// counts from the listing's arithmetic, its report figures, the ranking and
// the text. The standard list, and a list of a few hundred crystals; with
// the coprocessor model and with the software arithmetic ("87=F"). And the
// whole path of --crystals=FILE for a list of a million distinct crystals in
// no order, as a run takes it once P1 is complete: the list's text read into
// crystals, each crystal's row, the ranking and the text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "extended/arithmetic_choice.hpp"
#include "report/crystal_list.hpp"
#include "report/crystal_table.hpp"
#include "report/crystal_table_text.hpp"

namespace counttab::report {
namespace {

RunRecord example_record() {
  RunRecord record;
  for (const float value :
       {12000000, 1000, 2000, 3000, 4000, 500, 1000, 100, 150, 200, 300, 50, 100}) {
    record.entries.push_back({"typed", value});
  }
  return record;
}

// The standard crystals, or that many crystals 1 kHz apart from 1 MHz up.
std::vector<float> crystals(benchmark::State& state) {
  if (state.range(0) == 0) return standard_crystals();
  std::vector<float> list;
  for (int i = 0; i < state.range(0); ++i) list.push_back(1e6F + 1e3F * static_cast<float>(i));
  return list;
}

void whole_table(benchmark::State& state, extended::CoprocessorSetting setting) {
  const extended::ArithmeticChoice choice = extended::choose_arithmetic(setting);
  numeric::Arithmetic arithmetic(choice);
  const RunRecord record = example_record();
  const std::vector<float> list = crystals(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(crystal_table_text(crystal_table(record, list, arithmetic)));
  }
  state.counters["crystals"] = static_cast<double>(list.size());
}

void coprocessor_model(benchmark::State& state) {
  whole_table(state, extended::CoprocessorSetting::kUse);
}
void software_arithmetic(benchmark::State& state) {
  whole_table(state, extended::CoprocessorSetting::kOff);
}

// That many distinct crystals 0.5 Hz apart from 1 MHz up (every one a
// single of its own), a line each with CR LF, shuffled.
std::string list_text(std::int64_t count) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    lines.push_back(std::to_string(1000000 + i / 2) + (i % 2 == 0 ? "\r\n" : ".5\r\n"));
  }
  std::shuffle(lines.begin(), lines.end(), std::mt19937(1));
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

void listed_file(benchmark::State& state) {
  const extended::ArithmeticChoice choice =
      extended::choose_arithmetic(extended::CoprocessorSetting::kUse);
  numeric::Arithmetic arithmetic(choice);
  const RunRecord record = example_record();
  const std::string text = list_text(state.range(0));
  for (auto _ : state) {
    const auto parsed = parse_crystal_list(text);
    const auto& list = std::get<std::vector<float>>(parsed);
    benchmark::DoNotOptimize(crystal_table_text(crystal_table(record, list, arithmetic)));
  }
  state.counters["crystals"] = static_cast<double>(state.range(0));
}

// 0: the standard list.
BENCHMARK(coprocessor_model)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(software_arithmetic)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(listed_file)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace counttab::report

BENCHMARK_MAIN();
