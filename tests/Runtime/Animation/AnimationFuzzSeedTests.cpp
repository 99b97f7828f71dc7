// The seeds of the stored clip fuzz target, as its passes read them. With
// ORVEX_WRITE_FUZZ_SEEDS set they are written into that folder.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "Runtime/Animation/AnimationClip.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"

namespace AnimationFuzzSeedTestsFile
{
using namespace animtest;

namespace
{
class AnimationFuzzSeeds : public ClipTest
{
protected:
    // The first byte: pass in bits 0-1, the skip flag in bit 2.
    void AddSeed(const std::string& name, int pass, AnimationClip& clip)
    {
        StoredBytes stored;
        if (pass == 1 || pass == 3)
        {
            TypeTree tree;
            stored = WriteStoredOtherByteOrder(clip, tree);
        }
        else
            stored = WriteStored(clip);
        StoredBytes seed;
        seed.push_back(uint8_t(pass));
        seed.insert(seed.end(), stored.begin(), stored.end());
        m_Seeds.push_back({name, seed});
    }
    std::vector<std::pair<std::string, StoredBytes>> m_Seeds;
};
} // namespace

TEST_F(AnimationFuzzSeeds, StoredClipsOfEachPassReadBack)
{
    AnimationClip& plain = MakeClip("walk");
    plain.SetLegacy(true);
    plain.SetWrapMode(AnimationClip::kWrapLoop);
    plain.GetPositionCurves().push_back(MakeVectorCurve("Arm/Hand", {{0.0f, Vector3f(0, 0, 0)}, {1.0f, Vector3f(1, 0, 0)}}));
    plain.GetFloatCurves().push_back(MakeFloatCurve("", "_Color.a", 21, {{0.0f, 1.0f}, {0.5f, 0.0f}}));
    AnimationEvent step;
    step.time = 0.5f;
    step.functionName = "Step";
    plain.GetEvents().push_back(step);
    AnimationClip& compressed = MakeClip("turn");
    compressed.SetCompressed(true);
    compressed.GetRotationCurves().push_back(MakeRotationCurve("Arm", {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 2.0f}}));
    compressed.GetScaleCurves().push_back(MakeVectorCurve("", {{0.0f, Vector3f(1, 1, 1)}, {2.0f, Vector3f(2, 2, 2)}}));

    AddSeed("plain", 0, plain);
    AddSeed("plain_swapped", 1, plain);
    AddSeed("plain_tolerant", 2, plain);
    AddSeed("compressed", 0, compressed);
    AddSeed("compressed_tolerant_swapped", 3, compressed);

    const char* folder = std::getenv("ORVEX_WRITE_FUZZ_SEEDS");
    for (const auto& seed : m_Seeds)
    {
        SCOPED_TRACE(seed.first);
        const int pass = seed.second[0] & 3;
        const StoredBytes stored(seed.second.begin() + 1, seed.second.end());
        AnimationClip& back = MakeClip("back");
        AnimationClip& writer = seed.first.rfind("plain", 0) == 0 ? plain : compressed;
        TypeTree tree;
        BuildStoredTree(writer, tree);
        bool ok = false;
        if (pass == 0)
            ok = ReadStored(back, stored);
        else if (pass == 1)
            ok = ReadStoredSwapped(back, stored);
        else
            ok = ReadStoredTolerant(back, stored, tree, pass == 3);
        ASSERT_TRUE(ok);
        EXPECT_EQ(back.GetRotationCurves().size(), writer.GetRotationCurves().size());
        EXPECT_EQ(back.GetPositionCurves().size(), writer.GetPositionCurves().size());
        EXPECT_EQ(back.GetEvents().size(), writer.GetEvents().size());
        if (folder != nullptr)
        {
            std::ofstream out(std::filesystem::path(folder) / seed.first, std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.second.data()), std::streamsize(seed.second.size()));
        }
    }
}
} // namespace AnimationFuzzSeedTestsFile
