/*
 * Checks QueryEnvironment, which turns a URL query into environment-style "name=value" entries,
 * one per '&'-separated parameter, so that coprocessor_setting reads an address as it reads a
 * process environment. Empty parameters are dropped, a bare name gains '=', '+' becomes a blank
 * and well-formed %XX escapes are decoded byte by byte, while short or non-hex escapes stay as
 * written.
 */
#include "process/web/query_environment.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process/start_settings.hpp"

namespace counttab::process {
namespace {

// Copies the entries into owned strings before the local environment object goes out of scope.
std::vector<std::string> entries_of(std::string_view query) {
  const QueryEnvironment environment(query);
  return {environment.entries().begin(), environment.entries().end()};
}

TEST(QueryEnvironmentTest, EachParameterIsOneEntry) {
  const struct {
    std::string_view query;
    std::vector<std::string> entries;
  } cases[] = {
      {"", {}},
      {"87=F", {"87=F"}},
      {"87=F&CGASNOWCHK=Y", {"87=F", "CGASNOWCHK=Y"}},
      {"&&87=T&", {"87=T"}},
      {"87", {"87="}},
      {"87=", {"87="}},
      {"87=a=b", {"87=a=b"}},
      {"%38%37=%46", {"87=F"}},
      {"87=+F+", {"87= F "}},
      {"87=%4", {"87=%4"}},
      {"87=%zzF", {"87=%zzF"}},
      {"87=%d0%a4", {"87=\xd0\xa4"}},
  };
  for (const auto& c : cases) EXPECT_EQ(entries_of(c.query), c.entries) << c.query;
}

TEST(QueryEnvironmentTest, TheAddressSettlesTheArithmeticAsTheEnvironmentDoes) {
  using extended::CoprocessorSetting;
  const struct {
    std::string_view query;
    CoprocessorSetting setting;
  } cases[] = {
      {"", CoprocessorSetting::kDetect},      {"87=F", CoprocessorSetting::kOff},
      {"87=false", CoprocessorSetting::kOff}, {"x=1&87=t", CoprocessorSetting::kUse},
      {"87=N", CoprocessorSetting::kDetect},  {"87", CoprocessorSetting::kDetect},
      {"870=F", CoprocessorSetting::kDetect},
  };
  for (const auto& c : cases) {
    // "870=F" stays detect, because the name must match "87" exactly, as in a real environment.
    EXPECT_EQ(coprocessor_setting(QueryEnvironment(c.query).entries()), c.setting) << c.query;
  }
}

}  // namespace
}  // namespace counttab::process
