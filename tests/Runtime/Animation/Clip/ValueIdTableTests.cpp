#include <gtest/gtest.h>
#include <zlib.h>
#include <cstring>
#include "Runtime/Animation/Clip/ValueIdTable.h"

TEST(ValueIdTable, IdsAreTheCrcOfTheirNames)
{
    struct Row
    {
        int position;
        const char* name;
    };
    const Row rows[] = {{0, "T"}, {21, "Out"}, {43, "GravityWeight"}, {92, "PositionX"},
                        {95, "QuaternionX"}, {99, "ScaleX"}, {102, "DynamicCurve"}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(GetValueIdTable()[row.position].name, row.name);
        EXPECT_EQ(GetValueId(row.position),
                  uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(row.name), uInt(std::strlen(row.name)))));
    }
    EXPECT_EQ(GetValueIdTable(), GetValueIdTable());
    for (int i = 0; i < kValueIdCount; ++i)
        for (int j = i + 1; j < kValueIdCount; ++j)
            ASSERT_NE(GetValueId(i), GetValueId(j)) << GetValueIdTable()[i].name;
}
