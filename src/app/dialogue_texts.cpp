/*
 * Holds the dialogue's prompts and band labels in Russian and English and returns the set for the
 * chosen language. The Russian texts pass through the _cp866 literal so they are stored as code
 * page 866 bytes, while the English texts are plain ASCII.
 */
#include "app/dialogue_texts.hpp"

#include "terminal/cp866_literal.hpp"

namespace counttab::app {
namespace {

using terminal::operator""_cp866;

// The program's own words, as it has always asked.
constexpr DialogueTexts kRussian{
    .crystal_prompt = "Частота кварца(гц) - "_cp866,
    .band_prompts = {"Нижняя граница нижней частоты (гц)- "_cp866,
                     "Верхняя граница нижней частоты (гц)- "_cp866,
                     "Нижняя граница верхней частоты (гц)- "_cp866,
                     "Верхняя граница верхней частоты (гц)- "_cp866, "Нижняя частота (гц)- "_cp866,
                     "Верхняя частота (гц)- "_cp866},
    .ultra_short_wave_label = "--УКВ--"_cp866,
    .short_wave_label = "--КВ--"_cp866,
};

// ASCII, the same in code page 866; each prompt ends as its Russian one does.
constexpr DialogueTexts kEnglish{
    .crystal_prompt = "Crystal frequency (Hz) - ",
    .band_prompts = {"Lower limit of the low frequency (Hz)- ",
                     "Upper limit of the low frequency (Hz)- ",
                     "Lower limit of the high frequency (Hz)- ",
                     "Upper limit of the high frequency (Hz)- ", "Low frequency (Hz)- ",
                     "High frequency (Hz)- "},
    .ultra_short_wave_label = "--VHF--",
    .short_wave_label = "--HF--",
};

}  // namespace

// Any language but English gets the Russian texts. Both sets are constants with static lifetime,
// so the returned reference and its string views stay valid for the whole run.
const DialogueTexts& dialogue_texts(process::DialogueLanguage language) {
  return language == process::DialogueLanguage::kEnglish ? kEnglish : kRussian;
}

}  // namespace counttab::app
