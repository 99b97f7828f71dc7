#include <gtest/gtest.h>
#include <set>
#include <string>
#include "Services/Managed/Game/Strings.h"

namespace
{
using Game::Strings;

TEST(TextKeys, EveryKeyIsListedOnceAndNamesItself)
{
    const std::set<std::string> keys(Strings::kAllKeys, Strings::kAllKeys + Strings::kKeyCount);
    EXPECT_EQ(keys.size(), Strings::kKeyCount);
    EXPECT_EQ(Strings::kKeyCount, 255u);
    const std::pair<const char*, const char*> rows[] = {
        {Strings::T_SHOP_TEASER_1, "T_SHOP_TEASER_1"},
        {Strings::T_ACH_99PROBLEMS_DESC, "T_ACH_99PROBLEMS_DESC"},
        {Strings::T_TEAM_CIV_SHORT, "T_TEAM_CIV_SHORT"},
        {Strings::T_LIKE_US, "T_LIKE_US"},
    };
    for (const auto& row : rows)
    {
        EXPECT_STREQ(row.first, row.second);
        EXPECT_EQ(keys.count(row.second), 1u);
    }
}
} // namespace
