// The seeds of the stored-renderer fuzz target, as the passes read them, and the builder's
// renderer level as a seed of the serialized-file target. With ORVEX_WRITE_FUZZ_SEEDS set they
// are written into that folder (the level into its sibling "serialized_file" when there is one).
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Filters/SpriteRenderer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "Tools/PlayerDataBuilder/RendererLevelObjects.h"
#include "tests/Runtime/Filters/RendererTestSupport.h"
#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
class RendererFuzzSeeds : public RendererTest
{
protected:
    void AddSeed(const std::string& name, int pass, bool sprite, const StoredBytes& stored)
    {
        StoredBytes seed;
        seed.push_back(uint8_t(pass | (sprite ? 4 : 0)));
        seed.insert(seed.end(), stored.begin(), stored.end());
        seeds.push_back({name, seed});
    }
    std::vector<std::pair<std::string, StoredBytes>> seeds;
};

TEST_F(RendererFuzzSeeds, StoredRenderersOfEachPassReadBack)
{
    MeshRenderer& mesh = Get<MeshRenderer>(NewGameObject("M", "MeshRenderer"));
    mesh.SetMaterialCount(3);
    mesh.SetSubsetIndex(2, 1);
    mesh.SetLightmapIndexInt(0, 4);
    mesh.SetSortingOrder(-3);
    mesh.SetLightProbeUsage(2);
    SpriteRenderer& sprite = Get<SpriteRenderer>(NewGameObject("S", "SpriteRenderer"));
    sprite.SetColor(ColorRGBAf(1.0f, 0.5f, 0.25f, 0.75f));

    AddSeed("mesh", 0, false, WriteStored(mesh));
    AddSeed("sprite", 0, true, WriteStored(sprite));
    AddSeed("mesh_tolerant", 2, false, WriteStored(mesh));
    AddSeed("sprite_tolerant", 2, true, WriteStored(sprite));
    TypeTree meshTree, spriteTree;
    AddSeed("mesh_swapped", 1, false, WriteStoredOtherByteOrder(mesh, meshTree));
    AddSeed("sprite_tolerant_swapped", 3, true, WriteStoredOtherByteOrder(sprite, spriteTree));

    const char* folder = std::getenv("ORVEX_WRITE_FUZZ_SEEDS");
    for (const auto& seed : seeds)
    {
        SCOPED_TRACE(seed.first);
        const int pass = seed.second[0] & 3;
        const bool isSprite = (seed.second[0] & 4) != 0;
        const StoredBytes stored(seed.second.begin() + 1, seed.second.end());
        Renderer& target = isSprite ? static_cast<Renderer&>(Get<SpriteRenderer>(NewGameObject("T", "SpriteRenderer")))
                                    : static_cast<Renderer&>(Get<MeshRenderer>(NewGameObject("T", "MeshRenderer")));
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
        if (isSprite)
            EXPECT_EQ(static_cast<SpriteRenderer&>(target).GetColor(), sprite.GetColor());
        else
        {
            EXPECT_EQ(target.GetMaterialCount(), 3);
            EXPECT_EQ(target.GetLightmapIndex(), 4);
            EXPECT_EQ(target.GetLightProbeUsage(), 2);
        }
        if (folder != nullptr)
        {
            std::ofstream out(std::filesystem::path(folder) / seed.first, std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.second.data()), std::streamsize(seed.second.size()));
        }
    }
}
TEST_F(RendererFuzzSeeds, TheBuildersRendererLevelOpensWithBothRenderers)
{
    const std::string path = TestTempFolder("renderer_level_seed") + "/level";
    {
        RendererLevelObjects objects;
        ObjectFileWriter writer;
        std::string error;
        ASSERT_TRUE(objects.Add(writer, error)) << error;
        ASSERT_TRUE(writer.WriteToFile(path, error)) << error;
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    dynamic_array<uint8_t> bytes(kMemSerialization);
    ASSERT_TRUE(bytes.resize_uninitialized(text.size()));
    std::memcpy(bytes.data(), text.data(), text.size());

    SerializedFile* file = CreateSerializedFile();
    EXPECT_EQ(int(file->Open(ORVEX_NEW(MemoryCacheReader, kMemFile)(bytes), nullptr, 0)), 0);
    int meshRenderers = 0, spriteRenderers = 0;
    for (const SerializedFile::ObjectInfo& info : file->GetObjects())
    {
        meshRenderers += file->GetClassID(info.pathID) == ClassID(MeshRenderer) ? 1 : 0;
        spriteRenderers += file->GetClassID(info.pathID) == ClassID(SpriteRenderer) ? 1 : 0;
    }
    file->Release();
    EXPECT_EQ(meshRenderers, 1);
    EXPECT_EQ(spriteRenderers, 1);

    if (const char* folder = std::getenv("ORVEX_WRITE_FUZZ_SEEDS"))
    {
        const std::filesystem::path target = std::filesystem::path(folder) / ".." / "serialized_file";
        if (std::filesystem::is_directory(target))
        {
            std::ofstream out(target / "seed_renderer_level", std::ios::binary);
            out.write(text.data(), std::streamsize(text.size()));
        }
    }
}
} // namespace
