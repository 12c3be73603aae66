#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "process/dialogue_language.hpp"

namespace counttab::cli {

// The status of a command line that is refused.
inline constexpr int kUsageStatus = 2;

// An option given without the value it needs, or with one it does not take.
struct UnfitValue {
  std::string_view option;
  std::optional<std::string_view> value;  // nullopt: none was given
  bool operator==(const UnfitValue&) const = default;
};

// What the command line asks; with no argument, a run. An option is one row
// of the table in arguments.cpp and one flag here.
struct Arguments {
  bool help = false;
  bool version = false;
  bool lang = false;
  bool report = false;
  bool crystals = false;
  bool json = false;
  // The FILE of --crystals=FILE, whose crystals the table ranks instead of
  // the standard ones.
  std::optional<std::string_view> crystal_list;
  // The LANG of --lang=LANG, one of the values the option takes.
  std::optional<std::string_view> language;
  // The first argument that is no option: the command line is refused.
  std::optional<std::string_view> unknown;
  // The name of the first option given again, in either spelling of it
  // (--crystals, --crystals=FILE): the command line is refused, as one of
  // the two would otherwise be dropped unseen.
  std::optional<std::string_view> repeated;
  // The first option whose value does not fit: the command line is refused.
  std::optional<UnfitValue> unfit;
};

// The arguments after the program's name.
Arguments parse_arguments(std::span<const char* const> arguments);

// The language of the dialogue that --lang chose; Russian without it.
process::DialogueLanguage dialogue_language(const Arguments& arguments);

// The usage text of --help: what the program does and asks, where P1 goes,
// how to quit, every option of the table, where the manual is.
std::string help_text();
// "counttab" and the version, one line.
std::string version_text();
// The two lines (without the last line end) for an argument that is no option.
std::string unknown_argument_text(std::string_view argument);
// The two lines (without the last line end) for an option given twice.
std::string repeated_option_text(std::string_view option);
// The two lines (without the last line end) for a value that does not fit its
// option, naming the values the option takes.
std::string unfit_value_text(const UnfitValue& unfit);

}  // namespace counttab::cli
