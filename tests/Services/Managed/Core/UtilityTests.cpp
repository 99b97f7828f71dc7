#include <gtest/gtest.h>
#include <cstdint>
#include "Services/Managed/Core/Utility.h"

TEST(ServiceUtilityTest, NumbersTakeOneSignAtMost)
{
    int32_t value = 7;
    EXPECT_TRUE(kvutil::Utility::TryParseInt32(" +12 ", value));
    EXPECT_EQ(value, 12);
    EXPECT_TRUE(kvutil::Utility::TryParseInt32("-12", value));
    EXPECT_EQ(value, -12);
    value = 7;
    EXPECT_FALSE(kvutil::Utility::TryParseInt32("+-12", value));
    EXPECT_FALSE(kvutil::Utility::TryParseInt32("++12", value));
    EXPECT_FALSE(kvutil::Utility::TryParseInt32("--12", value));
    EXPECT_EQ(value, 7);
    float number = 1.5f;
    EXPECT_FALSE(kvutil::Utility::TryParseFloat("+-0.5", number));
    EXPECT_EQ(number, 1.5f);
    EXPECT_TRUE(kvutil::Utility::TryParseFloat("+0.5", number));
    EXPECT_EQ(number, 0.5f);
}
