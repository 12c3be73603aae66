#include "cli/arguments.hpp"

#include <algorithm>
#include <array>

#include "platform/cxx20_stand_ins.hpp"

namespace counttab::cli {
namespace {

struct Option {
  std::string_view name;
  bool Arguments::*flag;
  std::string_view summary;
};

constexpr std::array kOptions{
    Option{"--help", &Arguments::help, "show this text and exit"},
    Option{"--version", &Arguments::version, "show the name and version and exit"},
    Option{"--report", &Arguments::report,
           "after a complete run, report what each count stands for"},
};

constexpr std::string_view kDescription =
    "Asks a crystal frequency and, for two frequency bands, six frequencies in\n"
    "hertz, and writes their count values as assembler db lines into the file P1\n"
    "in the current directory (an existing P1 is replaced). The values are typed\n"
    "at the terminal, or read as lines from standard input when that is not a\n"
    "terminal. Ctrl+\\ quits at any time; P1 keeps the lines written so far.\n";

constexpr std::string_view kManual =
    "The manual: man counttab (in the source tree: man -l docs/counttab.1).\n";

}  // namespace

Arguments parse_arguments(std::span<const char* const> arguments) {
  Arguments parsed;
  for (const std::string_view argument : arguments) {
    const auto option = cxx20::find(kOptions, argument, &Option::name);
    if (option == kOptions.end()) {
      parsed.unknown = argument;
      break;
    }
    parsed.*option->flag = true;
  }
  return parsed;
}

std::string help_text() {
  const std::size_t name_width =
      cxx20::max(kOptions, [](const Option& o) { return o.name.size(); }).name.size();
  std::string text = "Usage: counttab [OPTION]\n\n";
  text += kDescription;
  text += "\nOptions:\n";
  for (const Option& option : kOptions) {
    text += "  ";
    text += option.name;
    text.append(name_width + 2 - option.name.size(), ' ');
    text += option.summary;
    text += '\n';
  }
  text += '\n';
  text += kManual;
  return text;
}

std::string version_text() {
  return std::string("counttab ") + COUNTTAB_VERSION + "\n";
}

std::string unknown_argument_text(std::string_view argument) {
  return "counttab: unknown argument '" + std::string(argument) +
         "'\nTry 'counttab --help' for more information.";
}

}  // namespace counttab::cli
