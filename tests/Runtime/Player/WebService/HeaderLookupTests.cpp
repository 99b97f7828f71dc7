#include <gtest/gtest.h>
#include "Runtime/Player/WebService/HeaderLookup.h"

TEST(HeaderLookup, HeaderNamesMatchWithoutRegardToCase)
{
    struct Case
    {
        std::string storedName;
        bool found;
    };
    const std::vector<Case> cases = {
        {"ETag", true}, {"ETAG", true}, {"Etag", true}, {"etag", true}, {"eTaG", true}, {"ETag2", false}, {"E-Tag", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.storedName);
        WebRequestHeaderMap headers = {{"Content-Type", "text/plain"}, {c.storedName, "\"v1\""}};
        std::string value = "unchanged";
        EXPECT_EQ(FindHeaderValue(headers, "ETag", value), c.found);
        EXPECT_EQ(value, c.found ? "\"v1\"" : "unchanged");
    }
    std::string value;
    EXPECT_FALSE(FindHeaderValue(WebRequestHeaderMap(), "ETag", value));
    // The exact spelling wins over another one.
    WebRequestHeaderMap both = {{"ETAG", "upper"}, {"ETag", "exact"}};
    EXPECT_TRUE(FindHeaderValue(both, "ETag", value));
    EXPECT_EQ(value, "exact");
}

TEST(HeaderLookup, ToUpperCopyChangesOnlyAsciiLetters)
{
    EXPECT_EQ(ToUpperCopy("If-None-Match"), "IF-NONE-MATCH");
    EXPECT_EQ(ToUpperCopy("a1_z\xc3\xa9"), "A1_Z\xc3\xa9");
    EXPECT_EQ(ToUpperCopy(""), "");
}
