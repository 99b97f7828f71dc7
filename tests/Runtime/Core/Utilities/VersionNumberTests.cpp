#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "Runtime/Core/Utilities/VersionNumber.h"

TEST(VersionNumber, ParseVersionNumber)
{
    struct Case
    {
        std::string text;
        uint32_t packed;
    };
    std::vector<Case> cases = {
        {"5.1.0p1", 0x0510A001u},
        {"10.2.3b12", 0x10236012u},
        {"4", 0x04008000u},
        {"", 0u},
        {"3.4.2f1", 0x03428001u},
        {"5.", 0x05008000u},
        {"5.1", 0x05108000u},
        {"5.1.", 0x05108000u},
        {"5.1.0", 0x05108000u},
        {"5.1.0r3", 0x05108003u},
        {"5.1.0a", 0x05104000u},
        {"5.1.0D7", 0x05102007u},
        {"5.1.0P2", 0x0510A002u},
        {"5.1.0x9", 0x05100009u},
        {"5.1.0f123", 0x05108123u},
        {"5.1.0f1234", 0x05108123u},
        {"5.1.0f1x", 0x05108001u},
        {"99.9.9p999", 0x9999A999u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseVersionNumber(c.text), c.packed)
            << "\"" << c.text << "\" gave " << std::hex << ParseVersionNumber(c.text);
}

TEST(VersionNumber, PackedValuesCompareLikeVersions)
{
    std::vector<std::string> ascending = {"3.4.2f1", "4.0.0a1", "4.0.0b3", "4.0.0f1", "4.0.0p1",
                                          "4.0.1f1", "4.1.0f1", "5.1.0p1", "10.2.3b12"};
    for (size_t i = 1; i < ascending.size(); ++i)
        EXPECT_LT(ParseVersionNumber(ascending[i - 1]), ParseVersionNumber(ascending[i]))
            << ascending[i - 1] << " < " << ascending[i];
}
