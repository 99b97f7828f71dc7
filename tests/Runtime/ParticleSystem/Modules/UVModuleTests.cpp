// Sheet positions from age, cycles and rows, and the repairs after load.
#include <gtest/gtest.h>
#include <cmath>
#include "Runtime/ParticleSystem/Modules/UVModule.h"
#include "Runtime/ParticleSystem/ParticleArrays.h"

namespace
{
ParticleArrays ParticlesAtAges(std::initializer_list<float> ages)
{
    ParticleArrays p;
    p.Resize(ages.size());
    size_t i = 0;
    for (float age : ages)
    {
        p.randomSeed[i] = uint32_t(7 + i);
        p.startLifetime[i] = 1.0f;
        p.lifetime[i] = 1.0f - age;
        ++i;
    }
    return p;
}
} // namespace

TEST(UVModule, CheckConsistencyRepairsCyclesTilesRowsAndTheScalar)
{
    struct Case
    {
        float cycles;
        int tilesY, rowIndex;
        float scalar;
        float wantCycles;
        int wantTilesY, wantRow;
        float wantScalar;
    };
    const Case cases[] = {
        {2.7f, 4, 5, 1.5f, 2.0f, 4, 3, 1.0f},
        {0.5f, 0, -1, -0.5f, 1.0f, 1, 0, 0.0f},
        {-3.0f, 2, 1, 0.25f, 1.0f, 2, 1, 0.25f},
        {std::nanf(""), 3, 2, std::nanf(""), 1.0f, 3, 2, 0.0f},
    };
    for (const Case& c : cases)
    {
        UVModule module;
        module.cycles = c.cycles;
        module.tilesY = c.tilesY;
        module.rowIndex = c.rowIndex;
        module.frameOverTime.scalar = c.scalar;
        module.animationType = 7;
        module.CheckConsistency();
        EXPECT_EQ(module.cycles, c.wantCycles) << c.cycles;
        EXPECT_EQ(module.tilesY, c.wantTilesY);
        EXPECT_EQ(module.rowIndex, c.wantRow);
        EXPECT_EQ(module.frameOverTime.scalar, c.wantScalar);
        EXPECT_EQ(module.animationType, 1);
    }
}

TEST(UVModule, WholeSheetPositionsWrapWithCycles)
{
    UVModule module;
    module.tilesX = 4;
    module.tilesY = 2;
    module.frameOverTime.scalar = 0.5f;
    ParticleArrays p = ParticlesAtAges({0.1f, 0.9f});
    float frames[2] = {};
    module.Update(p, frames, 0, 2);
    EXPECT_EQ(frames[0], 0.5f);
    EXPECT_EQ(frames[1], 0.5f);
    // A rising curve and two cycles: age 0.75 is 1.5 through, position 0.5.
    module.frameOverTime.minMaxState = kMMCCurve;
    module.frameOverTime.scalar = 1.0f;
    const KeyframeTpl<float> rising[2] = {KeyframeTpl<float>(0.0f, 0.0f, 1.0f, 1.0f),
                                          KeyframeTpl<float>(1.0f, 1.0f, 1.0f, 1.0f)};
    module.frameOverTime.maxCurve.Assign(rising, rising + 2);
    module.cycles = 2.0f;
    p = ParticlesAtAges({0.75f, 1.0f});
    module.Update(p, frames, 0, 2);
    EXPECT_NEAR(frames[0], 0.5f, 1e-4f);
    EXPECT_NEAR(frames[1], 0.0f, 1e-4f) << "the end of the last cycle wraps to the first tile";
}

TEST(UVModule, SingleRowStaysInsideItsRow)
{
    UVModule module;
    module.tilesX = 4;
    module.tilesY = 4;
    module.animationType = UVModule::kSingleRow;
    module.randomRow = false;
    module.rowIndex = 2;
    module.frameOverTime.scalar = 0.25f;
    ParticleArrays p = ParticlesAtAges({0.5f});
    float frame = 0.0f;
    module.Update(p, &frame, 0, 1);
    EXPECT_NEAR(frame, 0.5625f, 1e-6f);
    EXPECT_EQ(int(frame * 16.0f), 9);
    // Random rows: each particle keeps one row, and every row is a row of the sheet.
    module.randomRow = true;
    p = ParticlesAtAges({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f});
    float frames[8] = {};
    module.Update(p, frames, 0, 8);
    float again[8] = {};
    module.Update(p, again, 0, 8);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(frames[i], again[i]);
        EXPECT_GE(frames[i], 0.0f);
        EXPECT_LT(frames[i], 1.0f);
        const float rowStart = std::floor(frames[i] * 4.0f) / 4.0f;
        EXPECT_NEAR(frames[i] - rowStart, 0.25f * 0.25f, 1e-5f) << i;
    }
}

TEST(UVModule, LastRowOfAHugeSheetStaysBelowOne)
{
    // At this size the last row's start rounds to 1 in float.
    UVModule module;
    module.tilesX = 1364283729;
    module.tilesY = 1364283729;
    module.animationType = UVModule::kSingleRow;
    module.randomRow = false;
    module.rowIndex = module.tilesY - 1;
    module.frameOverTime.scalar = 0.0f;
    module.CheckConsistency();
    ParticleArrays p = ParticlesAtAges({0.0f, 0.5f});
    float frames[2] = {2.0f, 2.0f};
    module.Update(p, frames, 0, 2);
    for (float frame : frames)
    {
        EXPECT_GE(frame, 0.99f);
        EXPECT_LT(frame, 1.0f);
    }
}
