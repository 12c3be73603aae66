/*
 * Parses the command line into Arguments by matching each argument against a fixed option table,
 * either exactly or as NAME=VALUE for options that take a value. Parsing stops at the first
 * unknown, repeated or unfit argument and records which one it was. The same table lays out the
 * help text and supplies the list of choices for an unfit-value message.
 */
#include "cli/arguments.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "cli/system_help.hpp"
#include "platform/cxx20_stand_ins.hpp"

namespace counttab::cli {
namespace {

struct Option {
  std::string_view name;
  bool Arguments::*flag;
  std::string_view summary;
  // An option that may take a value as NAME=VALUE; its name in the usage.
  std::optional<std::string_view> Arguments::*value = nullptr;
  std::string_view value_name{};
  // When not empty, the option needs a value and takes only these; otherwise
  // its value is optional and free.
  std::span<const std::string_view> choices{};

  // Examples: "--help" stays bare, "--crystals" with a free value gives "--crystals[=FILE]", and
  // "--lang" with choices gives "--lang=LANG".
  std::string usage() const {
    std::string usage(name);
    if (value_name.empty()) return usage;
    if (choices.empty()) return usage.append("[=").append(value_name).append("]");
    return usage.append("=").append(value_name);
  }

  // A free option accepts any value or none. An option with choices fails when no value is given,
  // so a bare "--lang" is refused.
  bool fits(const std::optional<std::string_view>& given) const {
    return choices.empty() ||
           (given && std::find(choices.begin(), choices.end(), *given) != choices.end());
  }
};

// The languages of --lang=LANG.
constexpr std::string_view kEnglishCode = "en";
constexpr std::string_view kRussianCode = "ru";
constexpr std::array kLanguageCodes{kEnglishCode, kRussianCode};

constexpr std::array kOptions{
    Option{"--help", &Arguments::help, "show this text and exit"},
    Option{"--version", &Arguments::version, "show the name and version and exit"},
    Option{"--lang", &Arguments::lang, "ask in LANG: en (English) or ru (Russian, the default)",
           &Arguments::language, "LANG", kLanguageCodes},
    Option{"--report", &Arguments::report,
           "after a complete run, report what each count stands for"},
    Option{"--crystals", &Arguments::crystals,
           "after a complete run, rank the standard crystals by the\n"
           "error their counts give; FILE: one crystal in hertz a line",
           &Arguments::crystal_list, "FILE"},
    Option{"--json", &Arguments::json,
           "after a complete run, write its values, P1 and the report\n"
           "(with --crystals the table too) as one JSON document"},
};

constexpr std::string_view kEndOfOptions = "--";
// The last line of a refused command line.
constexpr std::string_view kTryHelp = "Try 'counttab --help' for more information.";

// The option an argument names, exactly or as NAME=VALUE; with its value.
std::pair<const Option*, std::optional<std::string_view>> option_of(std::string_view argument) {
  if (const auto exact = cxx20::find(kOptions, argument, &Option::name); exact != kOptions.end()) {
    return {exact, std::nullopt};
  }
  // Only the text before the first '=' names the option, so "--lang=en=x" gives the value "en=x".
  // A flag-only option written with '=', such as "--help=1", is unknown.
  const std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos) return {nullptr, std::nullopt};
  const auto named = cxx20::find(kOptions, argument.substr(0, equals), &Option::name);
  if (named == kOptions.end() || named->value == nullptr) return {nullptr, std::nullopt};
  return {named, argument.substr(equals + 1)};
}

constexpr std::string_view kDescription =
    "Asks a crystal frequency and, for two frequency bands, six frequencies in\n"
    "hertz, and writes their count values as assembler db lines into the file P1\n"
    "in the current directory (an existing P1 is replaced). The values are typed\n"
    "at the terminal, or read as lines from standard input when that is not a\n"
    "terminal.\n";

}  // namespace

