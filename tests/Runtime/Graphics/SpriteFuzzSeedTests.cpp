// The seeds of the stored-sprite fuzz target, as the passes read them. With
// ORVEX_WRITE_FUZZ_SEEDS set they are written into that folder.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "Runtime/Graphics/Sprite.h"
#include "tests/Runtime/Graphics/SpriteTestSupport.h"
#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"

namespace
{
class SpriteFuzzSeeds : public SpriteTest
{
protected:
    // The first byte of a seed: pass in bits 0-1, outline settings above.
    void AddSeed(const std::string& name, int pass, int settings, const StoredBytes& stored)
    {
        StoredBytes seed;
        seed.push_back(uint8_t(pass | settings << 2));
        seed.insert(seed.end(), stored.begin(), stored.end());
        seeds.push_back({name, seed});
    }
    std::vector<std::pair<std::string, StoredBytes>> seeds;
};

TEST_F(SpriteFuzzSeeds, StoredSpritesOfEachPassReadBack)
{
    Texture2D& texture = NewAlphaTexture(16, 16, [](int x, int y) { return uint8_t(x > 3 && y > 3 ? 255 : 0); });
    Sprite& quad = NewSprite();
    Show(quad, texture, Rectf(2, 2, 12, 12), Vector2f(1, -1), 8.0f);
    SpriteRenderData& rd = quad.GetRenderDataForEdit();
    for (float corner : {-0.5f, 0.5f})
        for (float side : {-0.5f, 0.5f})
        {
            SpriteVertex v;
            v.pos = Vector3f(corner, side, 0.0f);
            rd.vertices.push_back(v);
        }
    for (uint16_t i : {0, 1, 3, 3, 2, 0})
        rd.indices.push_back(i);
    rd.uvTransform = Vector4f(8, 8, 8, 8);
    rd.textureRect = Rectf(2, 2, 12, 12);
    Sprite& edge = NewSprite();
    Show(edge, texture, Rectf(10.5f, 0, 6.5f, 16), Vector2f(), 100.0f);
    edge.SetExtrude(4);
    edge.GetRenderDataForEdit().settingsRaw = 1;

    AddSeed("quad", 0, 0x05, WriteStored(quad));
    AddSeed("edge_rect", 0, 0x1B, WriteStored(edge));
    AddSeed("quad_tolerant", 2, 0x22, WriteStored(quad));
    TypeTree tree;
    AddSeed("quad_swapped", 1, 0x08, WriteStoredOtherByteOrder(quad, tree));
    TypeTree edgeTree;
    AddSeed("edge_tolerant_swapped", 3, 0x13, WriteStoredOtherByteOrder(edge, edgeTree));

    const char* folder = std::getenv("ORVEX_WRITE_FUZZ_SEEDS");
    for (const auto& seed : seeds)
    {
        SCOPED_TRACE(seed.first);
        const int pass = seed.second[0] & 3;
        const StoredBytes stored(seed.second.begin() + 1, seed.second.end());
        Sprite& sprite = NewSprite();
        if (pass == 0)
            EXPECT_TRUE(ReadStored(sprite, stored));
        else if (pass == 1)
            EXPECT_TRUE(ReadStoredSwapped(sprite, stored));
        else
        {
            TypeTree own;
            BuildStoredTree(sprite, own);
            EXPECT_TRUE(ReadStoredTolerant(sprite, stored, own, pass == 3));
        }
        EXPECT_NE(sprite.GetRect(), Rectf());
        if (folder != nullptr)
        {
            std::ofstream out(std::filesystem::path(folder) / seed.first, std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.second.data()), std::streamsize(seed.second.size()));
        }
    }
}
} // namespace
