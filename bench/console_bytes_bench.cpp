// What the console sends to a terminal: bytes and write requests per echoed
// key and per whole numeric entry (prompt, "? ", echo, line end).

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "console/numeric_entry.hpp"
#include "console/screen_console.hpp"
#include "extended/x87_floating_point.hpp"
#include "numeric/arithmetic.hpp"
#include "terminal/code_page.hpp"
#include "terminal/terminal_screen.hpp"

namespace {

using namespace counttab;

struct CountingSink : terminal::ByteSink {
  std::size_t bytes = 0;
  std::size_t writes = 0;
  void write_bytes(std::string_view b) override {
    bytes += b.size();
    ++writes;
    benchmark::DoNotOptimize(b.data());
  }
};

// Types the same line over and over, each ended with Enter.
struct RepeatingKeys : terminal::KeySource {
  std::string line;
  std::size_t next = 0;
  std::optional<terminal::Key> next_key() override {
    if (next == line.size()) {
      next = 0;
      return terminal::Key{13, 28};
    }
    return terminal::Key{static_cast<std::uint8_t>(line[next++]), 0};
  }
};

void report(benchmark::State& state, std::size_t bytes, std::size_t writes, std::size_t units,
            const char* unit) {
  state.counters[std::string("bytes_per_") + unit] =
      static_cast<double>(bytes) / static_cast<double>(units);
  state.counters[std::string("writes_per_") + unit] =
      static_cast<double>(writes) / static_cast<double>(units);
}

// Echo of printable keys on an 80-column screen: wraps and scrolls included.
void BM_EchoedKey(benchmark::State& state) {
  const terminal::CodePage page = terminal::CodePage::for_charset("UTF-8");
  CountingSink sink;
  terminal::TerminalScreen screen(sink, page, 80, 25, {1, 1});
  console::ScreenConsole console(screen);
  std::size_t keys = 0;
  for (auto _ : state) {
    console.console_write("7");
    ++keys;
  }
  report(state, sink.bytes, sink.writes, keys, "key");
}
BENCHMARK(BM_EchoedKey);

// Backspace: cursor left, blank, cursor left, each its own console write.
// Counted: the erase alone, after the echo of the key it erases.
void BM_ErasedKey(benchmark::State& state) {
  const terminal::CodePage page = terminal::CodePage::for_charset("UTF-8");
  CountingSink sink;
  terminal::TerminalScreen screen(sink, page, 80, 25, {5, 40});
  console::ScreenConsole console(screen);
  std::size_t keys = 0;
  std::size_t bytes = 0;
  std::size_t writes = 0;
  for (auto _ : state) {
    console.console_write("7");
    const std::size_t bytes_before = sink.bytes;
    const std::size_t writes_before = sink.writes;
    for (const char* step : {"\x1d", " ", "\x1d"}) console.console_write(step);
    bytes += sink.bytes - bytes_before;
    writes += sink.writes - writes_before;
    ++keys;
  }
  report(state, bytes, writes, keys, "key");
}
BENCHMARK(BM_ErasedKey);

// The crystal prompt of the real dialogue with a typical value, in UTF-8.
void BM_NumericEntry(benchmark::State& state) {
  const terminal::CodePage page = terminal::CodePage::for_charset("UTF-8");
  CountingSink sink;
  terminal::TerminalScreen screen(sink, page, 80, 25, {25, 1});
  console::ScreenConsole console(screen);
  extended::X87FloatingPoint floating_point;
  numeric::Arithmetic arithmetic(floating_point);
  RepeatingKeys keys;
  keys.line = "10000000";
  const std::string_view prompt =
      "\x97\xa0\xe1\xe2\xae\xe2\xa0 \xaa\xa2\xa0\xe0\xe6\xa0(\xa3\xe6) - ";
  std::size_t entries = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(console::numeric_entry(console, keys, arithmetic, prompt));
    ++entries;
  }
  report(state, sink.bytes, sink.writes, entries, "entry");
}
BENCHMARK(BM_NumericEntry);

}  // namespace

BENCHMARK_MAIN();
