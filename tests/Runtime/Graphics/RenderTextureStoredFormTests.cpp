// The stored form of a render texture, and the seeds of its fuzz target. With
// ORVEX_WRITE_FUZZ_SEEDS set the seeds are written into that folder.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
// Field names of the tree's direct children, in order.
std::vector<std::string> ChildNames(const TypeTree& tree)
{
    std::vector<std::string> names;
    for (TypeTreeIterator child = tree.Root().FirstChild(); !child.IsNull(); child = child.NextSibling())
        names.push_back(child.GetName());
    return names;
}

// The byte offset of the colour format: the first byte where a texture of format 2 differs
// from one of format 0 (the low byte of the little-endian field).
size_t ColorFormatOffset(const StoredBytes& plain, const StoredBytes& withFormat)
{
    for (size_t i = 0; i < plain.size() && i < withFormat.size(); ++i)
        if (plain[i] != withFormat[i])
            return i;
    return 0;
}
} // namespace

TEST_F(RenderTextureTest, TheStoredFormKeepsTheSchemaOrderAndRoundTrips)
{
    RenderTexture& source = NewRenderTexture(320, 200);
    source.SetAntiAliasing(4);
    source.SetDepthFormat(kDepthFormat16);
    source.SetColorFormat(kRTFormatARGBHalf);
    source.SetMipMap(true);
    source.SetGenerateMips(false);
    source.SetWrapMode(kTexWrapRepeat);
    TypeTree tree;
    BuildStoredTree(source, tree);
    const std::vector<std::string> names = ChildNames(tree);
    ASSERT_GE(names.size(), 9u);
    const std::vector<std::string> tail(names.end() - 9, names.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"m_Width", "m_Height", "m_AntiAliasing", "m_DepthFormat", "m_ColorFormat",
                                              "m_MipMap", "m_GenerateMips", "m_SRGB", "m_TextureSettings"}));
    const StoredBytes bytes = WriteStored(source);
    RenderTexture& target = NewRenderTexture();
    ASSERT_TRUE(ReadStored(target, bytes));
    target.AfterLoad(AfterLoadMode::LoadedFromFile);
    EXPECT_EQ(target.GetWidth(), 320);
    EXPECT_EQ(target.GetHeight(), 200);
    EXPECT_EQ(target.GetAntiAliasing(), 4);
    EXPECT_EQ(target.GetDepthFormat(), kDepthFormat16);
    EXPECT_EQ(target.GetColorFormat(), kRTFormatARGBHalf);
    EXPECT_TRUE(target.GetMipMap());
    // Not a power of two: loading clamps the wrap mode.
    EXPECT_EQ(target.GetWrapMode(), kTexWrapClamp);

    TypeTree swappedTree;
    const StoredBytes bigEndian = WriteStoredOtherByteOrder(source, swappedTree);
    RenderTexture& swapped = NewRenderTexture();
    ASSERT_TRUE(ReadStoredSwapped(swapped, bigEndian));
    EXPECT_EQ(swapped.GetHeight(), 200);
    EXPECT_EQ(swapped.GetColorFormat(), kRTFormatARGBHalf);
}

TEST_F(RenderTextureTest, StoredFormatsOutsideTheTablesAreRefusedOnLoad)
{
    RenderTexture& plain = NewRenderTexture(64, 64);
    const StoredBytes plainBytes = WriteStored(plain);
    RenderTexture& half = NewRenderTexture(64, 64);
    half.SetColorFormat(kRTFormatARGBHalf);
    StoredBytes bytes = WriteStored(half);
    const size_t colorAt = ColorFormatOffset(plainBytes, bytes);
    ASSERT_GT(colorAt, 4u);
    const int32_t badColor = 1000, badDepth = -7;
    std::memcpy(&bytes[colorAt], &badColor, 4);
    // The depth format is stored just before the colour format.
    std::memcpy(&bytes[colorAt - 4], &badDepth, 4);
    RenderTexture& target = NewRenderTexture();
    ASSERT_TRUE(ReadStored(target, bytes));
    LogCapture log;
    target.AfterLoad(AfterLoadMode::LoadedFromFile);
    EXPECT_TRUE(log.Contains("Invalid RenderTextureFormat!")) << log.console;
    EXPECT_TRUE(log.Contains("Invalid DepthBufferFormat!")) << log.console;
    EXPECT_EQ(target.GetColorFormat(), kRTFormatARGB32);
    EXPECT_EQ(target.GetDepthFormat(), kDepthFormat24);
    EXPECT_TRUE(target.Create());
}

TEST_F(RenderTextureTest, FuzzSeedsReadBack)
{
    std::vector<std::pair<std::string, StoredBytes>> seeds;
    auto addSeed = [&seeds](const std::string& name, int pass, const StoredBytes& stored) {
        StoredBytes seed{uint8_t(pass)};
        seed.insert(seed.end(), stored.begin(), stored.end());
        seeds.emplace_back(name, seed);
    };
    RenderTexture& plain = NewRenderTexture(256, 256);
    RenderTexture& cube = NewRenderTexture(64, 64);
    cube.SetDimension(4);
    cube.SetMipMap(true);
    RenderTexture& depth = NewRenderTexture(100, 60);
    depth.SetColorFormat(kRTFormatDepth);
    depth.SetDepthFormat(kDepthFormatNone);
    RenderTexture& multisampled = NewRenderTexture(128, 32);
    multisampled.SetAntiAliasing(8);
    multisampled.SetColorFormat(kRTFormatARGBHalf);
    addSeed("plain", 0, WriteStored(plain));
    addSeed("cube_mips", 0, WriteStored(cube));
    addSeed("depth_npot", 2, WriteStored(depth));
    TypeTree tree;
    addSeed("multisampled_swapped", 1, WriteStoredOtherByteOrder(multisampled, tree));
    TypeTree tolerantTree;
    addSeed("plain_tolerant_swapped", 3, WriteStoredOtherByteOrder(plain, tolerantTree));

    const char* folder = std::getenv("ORVEX_WRITE_FUZZ_SEEDS");
    for (const auto& seed : seeds)
    {
        SCOPED_TRACE(seed.first);
        const int pass = seed.second[0];
        const StoredBytes stored(seed.second.begin() + 1, seed.second.end());
        RenderTexture& target = NewRenderTexture();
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
        target.AfterLoad(AfterLoadMode::LoadedFromFile);
        EXPECT_TRUE(target.Create());
        if (folder != nullptr)
        {
            std::ofstream out(std::filesystem::path(folder) / seed.first, std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.second.data()), std::streamsize(seed.second.size()));
        }
    }
}
