// The dialogue in English (--lang=en) or the program's own Russian: only the
// prompts and the band labels differ, at a terminal or behind pipes; P1, the
// status and every message are the same.

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fault_cases.hpp"
#include "listing_example.hpp"
#include "program_runs.hpp"
#include "stream_cases.hpp"

namespace counttab::testing {
namespace {

TEST(ProgramLanguageTest, TheExampleInEnglishShowsTheEnglishLines) {
  ScratchDirectory directory;
  PtyHarness run(with_arguments(counttab_in(directory), {"--lang=en"}));
  ASSERT_TRUE(answer_entries(run, example_values(), 13, 0, english_dialogue()))
      << run.screen_dump();
  expect_terminal_run_ended(run, 0, directory, example_listing(14));

  expect_dialogue_on_screen(run, example_values(), english_dialogue());
  EXPECT_EQ(run.line_text(1), "Crystal frequency (Hz) - ? 12000000");
  EXPECT_EQ(run.line_text(2), "--VHF--");
  EXPECT_EQ(run.line_text(15), "High frequency (Hz)- ? 100");
  for (int line = 16; line <= 25; ++line) EXPECT_EQ(run.line_text(line), "") << line;
  EXPECT_EQ(run.cursor(), (ScreenPosition{16, 1}));
}

// The first `count` characters of a UTF-8 text, and the rest.
std::pair<std::string, std::string> split_at_character(const std::string& utf8, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t seen = 0; at < utf8.size(); ++at) {
    const bool starts_character = (static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80;
    if (starts_character && seen++ == count) break;
  }
  return {utf8.substr(0, at), utf8.substr(at)};
}

std::string without_trailing_blanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The last entry's line, longer than the screen is wide, goes on at column 1
// of the next line in either language, and the shell gets the line below it.
TEST(ProgramLanguageTest, AnEntryLineWiderThanTheScreenWrapsInEitherLanguage) {
  // The value "100" straddles column 80 after either prompt.
  const std::string typed = std::string(55, ' ') + example_values()[12];
  for (const Dialogue* dialogue : {&russian_dialogue(), &english_dialogue()}) {
    SCOPED_TRACE(dialogue->name);
    ScratchDirectory directory;
    PtyHarness run(with_arguments(counttab_in(directory), dialogue->arguments));
    auto values = example_values();
    values[12] = typed;
    ASSERT_TRUE(answer_entries(run, values, 13, 0, *dialogue)) << run.screen_dump();
    expect_terminal_run_ended(run, 0, directory, example_listing(14));

    const auto [first, rest] = split_at_character(dialogue->band_prompts[5] + "? " + typed, 80);
    EXPECT_EQ(run.line_text(15), without_trailing_blanks(first)) << run.screen_dump();
    EXPECT_EQ(run.line_text(16), rest) << run.screen_dump();
    EXPECT_FALSE(rest.empty());
    EXPECT_EQ(run.cursor(), (ScreenPosition{17, 1})) << run.screen_dump();
  }
}

// Standard output of a Russian run with each Russian text put in English.
std::string in_english(std::string text) {
  const Dialogue& russian = russian_dialogue();
  const Dialogue& english = english_dialogue();
  const auto replace_all = [&text](const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
  };
  replace_all(russian.crystal_prompt, english.crystal_prompt);
  for (std::size_t i = 0; i < russian.band_prompts.size(); ++i) {
    replace_all(russian.band_prompts[i], english.band_prompts[i]);
  }
  for (std::size_t i = 0; i < russian.labels.size(); ++i) {
    replace_all(russian.labels[i], english.labels[i]);
  }
  return text;
}

// Values on standard input, and the environment they run in.
struct CorpusCase {
  std::string name;
  std::string input;
  std::vector<std::string> environment;
};

// The inputs of the stream tests: the example, the edges of the text, and
// every fault with either arithmetic.
std::vector<CorpusCase> corpus() {
  std::vector<CorpusCase> cases{{"the example", input_lines(example_values()), {}}};
  for (const StreamCase& c : stream_edge_cases()) cases.push_back({c.name, c.input, {}});
  for (const FaultCase& c : kFaultCases) {
    auto values = example_values();
    values[c.entry] = c.value;
    cases.push_back({c.name, input_lines(values), {}});
    cases.push_back({std::string(c.name) + " with 87=F", input_lines(values), {"87=F"}});
  }
  return cases;
}

// Each run of the corpus, in English and with --lang=ru, against the run
// without the option: the same status, standard error and P1 (or none); the
// same dialogue, its texts in English or, with --lang=ru, byte for byte.
TEST(ProgramLanguageTest, EveryCaseEndsAlikeInEitherLanguage) {
  for (const CorpusCase& c : corpus()) {
    SCOPED_TRACE(c.name);
    ScratchDirectory plain_directory;
    const PipedResult plain = run_piped(counttab_in(plain_directory), c.input, c.environment);
    ASSERT_TRUE(plain.status.has_value());
    for (const std::string_view language : {"--lang=en", "--lang=ru"}) {
      SCOPED_TRACE(language);
      ScratchDirectory directory;
      const PipedResult run = run_piped(
          with_arguments(counttab_in(directory), {std::string(language)}), c.input, c.environment);
      EXPECT_EQ(exit_status(run.status), exit_status(plain.status)) << run.err;
      EXPECT_EQ(run.err, plain.err);
      EXPECT_EQ(directory.read("P1"), plain_directory.read("P1"));
      EXPECT_EQ(run.out, language == "--lang=en" ? in_english(plain.out) : plain.out);
    }
  }
}

// Behind pipes, each prompt and label of the chosen language on a line of its
// own with the value read.
TEST(ProgramLanguageTest, TheStreamDialogueSpeaksTheChosenLanguage) {
  for (const Dialogue* dialogue : {&russian_dialogue(), &english_dialogue()}) {
    SCOPED_TRACE(dialogue->name);
    ScratchDirectory directory;
    const PipedResult run = run_piped(with_arguments(counttab_in(directory), dialogue->arguments),
                                      input_lines(example_values()));
    EXPECT_EQ(exit_status(run.status), 0) << run.err;
    EXPECT_EQ(run.out, stream_dialogue(example_values(), *dialogue));
    EXPECT_EQ(directory.read("P1"), example_listing(14));
  }
}

}  // namespace
}  // namespace counttab::testing
