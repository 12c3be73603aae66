/*
 * Tests parse_arguments and the texts the command line shows. Each case table pairs an argument
 * list with what the parsed Arguments must hold: the flags, crystal_list, the language, and the
 * first refusal, kept in unknown, repeated or unfit. The cases show that parsing goes left to
 * right and stops at the first fault, so at most one refusal is set and later arguments go unseen.
 * The last tests check the help, version and refusal texts, in full or by their required pieces.
 */
#include "cli/arguments.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/system_help.hpp"

namespace counttab::cli {
namespace {

Arguments parse(const std::vector<const char*>& arguments) {
  return parse_arguments(arguments);
}

// "--" alone ends the options and asks nothing.
TEST(ArgumentsTest, EachOptionSetsItsFlagAndNoArgumentIsARun) {
  struct Case {
    std::vector<const char*> arguments;
    bool help;
    bool version;
    bool report;
    bool json = false;
  };
  // The flags are independent of each other: --version with --help sets both. json defaults to
  // false, so most rows leave it out.
  const Case cases[] = {{{}, false, false, false},
                        {{"--help"}, true, false, false},
                        {{"--version"}, false, true, false},
                        {{"--version", "--help"}, true, true, false},
                        {{"--report"}, false, false, true},
                        {{"--report", "--help"}, true, false, true},
                        {{"--json"}, false, false, false, true},
                        {{"--json", "--report"}, false, false, true, true},
                        {{"--"}, false, false, false},
                        {{"--report", "--"}, false, false, true}};
  for (const Case& c : cases) {
    const Arguments parsed = parse(c.arguments);
    // The argument count is streamed as the failure label, so rows of the same length share a
    // label.
    EXPECT_EQ(parsed.help, c.help) << c.arguments.size();
    EXPECT_EQ(parsed.version, c.version) << c.arguments.size();
    EXPECT_EQ(parsed.report, c.report) << c.arguments.size();
    EXPECT_EQ(parsed.json, c.json) << c.arguments.size();
    EXPECT_FALSE(parsed.unknown.has_value());
    EXPECT_FALSE(parsed.repeated.has_value());
  }
}

// Only the exact long names count; the first argument that is none refuses
// the whole command line, whatever came before it. After "--", which ends the
// options, every argument is none.
TEST(ArgumentsTest, TheFirstArgumentThatIsNoOptionIsUnknown) {
  struct Case {
    std::vector<const char*> arguments;
    const char* unknown;
  };
  // Matching is exact. A short form, other letter case, an attached value or a name without dashes
  // is not an option, and an empty argument is refused as itself. In the "--help", "P1", "--x"
  // row, --help is accepted, P1 is named, and --x is never reached. After "--", even a second "--"
  // is an ordinary argument.
  const Case cases[] = {{{"-h"}, "-h"},
                        {{"--HELP"}, "--HELP"},
                        {{"--help=x"}, "--help=x"},
                        {{"help"}, "help"},
                        {{""}, ""},
                        {{"--help", "P1", "--x"}, "P1"},
                        {{"--", "--help"}, "--help"},
                        {{"--", "--"}, "--"},
                        {{"--report", "--", "P1"}, "P1"},
                        {{"--json=x"}, "--json=x"}};
  for (const Case& c : cases) {
    EXPECT_EQ(parse(c.arguments).unknown, c.unknown);
  }
}

// --crystals alone ranks the standard crystals, --crystals=FILE those of
// FILE. Only it takes a value.
TEST(ArgumentsTest, CrystalsTakesAnOptionalFile) {
  struct Case {
    std::vector<const char*> arguments;
    bool crystals;
    std::optional<std::string_view> list;
    std::optional<std::string_view> unknown;
  };
  // The value is everything after the first '=', so a=b stays whole, and an empty value is kept as
  // "", which differs from no value. A separate word after --crystals is not its value; it is
  // refused as unknown. A misspelt name, or a value on an option that takes none, is unknown too.
  const Case cases[] = {
      {{"--crystals"}, true, std::nullopt, std::nullopt},
      {{"--crystals=list.txt"}, true, "list.txt", std::nullopt},
      {{"--report", "--crystals=a=b"}, true, "a=b", std::nullopt},
      {{"--crystals="}, true, "", std::nullopt},
      {{"--crystals", "list.txt"}, true, std::nullopt, "list.txt"},
      {{"--crystal=a"}, false, std::nullopt, "--crystal=a"},
      {{"--report=a"}, false, std::nullopt, "--report=a"},
      {{"=a"}, false, std::nullopt, "=a"},
  };
  for (const Case& c : cases) {
    const Arguments parsed = parse(c.arguments);
    EXPECT_EQ(parsed.crystals, c.crystals) << c.arguments.back();
    EXPECT_EQ(parsed.crystal_list, c.list) << c.arguments.back();
    EXPECT_EQ(parsed.unknown, c.unknown) << c.arguments.back();
  }
}

// An option given a second time, in either spelling, refuses the command line
// rather than dropping one of the two; the first fault of the line is the one
// named, and after "--" nothing is an option.
TEST(ArgumentsTest, AnOptionGivenTwiceIsRefused) {
  struct Case {
    std::vector<const char*> arguments;
    std::optional<std::string_view> repeated;
    std::optional<std::string_view> unknown;
  };
  // The bare and valued forms of --crystals count as one option, even when the two values are
  // equal. When P1 comes first, unknown is set and the later repeat is never reported. After "--",
  // a second --report is unknown, not a repeat.
  const Case cases[] = {
      {{"--help", "--help"}, "--help", std::nullopt},
      {{"--version", "--report", "--version"}, "--version", std::nullopt},
      {{"--report", "--crystals", "--report"}, "--report", std::nullopt},
      {{"--crystals=a", "--crystals"}, "--crystals", std::nullopt},
      {{"--crystals", "--crystals=a"}, "--crystals", std::nullopt},
      {{"--crystals=missing", "--crystals=x"}, "--crystals", std::nullopt},
      {{"--crystals=a", "--crystals=a"}, "--crystals", std::nullopt},
      {{"--report", "--report", "P1"}, "--report", std::nullopt},
      {{"--json", "--crystals", "--json"}, "--json", std::nullopt},
      {{"P1", "--report", "--report"}, std::nullopt, "P1"},
      {{"--report", "--", "--report"}, std::nullopt, "--report"},
  };
  for (const Case& c : cases) {
    const Arguments parsed = parse(c.arguments);
    EXPECT_EQ(parsed.repeated, c.repeated) << c.arguments.back();
    EXPECT_EQ(parsed.unknown, c.unknown) << c.arguments.back();
  }
  // The refusal names the option and points to --help in a second line, with no newline at the
  // end.
  EXPECT_EQ(repeated_option_text("--crystals"),
            "counttab: option '--crystals' given twice\n"
            "Try 'counttab --help' for more information.");
}

// --lang needs one of its two values; the first fault of the line is the one
// named, and a language given twice is refused as any option is.
TEST(ArgumentsTest, LangTakesEnglishOrRussian) {
  using enum process::DialogueLanguage;
  struct Case {
    std::vector<const char*> arguments;
    process::DialogueLanguage language;
    std::optional<UnfitValue> unfit;
    std::optional<std::string_view> repeated;
  };
  // A nullopt value means --lang came with no '=' at all.
  const auto unfit = [](std::optional<std::string_view> value) {
    return UnfitValue{.option = "--lang", .value = value};
  };
  // Values must match exactly: upper case, a trailing blank and an empty value are all unfit.
  // --lang does not take the next word as its value. In rows with both an unfit value and a
  // repeat, whichever comes first is the one reported. A second --lang is refused even when it
  // names the same value, and the first value stays in effect.
  const Case cases[] = {
      {{}, kRussian, std::nullopt, std::nullopt},
      {{"--lang=en"}, kEnglish, std::nullopt, std::nullopt},
      {{"--lang=ru"}, kRussian, std::nullopt, std::nullopt},
      {{"--report", "--lang=en", "--crystals=list"}, kEnglish, std::nullopt, std::nullopt},
      {{"--lang=ru", "--"}, kRussian, std::nullopt, std::nullopt},
      {{"--lang=de"}, kRussian, unfit("de"), std::nullopt},
      {{"--lang=EN"}, kRussian, unfit("EN"), std::nullopt},
      {{"--lang=en "}, kRussian, unfit("en "), std::nullopt},
      {{"--lang="}, kRussian, unfit(""), std::nullopt},
      {{"--lang"}, kRussian, unfit(std::nullopt), std::nullopt},
      {{"--report", "--lang", "en"}, kRussian, unfit(std::nullopt), std::nullopt},
      {{"--lang=xx", "--report", "--report"}, kRussian, unfit("xx"), std::nullopt},
      {{"--report", "--report", "--lang=xx"}, kRussian, std::nullopt, "--report"},
      {{"--lang=en", "--lang=en"}, kEnglish, std::nullopt, "--lang"},
      {{"--lang=en", "--lang=ru"}, kEnglish, std::nullopt, "--lang"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const char* argument : c.arguments) line += std::string(argument) + " ";
    SCOPED_TRACE(line);
    const Arguments parsed = parse(c.arguments);
    // The language stays Russian unless a fitting --lang was read before any fault.
    EXPECT_EQ(dialogue_language(parsed), c.language);
    EXPECT_EQ(parsed.unfit, c.unfit);
    EXPECT_EQ(parsed.repeated, c.repeated);
    EXPECT_FALSE(parsed.unknown.has_value()) << "refused before any later argument is seen";
  }
  // The other options of a line with --lang keep what they ask.
  const Arguments with_others = parse({"--report", "--lang=en", "--crystals=list"});
  EXPECT_TRUE(with_others.report);
  EXPECT_EQ(with_others.crystal_list, "list");
}

TEST(ArgumentsTest, AnUnfitLanguageIsToldWithTheValuesItTakes) {
  EXPECT_EQ(unfit_value_text({.option = "--lang", .value = "de"}),
            "counttab: option '--lang' takes en or ru, not 'de'\n"
            "Try 'counttab --help' for more information.");
  EXPECT_EQ(unfit_value_text({.option = "--lang", .value = std::nullopt}),
            "counttab: option '--lang' needs a value: en or ru\n"
            "Try 'counttab --help' for more information.");
}

TEST(ArgumentsTest, HelpSaysWhatIsAskedWhereP1GoesHowToQuitAndListsEveryOption) {
  const std::string help = help_text();
  EXPECT_TRUE(help.starts_with("Usage: counttab [OPTION]...\n\n"));
  // Each piece is found as a substring together with its surrounding newlines, so every option
  // line must start a line and have its description at the shown column.
  for (const char* part :
       {"crystal frequency", "P1\nin the current directory", "terminal.\n",
        "\n  --help             show this text and exit\n",
        "\n  --version          show the name and version and exit\n",
        "\n  --lang=LANG        ask in LANG: en (English) or ru (Russian, the default)\n",
        "\n  --report           after a complete run, report what each count stands for\n",
        ("\n  --crystals[=FILE]  after a complete run, rank the standard crystals by the\n"
         "                     error their counts give; FILE: one crystal in hertz a line\n"),
        ("\n  --json             after a complete run, write its values, P1 and the report\n"
         "                     (with --crystals the table too) as one JSON document\n")}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
  // The system's own notes: how to quit after the description, the manual last.
  EXPECT_NE(help.find(std::string("terminal.\n") + std::string(help_quit_line())),
            std::string::npos);
  // The quit line must follow the description's last words directly, and the manual line must
  // close the text after an empty line.
  EXPECT_TRUE(help.ends_with(std::string("\n\n") + std::string(help_manual_line())));
}

TEST(ArgumentsTest, VersionAndUnknownArgumentLines) {
  // The version text ends in a newline, while the refusal texts end without one.
  EXPECT_EQ(version_text(), std::string("counttab ") + COUNTTAB_VERSION + "\n");
  EXPECT_EQ(unknown_argument_text("-x"),
            "counttab: unknown argument '-x'\nTry 'counttab --help' for more information.");
}

}  // namespace
}  // namespace counttab::cli