Arguments parse_arguments(std::span<const char* const> arguments) {
  Arguments parsed;
  std::array<bool, kOptions.size()> given{};
  bool options_ended = false;
  for (const std::string_view argument : arguments) {
    // "--" ends the options, as for GNU tools; the program takes no other argument.
    if (argument == kEndOfOptions && !options_ended) {
      options_ended = true;
      continue;
    }
    const auto [option, value] = option_of(argument);
    // After "--", every later argument is unknown, a second "--" included.
    if (options_ended || option == nullptr) {
      parsed.unknown = argument;
      break;
    }
    // The row index comes from the pointer's distance into the table. exchange marks the row and
    // returns the old mark, so a second use is caught even with another value, as in "--lang=en
    // --lang=ru".
    if (std::exchange(given[static_cast<std::size_t>(option - kOptions.begin())], true)) {
      parsed.repeated = option->name;
      break;
    }
    if (!option->fits(value)) {
      parsed.unfit = UnfitValue{option->name, value};
      break;
    }
    parsed.*option->flag = true;
    // A value option stores its value or nullopt, so a bare "--crystals" sets the flag and leaves
    // crystal_list empty.
    if (option->value != nullptr) parsed.*option->value = value;
  }
  return parsed;
}

process::DialogueLanguage dialogue_language(const Arguments& arguments) {
  // Only the code "en" selects English; an absent --lang gives Russian.
  return arguments.language == kEnglishCode ? process::DialogueLanguage::kEnglish
                                            : process::DialogueLanguage::kRussian;
}

std::string help_text() {
  // The widest usage form, "--crystals[=FILE]" at 17 characters, sets the summary column at 17 + 4
  // = 21, which is two indent spaces plus two gap spaces; the continuation is a newline followed
  // by that many spaces.
  const std::size_t name_width =
      cxx20::max(kOptions, [](const Option& o) { return o.usage().size(); }).usage().size();
  // A summary's next line starts under its first.
  std::string continuation(1 + name_width + 4, ' ');
  continuation.front() = '\n';
  std::string text = "Usage: counttab [OPTION]...\n\n";
  text += kDescription;
  text += help_quit_line();
  text += "\nOptions:\n";
  for (const Option& option : kOptions) {
    const std::string usage = option.usage();
    text += "  " + usage;
    text.append(name_width + 2 - usage.size(), ' ');
    for (const char c : option.summary) text += c == '\n' ? continuation : std::string(1, c);
    text += '\n';
  }
  text += '\n';
  text += help_manual_line();
  return text;
}

std::string version_text() {
  return std::string("counttab ") + COUNTTAB_VERSION + "\n";
}

std::string unknown_argument_text(std::string_view argument) {
  return "counttab: unknown argument '" + std::string(argument) + "'\n" + std::string(kTryHelp);
}

std::string repeated_option_text(std::string_view option) {
  return "counttab: option '" + std::string(option) + "' given twice\n" + std::string(kTryHelp);
}

std::string unfit_value_text(const UnfitValue& unfit) {
  // This relies on unfit.option being a table name, as parse_arguments records it; the choices are
  // then joined with ", " and " or " before the last, giving "en or ru".
  const auto option = cxx20::find(kOptions, unfit.option, &Option::name);
  std::string choices;
  for (std::size_t i = 0; i < option->choices.size(); ++i) {
    if (i > 0) choices += i + 1 == option->choices.size() ? " or " : ", ";
    choices += option->choices[i];
  }
  // A value that was given but is not listed is quoted back. No value at all gives "option
  // '--lang' needs a value: en or ru".
  const std::string said = unfit.value
                               ? "takes " + choices + ", not '" + std::string(*unfit.value) + "'"
                               : "needs a value: " + choices;
  return "counttab: option '" + std::string(unfit.option) + "' " + said + "\n" +
         std::string(kTryHelp);
}

}  // namespace counttab::cli
