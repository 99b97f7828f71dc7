// The seeds of the stored-camera fuzz target, as the passes read them. With
// ORVEX_WRITE_FUZZ_SEEDS set they are written into that folder.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"

namespace
{
class CameraFuzzSeeds : public CameraTest
{
protected:
    void AddSeed(const std::string& name, int pass, const StoredBytes& stored)
    {
        StoredBytes seed;
        seed.push_back(uint8_t(pass));
        seed.insert(seed.end(), stored.begin(), stored.end());
        seeds.emplace_back(name, seed);
    }
    std::vector<std::pair<std::string, StoredBytes>> seeds;
};

TEST_F(CameraFuzzSeeds, StoredCamerasOfEachPassReadBack)
{
    Camera& perspective = NewCamera("perspective");
    perspective.SetFieldOfView(75.0f);
    perspective.SetCullingMask(0x21u);
    perspective.SetNormalizedViewportRect(Rectf(0.5f, 0.0f, 0.5f, 1.0f));
    Camera& orthographic = NewCamera("orthographic");
    orthographic.SetOrthographic(true);
    orthographic.SetOrthographicSize(2.5f);
    orthographic.SetClearFlags(2);
    orthographic.SetRenderingPath(3);

    AddSeed("perspective", 0, WriteStored(perspective));
    AddSeed("orthographic", 0, WriteStored(orthographic));
    AddSeed("perspective_tolerant", 2, WriteStored(perspective));
    TypeTree swappedTree, tolerantSwappedTree;
    AddSeed("orthographic_swapped", 1, WriteStoredOtherByteOrder(orthographic, swappedTree));
    AddSeed("orthographic_tolerant_swapped", 3, WriteStoredOtherByteOrder(orthographic, tolerantSwappedTree));

    const char* folder = std::getenv("ORVEX_WRITE_FUZZ_SEEDS");
    for (const auto& seed : seeds)
    {
        SCOPED_TRACE(seed.first);
        const int pass = seed.second[0] & 3;
        const StoredBytes stored(seed.second.begin() + 1, seed.second.end());
        Camera& target = NewCamera("target");
        if (pass == 0)
            EXPECT_TRUE(ReadStored(target, stored));
        else if (pass == 1)
            EXPECT_TRUE(ReadStoredSwapped(target, stored));
        else
        {
            TypeTree own;
            BuildStoredTree(target, own);
            EXPECT_TRUE(ReadStoredTolerant(target, stored, own, pass == 3));
        }
        const Camera& expected = seed.first.rfind("perspective", 0) == 0 ? perspective : orthographic;
        EXPECT_EQ(target.GetOrthographic(), expected.GetOrthographic());
        EXPECT_EQ(target.GetFieldOfView(), expected.GetFieldOfView());
        EXPECT_EQ(target.GetCullingMask(), expected.GetCullingMask());
        EXPECT_EQ(target.GetRenderingPath(), expected.GetRenderingPath());
        if (folder != nullptr)
        {
            std::ofstream out(std::filesystem::path(folder) / seed.first, std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.second.data()), std::streamsize(seed.second.size()));
        }
    }
}
} // namespace
