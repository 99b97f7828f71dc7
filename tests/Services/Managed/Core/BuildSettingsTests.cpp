#include <gtest/gtest.h>
#include "Services/Managed/Core/BuildSettings.h"

namespace
{
TEST(ServiceBuildSettingsTest, EntriesCommentsAndBadLines)
{
    const kvinternal::BuildSettingsText parsed =
        kvinternal::ParseBuildSettings("# account identifiers\n"
                                       "google.application.identifier = UA-00000000-0\r\n"
                                       "\n"
                                       "  server.url =  https://rewards.test/a=b  \n"
                                       "no entry here\n"
                                       "= value without key\n"
                                       "bad key = v\n"
                                       "token=\n"
                                       "google.application.identifier = UA-11111111-1");
    const std::map<std::string, std::string> expected{{"google.application.identifier", "UA-11111111-1"},
                                                      {"server.url", "https://rewards.test/a=b"},
                                                      {"token", ""}};
    EXPECT_EQ(parsed.values, expected);
    EXPECT_EQ(parsed.badLines, (std::vector<size_t>{5, 6, 7}));
}

TEST(ServiceBuildSettingsTest, TheTestsSettingsReplaceTheFileAndNullGoesBack)
{
    const std::map<std::string, std::string> values{{"privacy.policy.url", "https://policy.test/"}};
    kvinternal::SetBuildSettings(&values);
    EXPECT_EQ(kvinternal::GetBuildSetting("privacy.policy.url"), std::optional<std::string>("https://policy.test/"));
    EXPECT_EQ(kvinternal::GetBuildSetting("absent"), std::nullopt);
    kvinternal::SetBuildSettings(nullptr);
}
} // namespace
