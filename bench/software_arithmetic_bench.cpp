// The software extended arithmetic against the x87, per operation, both
// called through the FloatingPoint seam as the arithmetic model calls them.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "extended/software_floating_point.hpp"
#include "extended/x87_floating_point.hpp"

namespace counttab::extended {
namespace {

// The index wraps with a mask instead of a compare, so the count must stay a power of two.
constexpr std::size_t kOperands = 4096;  // a power of two, cycled through

// Ordinary normal numbers of either sign, like the program's own values.
std::vector<Extended> operands(std::uint64_t seed) {
  // The seed is fixed, so each run uses the same operands.
  std::mt19937_64 random(seed);
  // Binary exponents stay within ±64 around the bias, so results stay far from overflow, underflow
  // and denormals.
  std::uniform_int_distribution<int> exponent(-64, 64);
  std::vector<Extended> values(kOperands);
  for (Extended& x : values) {
    const std::uint16_t sign = (random() & 1) != 0 ? 0x8000 : 0;
    // Setting bit 63 sets the extended format's explicit integer bit, which makes every
    // significand normal. The exponent field is the drawn exponent plus kBias, with the sign in
    // bit 15.
    x = {random() | (std::uint64_t{1} << 63),
         static_cast<std::uint16_t>(sign | (exponent(random) + Extended::kBias))};
  }
  return values;
}

// Works through the FloatingPoint base reference, not the concrete type, so both implementations
// are called the same way in the timed loop.
template <typename Implementation, typename Operation>
void run(benchmark::State& state, Operation operation) {
  Implementation implementation;
  FloatingPoint& arithmetic = implementation;
  // The operands are built before the timed loop, with different seeds, so a[i] and b[i] differ.
  // Building them is not timed.
  const std::vector<Extended> a = operands(1);
  const std::vector<Extended> b = operands(2);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(operation(arithmetic, a[i], b[i]));
    // With 4096 operands the mask is 4095: after index 4095, (4095 + 1) & 4095 gives 0.
    i = (i + 1) & (kOperands - 1);
  }
  state.SetItemsProcessed(state.iterations());
}

template <typename Implementation>
void register_all(const char* name) {
  const std::string suffix = std::string("/") + name;
  // Names read like "add/x87". Floor and to_single take one operand and ignore the second.
  benchmark::RegisterBenchmark(("add" + suffix).c_str(), [](benchmark::State& s) {
    run<Implementation>(s, [](FloatingPoint& f, Extended x, Extended y) { return f.add(x, y); });
  });
  benchmark::RegisterBenchmark(("subtract" + suffix).c_str(), [](benchmark::State& s) {
    run<Implementation>(s,
                        [](FloatingPoint& f, Extended x, Extended y) { return f.subtract(x, y); });
  });
  benchmark::RegisterBenchmark(("multiply" + suffix).c_str(), [](benchmark::State& s) {
    run<Implementation>(s,
                        [](FloatingPoint& f, Extended x, Extended y) { return f.multiply(x, y); });
  });
  benchmark::RegisterBenchmark(("divide" + suffix).c_str(), [](benchmark::State& s) {
    run<Implementation>(s, [](FloatingPoint& f, Extended x, Extended y) { return f.divide(x, y); });
  });
  benchmark::RegisterBenchmark(("floor" + suffix).c_str(), [](benchmark::State& s) {
    run<Implementation>(s, [](FloatingPoint& f, Extended x, Extended) { return f.floor(x); });
  });
  benchmark::RegisterBenchmark(("greater" + suffix).c_str(), [](benchmark::State& s) {
    run<Implementation>(s,
                        [](FloatingPoint& f, Extended x, Extended y) { return f.greater(x, y); });
  });
  benchmark::RegisterBenchmark(("to_single" + suffix).c_str(), [](benchmark::State& s) {
    run<Implementation>(s, [](FloatingPoint& f, Extended x, Extended) { return f.to_single(x); });
  });
}

}  // namespace
}  // namespace counttab::extended

// The benchmarks are registered at run time, before Initialize and RunSpecifiedBenchmarks, so
// filters given on the command line apply to them.
int main(int argc, char** argv) {
  counttab::extended::register_all<counttab::extended::X87FloatingPoint>("x87");
  counttab::extended::register_all<counttab::extended::SoftwareFloatingPoint>("software");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
