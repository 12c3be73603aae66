#pragma once

namespace counttab::process {

// The language the dialogue speaks: its prompts and band labels. Everything
// else a run writes (P1, the failure message, the notices) is the same in both.
enum class DialogueLanguage { kRussian, kEnglish };

}  // namespace counttab::process
