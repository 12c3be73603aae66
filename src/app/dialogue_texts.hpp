#pragma once

#include <array>
#include <string_view>

#include "process/dialogue_language.hpp"

namespace counttab::app {

// What the dialogue says, in code page 866 bytes: the prompts (the entry adds
// "? " after each) and the labels of the two band passes.
struct DialogueTexts {
  std::string_view crystal_prompt;
  // The six prompts of a band pass, in the order asked.
  std::array<std::string_view, 6> band_prompts;
  std::string_view ultra_short_wave_label;
  std::string_view short_wave_label;
};

const DialogueTexts& dialogue_texts(process::DialogueLanguage language);

}  // namespace counttab::app
