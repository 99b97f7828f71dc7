// The seeds of the stored-mesh fuzz target, as the passes read them. With
// ORVEX_WRITE_FUZZ_SEEDS set they are written into that folder.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "tests/Runtime/Filters/Mesh/MeshTestSupport.h"
#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"

namespace
{
class MeshFuzzSeeds : public MeshTest
{
};

TEST_F(MeshFuzzSeeds, StoredMeshesReadBackWithTheirGeometry)
{
    Mesh& strip = MeshWithVertices(5);
    const ColorRGBA32 colors[5] = {};
    strip.SetColors32(colors, 5);
    const int32_t indices[5] = {0, 1, 2, 3, 4};
    strip.SetIndicesFromScript(indices, 5, 0, kMeshTopologyTriangleStrip);
    Mesh& skinned = MeshWithVertices(4);
    std::vector<Vector2f> uv(4, Vector2f(0.25f, 0.75f));
    skinned.SetUv2D(0, uv.data(), 4);
    BoneInfluence skin[4];
    for (int i = 0; i < 4; ++i)
    {
        skin[i].weight[0] = 0.75f;
        skin[i].weight[1] = 0.25f;
        skin[i].boneIndex[1] = i;
    }
    skinned.SetBoneWeights(skin, 4);
    const int32_t triangle[3] = {0, 2, 3};
    skinned.SetIndicesFromScript(triangle, 3, 0, kMeshTopologyTriangles);
    Mesh& compressed = MeshWithVertices(4);
    compressed.SetIndicesFromScript(triangle, 3, 0, kMeshTopologyTriangles);
    compressed.SetBoneWeights(skin, 4);
    compressed.SetMeshCompression(2);

    std::vector<std::pair<std::string, StoredBytes>> seeds;
    auto add = [&seeds](const std::string& name, int pass, const StoredBytes& stored) {
        StoredBytes seed(1, uint8_t(pass));
        seed.insert(seed.end(), stored.begin(), stored.end());
        seeds.push_back({name, seed});
    };
    add("strip", 0, WriteStored(strip));
    add("skinned_tolerant", 2, WriteStored(skinned));
    add("compressed", 0, WriteStored(compressed));
    // The other byte order reverses the indices and vertex components inside their blocks too.
    Mesh& reversed = NewMesh();
    ASSERT_TRUE(CopySerialized(skinned, reversed));
    reversed.ByteSwapIndices();
    reversed.GetVertexData().ByteSwap();
    TypeTree tree;
    add("skinned_swapped", 1, WriteStoredOtherByteOrder(reversed, tree));
    TypeTree compressedTree;
    add("compressed_tolerant_swapped", 3, WriteStoredOtherByteOrder(compressed, compressedTree));

    const char* folder = std::getenv("ORVEX_WRITE_FUZZ_SEEDS");
    for (const auto& seed : seeds)
    {
        SCOPED_TRACE(seed.first);
        const int pass = seed.second[0];
        const StoredBytes stored(seed.second.begin() + 1, seed.second.end());
        Mesh& read = NewMesh();
        if (pass == 0)
            EXPECT_TRUE(ReadStored(read, stored));
        else if (pass == 1)
            EXPECT_TRUE(ReadStoredSwapped(read, stored));
        else
        {
            TypeTree own;
            BuildStoredTree(read, own);
            EXPECT_TRUE(ReadStoredTolerant(read, stored, own, pass == 3));
        }
        EXPECT_GE(read.GetVertexCount(), 4u);
        EXPECT_GE(read.GetIndexBuffer().size(), 6u);
        if (folder != nullptr)
        {
            std::ofstream out(std::filesystem::path(folder) / seed.first, std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.second.data()), std::streamsize(seed.second.size()));
        }
    }
}
} // namespace
