// The seeds of the stored-texture fuzz target: stored textures of each kind, as the passes
// read them. With ORVEX_WRITE_FUZZ_SEEDS set they are written into that folder.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/SharedTextureData.h"
#include "Runtime/Graphics/Texture3D.h"
#include "tests/Runtime/Graphics/TextureTestSupport.h"
#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"

namespace
{
class TextureFuzzSeeds : public TextureTest
{
protected:
    // The first byte of a seed: kind in bits 0-1, pass in bits 2-3.
    void AddSeed(const std::string& name, int kind, int pass, const StoredBytes& stored)
    {
        StoredBytes seed;
        seed.push_back(uint8_t(kind | pass << 2));
        seed.insert(seed.end(), stored.begin(), stored.end());
        seeds.push_back({name, seed});
    }
    std::vector<std::pair<std::string, StoredBytes>> seeds;
};

TEST_F(TextureFuzzSeeds, StoredTexturesOfEachKindReadBack)
{
    Texture2D& rgb565 = NewTexture<Texture2D>();
    ASSERT_TRUE(rgb565.InitTexture(6, 3, kTexFormatRGB565, kTexInitMipMaps));
    Texture2D& etc2 = NewTexture<Texture2D>();
    ASSERT_TRUE(etc2.InitTexture(8, 8, kTexFormatETC2_RGBA8, 0));
    Texture2D& pvrtc = NewTexture<Texture2D>();
    ASSERT_TRUE(pvrtc.InitTexture(16, 16, kTexFormatPVRTC_RGB4, kTexInitMipMaps));
    Cubemap& cube = NewTexture<Cubemap>();
    ASSERT_TRUE(cube.InitTexture(4, 4, kTexFormatARGB32, kTexInitMipMaps));
    Texture3D& volume = NewTexture<Texture3D>();
    ASSERT_TRUE(volume.InitTexture(4, 2, 2, kTexFormatAlpha8, true));

    AddSeed("texture2d_rgb565", 0, 0, WriteStored(rgb565));
    AddSeed("texture2d_etc2", 0, 0, WriteStored(etc2));
    AddSeed("texture2d_pvrtc", 0, 2, WriteStored(pvrtc));
    AddSeed("cubemap", 1, 0, WriteStored(cube));
    AddSeed("texture3d", 2, 0, WriteStored(volume));
    TypeTree tree;
    AddSeed("texture2d_rgb565_swapped", 0, 1, WriteStoredOtherByteOrder(rgb565, tree));
    TypeTree volumeTree;
    AddSeed("texture3d_swapped", 2, 3, WriteStoredOtherByteOrder(volume, volumeTree));

    const char* folder = std::getenv("ORVEX_WRITE_FUZZ_SEEDS");
    for (const auto& seed : seeds)
    {
        SCOPED_TRACE(seed.first);
        const int kind = seed.second[0] & 3;
        const int pass = seed.second[0] >> 2;
        const StoredBytes stored(seed.second.begin() + 1, seed.second.end());
        Object& object = kind == 0   ? static_cast<Object&>(NewTexture<Texture2D>())
                         : kind == 1 ? static_cast<Object&>(NewTexture<Cubemap>())
                                     : static_cast<Object&>(NewTexture<Texture3D>());
        if (pass == 1)
            EXPECT_TRUE(ReadStoredSwapped(object, stored));
        else if (pass == 0)
            EXPECT_TRUE(ReadStored(object, stored));
        else
        {
            TypeTree own;
            BuildStoredTree(object, own);
            EXPECT_TRUE(ReadStoredTolerant(object, stored, own, pass == 3));
        }
        if (kind == 2)
            EXPECT_NE(static_cast<Texture3D&>(object).GetImageData(), nullptr);
        else
            EXPECT_TRUE(static_cast<Texture2D&>(object).HasPixelData());
        if (folder != nullptr)
        {
            std::ofstream out(std::filesystem::path(folder) / seed.first, std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.second.data()), std::streamsize(seed.second.size()));
        }
    }
}
} // namespace
