/*
 * Builds and checks end-to-end runs of the counttab executable. A ScratchDirectory under /tmp
 * holds each run's files and is removed when it goes out of scope. counttab_in, together with the
 * prefixes from redirected and unprivileged, assembles the argv. The Dialogue tables, entry_places
 * and stream_dialogue describe what a terminal run or a stream run must show. Terminal tests type
 * each value only once wait_for_entry sees its prompt with the cursor after it. The expect_*
 * helpers then compare the exit status, screen lines, terminal modes and P1 with what the run must
 * leave.
 */
#include "program_runs.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "failure_message.hpp"

namespace counttab::testing {

ScratchDirectory::ScratchDirectory() {
  // mkdtemp overwrites the six X's in place, so the buffer itself becomes the new directory's
  // path; a failure throws, so no test runs without its directory.
  std::string pattern = "/tmp/counttab-e2e-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
  path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  // Only the error_code overloads are used, so the destructor never throws; anything that cannot
  // be removed stays behind.
  std::error_code ignored;
  // Read-only directories are made writable again so that they can go.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::optional<std::string> ScratchDirectory::read(const std::string& name) const {
  // Binary mode keeps the bytes exactly as written; a file that cannot be opened, such as a P1
  // that was never made, gives nullopt.
  std::ifstream in(file(name), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void ScratchDirectory::write(const std::string& name, const std::string& bytes) const {
  // The temporary stream truncates any existing file and is closed at the end of this statement,
  // so the bytes are on disk before the caller's next step.
  std::ofstream(file(name), std::ios::binary) << bytes;
}

std::vector<std::string> counttab_in(const ScratchDirectory& directory,
                                     const std::vector<std::string>& prefix) {
  // env -C enters the directory before running the rest, so both the prefix command and counttab
  // start there and P1 is made inside it.
  std::vector<std::string> argv{"/usr/bin/env", "-C", directory.path()};
  argv.insert(argv.end(), prefix.begin(), prefix.end());
  argv.push_back(COUNTTAB_PATH);
  return argv;
}

std::vector<std::string> with_arguments(std::vector<std::string> argv,
                                        const std::vector<std::string>& arguments) {
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return argv;
}

std::vector<std::string> redirected(const std::string& redirections) {
  // counttab_in appends the program path after this prefix, so it becomes $0 and any later
  // arguments become $@; exec replaces the shell, so the exit status is counttab's own.
  return {"/bin/sh", "-c", "exec \"$0\" \"$@\" " + redirections};
}

std::vector<std::string> unprivileged() {
  // A run that is not root already fails permission checks, so no prefix is needed.
  if (::geteuid() != 0) return {};
  return {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
}

const Dialogue& russian_dialogue() {
  static const Dialogue dialogue{
      "Russian",
      {},
      "Частота кварца(гц) - ",
      {"Нижняя граница нижней частоты (гц)- ", "Верхняя граница нижней частоты (гц)- ",
       "Нижняя граница верхней частоты (гц)- ", "Верхняя граница верхней частоты (гц)- ",
       "Нижняя частота (гц)- ", "Верхняя частота (гц)- "},
      {"--УКВ--", "--КВ--"}};
  return dialogue;
}

const Dialogue& english_dialogue() {
  static const Dialogue dialogue{
      "English",
      {"--lang=en"},
      "Crystal frequency (Hz) - ",
      {"Lower limit of the low frequency (Hz)- ", "Upper limit of the low frequency (Hz)- ",
       "Lower limit of the high frequency (Hz)- ", "Upper limit of the high frequency (Hz)- ",
       "Low frequency (Hz)- ", "High frequency (Hz)- "},
      {"--VHF--", "--HF--"}};
  return dialogue;
}

std::vector<EntryPlace> entry_places(const Dialogue& dialogue) {
  std::vector<EntryPlace> places{{1, dialogue.crystal_prompt}};
  for (int i = 0; i < 6; ++i) places.push_back({3 + i, dialogue.band_prompts.at(i)});
  for (int i = 0; i < 6; ++i) places.push_back({10 + i, dialogue.band_prompts.at(i)});
  return places;
}

void expect_dialogue_on_screen(const PtyHarness& run, const std::vector<std::string>& values,
                               const Dialogue& dialogue) {
  const auto places = entry_places(dialogue);
  // Value i goes with place i, so `values` needs at least 13 entries; at() throws on fewer.
  for (std::size_t i = 0; i < places.size(); ++i) {
    EXPECT_EQ(run.line_text(places[i].line), places[i].prompt + "? " + values.at(i))
        << run.screen_dump();
  }
  EXPECT_EQ(run.line_text(2), dialogue.labels[0]);
  EXPECT_EQ(run.line_text(9), dialogue.labels[1]);
}

std::string stream_dialogue(const std::vector<std::string>& values, const Dialogue& dialogue) {
  std::string text = dialogue.crystal_prompt + "? " + values.at(0) + "\n";
  for (std::size_t band = 0; band < 2; ++band) {
    text += dialogue.labels.at(band) + "\n";
    for (std::size_t i = 0; i < 6; ++i) {
      // Value index 1 + 6 * band + i: the first prompt of the second band takes value 7.
      text += dialogue.band_prompts.at(i) + "? " + values.at(1 + 6 * band + i) + "\n";
    }
  }
  return text;
}

namespace {

int characters(const std::string& utf8) {
  int count = 0;
  // Only bytes that are not UTF-8 continuation bytes (10xxxxxx) are counted, so a two-byte
  // Cyrillic letter counts as one screen column.
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

}  // namespace

bool wait_for_entry(PtyHarness& run, std::size_t index, const Dialogue& dialogue) {
  const EntryPlace place = entry_places(dialogue).at(index);
  // Columns are 1-based: a 10-character prompt fills columns 1 to 10, "?" is in 11, the blank in
  // 12, and the cursor waits at 13.
  const int column = characters(place.prompt) + 3;  // after "? "
  return run.wait_for([&] {
    return run.cursor() == ScreenPosition{place.line, column} &&
           run.line_text(place.line) == place.prompt + "?";
  });
}

bool answer_entries(PtyHarness& run, const std::vector<std::string>& values, std::size_t count,
                    std::size_t first, const Dialogue& dialogue) {
  for (std::size_t i = first; i < count; ++i) {
    if (!wait_for_entry(run, i, dialogue)) return false;
    // "\r" is what the Enter key sends at a terminal.
    run.type(values.at(i) + "\r");
  }
  return true;
}

std::string input_lines(const std::vector<std::string>& values) {
  std::string input;
  for (const std::string& value : values) input += value + "\n";
  return input;
}

std::size_t occurrences(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  // The search restarts one byte after each match, so overlapping matches count: "aa" occurs twice
  // in "aaa".
  for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

std::optional<int> exit_status(const std::optional<int>& wait_status) {
  // A run ended by a signal, or never reaped, has no exit status.
  if (!wait_status || !WIFEXITED(*wait_status)) return std::nullopt;
  return WEXITSTATUS(*wait_status);
}

void expect_piped_fault(const PipedResult& result, int fault, std::uint32_t position) {
  EXPECT_EQ(exit_status(result.status), fault) << result.err;
  // The message must be preceded by a line end and be followed only by the one line end the
  // hand-back adds; the failure text shows at most the last 80 bytes.
  EXPECT_TRUE(result.out.ends_with("\n" + failure_message(fault, position) + "\n"))
      << "output ends: "
      << result.out.substr(result.out.size() - std::min<std::size_t>(80, result.out.size()));
}

void expect_terminal_run_ended(PtyHarness& run, int status, const ScratchDirectory& directory,
                               const std::optional<std::string>& p1) {
  EXPECT_EQ(exit_status(run.wait_exit()), status) << run.screen_dump();
  EXPECT_TRUE(same_modes(run.modes_before(), run.modes_now()));
  EXPECT_EQ(directory.read("P1"), p1);
}

void expect_failure_on_line(const PtyHarness& run, int line, int fault, std::uint32_t position) {
  // The screen line drops the message's trailing blank.
  const std::string message = failure_message(fault, position);
  // Dropping the message's last character leaves exactly what the screen line holds.
  EXPECT_EQ(run.line_text(line), message.substr(0, message.size() - 1)) << run.screen_dump();
}

}  // namespace counttab::testing
