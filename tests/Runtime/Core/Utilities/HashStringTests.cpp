#include <gtest/gtest.h>
#include "Runtime/Core/Utilities/HashString.h"

namespace
{
TEST(HashString32, GivesTheEngineValues)
{
    struct Case
    {
        const char* text;
        uint32_t hash;
    };
    const Case cases[] = {
        {"", 0x5902879Eu},
        {"a", 0xD94AA0CFu},
        {"abc", 0x02062503u},
        {"OrvexGraphicsQuality", 0xB80683E4u},
        // Bytes from 0x80 are taken as signed (unsigned bytes would give 0xBE1402CF, 0x0E1BEB96, 0xF4A223D9).
        {"\xE9", 0xF0A9D8ECu},
        {"\x80"
         "A",
         0x94592520u},
        {"caf\xC3\xA9", 0xB1230EC5u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hash, HashString32(c.text)) << c.text;
}
} // namespace
