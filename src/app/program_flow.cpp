#include "app/program_flow.hpp"

#include <array>
#include <cstdint>

#include "app/band_table.hpp"
#include "app/dialogue_texts.hpp"
#include "app/named_values.hpp"
#include "app/positions.hpp"
#include "console/numeric_entry.hpp"

namespace counttab::app {
namespace {

// The six values of a band pass, in the order asked: the order of the texts'
// band prompts and of their store positions.
constexpr std::array<float BandValues::*, 6> kBandValues{
    &BandValues::low_lo_hz,  &BandValues::low_hi_hz, &BandValues::high_lo_hz,
    &BandValues::high_hi_hz, &BandValues::low_hz,    &BandValues::high_hz};

struct BandPass {
  std::string_view DialogueTexts::*label;
  float marker_second;
};

constexpr BandPass kUltraShortWavePass{&DialogueTexts::ultra_short_wave_label, 1.0F};
constexpr BandPass kShortWavePass{&DialogueTexts::short_wave_label, 3.0F};

// One numeric entry and the store of its value into a single: the statement
// whose check reports a value beyond the single range.
float ask_value(const RunParts& run, std::string_view prompt,
                numeric::ProgramPosition store_position) {
  const auto entered = console::numeric_entry_with_line(run.console, run.keys, prompt);
  if (!entered) {
    if (const std::optional<std::size_t> line = run.keys.long_line()) {
      run.ending.program_end({kInputEndedStatus, long_line_notice(*line)});
    }
    const int error = run.keys.read_error();
    run.ending.program_end({kInputEndedStatus,
                            std::string(error == 0 ? kInputEndedNotice : kInputFailedNotice),
                            error});
  }
  const float stored = run.arithmetic.store(entered->value);
  run.faults.statement_end_check(store_position);
  run.observer.value_entered(entered->line, stored);
  return stored;
}

void ask_band_frequencies(const RunParts& run, BandValues& band) {
  for (std::size_t i = 0; i < kBandValues.size(); ++i) {
    band.*kBandValues[i] = ask_value(run, run.texts.band_prompts[i], kBandStorePositions[i]);
  }
}

void run_band_pass(const RunParts& run, NamedValues& values, const BandPass& pass) {
  run.console.console_print(run.texts.*pass.label);
  run.console.console_line_end();
  ask_band_frequencies(run, values.band);
  values.band_marker = {.first = -1.0F, .second = pass.marker_second};
  write_band_table(run, values);
}

}  // namespace

std::string long_line_notice(std::size_t line) {
  return "counttab: input line " + std::to_string(line) + " is longer than " +
         std::to_string(console::kMaxEntryLength) + " characters";
}

void run_program_flow(const RunParts& run) {
  NamedValues values;
  values.crystal_hz = ask_value(run, run.texts.crystal_prompt, kCrystalStorePosition);
  // Created only now, so a file that cannot be made shows once the crystal
  // frequency has been typed.
  run.files.open_output_file(kListingFile, kListingName, kOpenListingPosition);
  run_band_pass(run, values, kUltraShortWavePass);
  run_band_pass(run, values, kShortWavePass);
  run.files.close_file(kListingFile, kCloseListingPosition);
}

}  // namespace counttab::app
