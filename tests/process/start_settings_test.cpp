#include "process/start_settings.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace counttab::process {
namespace {

using extended::CoprocessorSetting;

TEST(StartSettingsTest, ValueStartsAfterTheNameAndOneEqualsSignOrBlank) {
  struct Case {
    std::vector<const char*> environment;
    std::optional<char> initial;
  };
  const Case cases[] = {
      {{"87=F"}, 'F'},
      {{"87 F"}, 'F'},            // a blank serves as the separator too
      {{"87==F"}, '='},           // only one separator is skipped
      {{"87= F"}, ' '},           // blanks after it belong to the value
      {{"87=yes"}, 'y'},          // only the first character counts
      {{"87="}, std::nullopt},    // empty value
      {{"87"}, std::nullopt},     // no separator at all
      {{"870=F"}, std::nullopt},  // a longer name
      {{"X87=F"}, std::nullopt},  // the name must start the entry
      {{"PATH=/bin", "HOME=/", "87=t"}, 't'},
      {{"87=N", "87=F"}, 'N'},  // the first entry that counts decides
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(setting_initial(c.environment, "87"), c.initial)
        << (c.environment.empty() ? "(empty)" : c.environment.front());
  }
}

TEST(StartSettingsTest, CoprocessorSettingFollowsTheFirstCharacterInEitherCase) {
  struct Case {
    const char* entry;
    CoprocessorSetting setting;
  };
  const Case cases[] = {
      {"87=F", CoprocessorSetting::kOff},     {"87=f", CoprocessorSetting::kOff},
      {"87=false", CoprocessorSetting::kOff}, {"87=Y", CoprocessorSetting::kUse},
      {"87=y", CoprocessorSetting::kUse},     {"87=T", CoprocessorSetting::kUse},
      {"87=t", CoprocessorSetting::kUse},     {"87=N", CoprocessorSetting::kDetect},
      {"87=", CoprocessorSetting::kDetect},   {"87=0", CoprocessorSetting::kDetect},
      {"88=F", CoprocessorSetting::kDetect},
  };
  for (const Case& c : cases) {
    const std::vector<const char*> environment{c.entry};
    EXPECT_EQ(coprocessor_setting(environment), c.setting) << c.entry;
  }
  EXPECT_EQ(coprocessor_setting({}), CoprocessorSetting::kDetect);
}

}  // namespace
}  // namespace counttab::process
