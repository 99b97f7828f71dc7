#include <gtest/gtest.h>
#include <zlib.h>
#include <cstring>
#include "Runtime/Animation/Human/HumanCurveTable.h"
#include "Runtime/Animation/Human/HumanNames.h"

namespace
{
uint32_t Crc(const char* text)
{
    return uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(text), uInt(std::strlen(text))));
}
} // namespace

TEST(HumanCurveTable, NamesAtTheirPositions)
{
    struct Row
    {
        int position;
        const char* name;
    };
    const Row rows[] = {{0, "MotionT.x"},
                        {13, "RootQ.w"},
                        {14, "LeftFootT.x"},
                        {17, "LeftFootQ.x"},
                        {41, "RightHandQ.w"},
                        {42, "Spine Front-Back"},
                        {93, "Right Hand In-Out"},
                        {94, "LeftHand.Thumb.1 Stretched"},
                        {95, "LeftHand.Thumb.Spread"},
                        {113, "LeftHand.Little.3 Stretched"},
                        {114, "RightHand.Thumb.1 Stretched"},
                        {133, "RightHand.Little.3 Stretched"}};
    for (const Row& row : rows)
    {
        EXPECT_STREQ(GetHumanCurveName(row.position), row.name);
        EXPECT_EQ(HumanCurveIndexFromId(Crc(row.name)), row.position) << row.name;
    }
    EXPECT_EQ(HumanCurveIndexFromId(Crc("MotionT.x")), 0);
    EXPECT_EQ(HumanCurveIndexFromId(Crc("Arm/Hand")), -1);
}

TEST(HumanCurveTable, IdsSortedAndEveryPositionOnce)
{
    const HumanCurveTable& table = GetHumanCurveTable();
    bool seen[kHumanCurveCount] = {};
    for (int i = 0; i < kHumanCurveCount; ++i)
    {
        if (i > 0)
        {
            EXPECT_LT(table.ids[i - 1].id, table.ids[i].id);
        }
        ASSERT_GE(table.ids[i].position, 0);
        ASSERT_LT(table.ids[i].position, kHumanCurveCount);
        EXPECT_FALSE(seen[table.ids[i].position]);
        seen[table.ids[i].position] = true;
        EXPECT_EQ(table.ids[i].id, Crc(table.names[table.ids[i].position]));
    }
}

TEST(HumanNames, TablesAndGoalBones)
{
    EXPECT_STREQ(GetBoneName(0), "Hips");
    EXPECT_STREQ(GetBoneName(23), "Jaw");
    EXPECT_STREQ(GetFingerName(4), "Little");
    EXPECT_STREQ(GetPhalanxName(2), "Distal");
    EXPECT_STREQ(GetFingerValueName(1), "Spread");
    EXPECT_STREQ(GetMuscleName(51), "Right Hand In-Out");
    EXPECT_STREQ(GetBoneName(GetGoalBone(2)), "LeftHand");
}
