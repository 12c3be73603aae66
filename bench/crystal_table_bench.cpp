// The whole crystal table after a run of the listing example: each crystal's
// counts from the listing's arithmetic, its report figures, the ranking and
// the text. The standard list, and a list of a few hundred crystals; with
// the coprocessor model and with the software arithmetic ("87=F").
#include <benchmark/benchmark.h>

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

// 0: the standard list.
BENCHMARK(coprocessor_model)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(software_arithmetic)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace counttab::report

BENCHMARK_MAIN();
