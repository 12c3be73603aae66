#include "cli/arguments.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace counttab::cli {
namespace {

Arguments parse(const std::vector<const char*>& arguments) {
  return parse_arguments(arguments);
}

TEST(ArgumentsTest, EachOptionSetsItsFlagAndNoArgumentIsARun) {
  struct Case {
    std::vector<const char*> arguments;
    bool help;
    bool version;
    bool report;
  };
  const Case cases[] = {{{}, false, false, false},
                        {{"--help"}, true, false, false},
                        {{"--version"}, false, true, false},
                        {{"--version", "--help"}, true, true, false},
                        {{"--help", "--help"}, true, false, false},
                        {{"--report"}, false, false, true},
                        {{"--report", "--help"}, true, false, true}};
  for (const Case& c : cases) {
    const Arguments parsed = parse(c.arguments);
    EXPECT_EQ(parsed.help, c.help) << c.arguments.size();
    EXPECT_EQ(parsed.version, c.version) << c.arguments.size();
    EXPECT_EQ(parsed.report, c.report) << c.arguments.size();
    EXPECT_FALSE(parsed.unknown.has_value());
  }
}

// Only the exact long names count; the first argument that is none refuses
// the whole command line, whatever came before it.
TEST(ArgumentsTest, TheFirstArgumentThatIsNoOptionIsUnknown) {
  struct Case {
    std::vector<const char*> arguments;
    const char* unknown;
  };
  const Case cases[] = {{{"-h"}, "-h"},
                        {{"--HELP"}, "--HELP"},
                        {{"--help=x"}, "--help=x"},
                        {{"help"}, "help"},
                        {{""}, ""},
                        {{"--help", "P1", "--x"}, "P1"},
                        {{"--"}, "--"}};
  for (const Case& c : cases) {
    EXPECT_EQ(parse(c.arguments).unknown, c.unknown);
  }
}

TEST(ArgumentsTest, HelpSaysWhatIsAskedWhereP1GoesHowToQuitAndListsEveryOption) {
  const std::string help = help_text();
  EXPECT_TRUE(help.starts_with("Usage: counttab [OPTION]\n"));
  for (const char* part :
       {"crystal frequency", "P1\nin the current directory", "Ctrl+\\ quits",
        "\n  --help     show this text and exit\n",
        "\n  --version  show the name and version and exit\n",
        "\n  --report   after a complete run, report what each count stands for\n",
        "man -l docs/counttab.1"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
  EXPECT_TRUE(help.ends_with(".\n"));
}

TEST(ArgumentsTest, VersionAndUnknownArgumentLines) {
  EXPECT_EQ(version_text(), std::string("counttab ") + COUNTTAB_VERSION + "\n");
  EXPECT_EQ(unknown_argument_text("-x"),
            "counttab: unknown argument '-x'\nTry 'counttab --help' for more information.");
}

}  // namespace
}  // namespace counttab::cli
