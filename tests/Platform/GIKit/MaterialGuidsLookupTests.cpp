#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include "Platform/GIKit/MaterialGuidsLookup.h"
#include "Platform/GIKit/PrecomputedData.h"
#include "Platform/GIKit/RGBM.h"
#include "Tools/GIDataWriter/GIDataWriter.h"
#include "Tools/GIDataWriter/GIMemoryStream.h"

namespace MaterialGuidsLookupTestsFile
{
using namespace Enlighten;

namespace
{
const Geo::GeoGuid kAny = {~0ull, ~0ull};
const Geo::GeoGuid kInstanceA = {0xA, 1}, kInstanceB = {0xB, 2};
const Geo::GeoGuid kMesh = {0x3E5, 0}, kMaterialX = {0x7, 0x58}, kMaterialY = {0x7, 0x59};
const Vector4 kScale = {97, 97, 97, 97}, kZero = {0, 0, 0, 0};

// Surfaces: 0 A with X, 1 A with Y, 2 B with X. A 4 × 2 map: texel 3 is uncovered, texel 7
// names an index past the table.
const std::vector<MaterialGuids> kSurfaces = {
    {kInstanceA, kMesh, kMaterialX}, {kInstanceA, kMesh, kMaterialY}, {kInstanceB, kMesh, kMaterialX}};
const std::vector<uint16_t> kTexels = {0, 1, 2, kNoMaterial, 0, 1, 2, 3};

class GIKitMaterialLookupTest : public ::testing::Test
{
protected:
    void TearDown() override { ReleaseTextureAlbedoWorkspaceMaterialData(m_Data); }

    TextureAlbedoWorkspaceMaterialData* Read(const std::string& bytes)
    {
        ReleaseTextureAlbedoWorkspaceMaterialData(m_Data);
        GIMemoryStream stream(bytes);
        m_Data = ReadTextureAlbedoWorkspaceMaterialData(stream, 1);
        return m_Data;
    }
    TextureAlbedoWorkspaceMaterialData* ReadDefault() { return Read(MakeMaterialLookupFile(4, 2, kSurfaces, kTexels)); }

    // Writes the emission colour for the surface; answers which texels changed.
    std::vector<int> Changed(const Geo::GeoGuid& instance, const Geo::GeoGuid& mesh, const Geo::GeoGuid& material,
                             bool& result)
    {
        std::vector<uint8_t> emission(4 * 2 * 4, 0);
        std::vector<uint8_t> workspace(CalcMaterialGuidsLookupWorkspaceSize(m_Data));
        const Vector4 color = {1, 0.5f, 0, 1};
        result = UpdateMaterialInAlbedoTextures(m_Data, nullptr, emission.data(), kScale, 4, 2, instance, mesh,
                                                material, kZero, color, kZero, kScale, workspace.data());
        std::vector<int> changed;
        for (int texel = 0; texel < 8; ++texel)
            if (emission[size_t(texel) * 4 + 3] != 0)
                changed.push_back(texel);
        return changed;
    }

    TextureAlbedoWorkspaceMaterialData* m_Data = nullptr;
};
} // namespace

TEST_F(GIKitMaterialLookupTest, OnlyTheTexelsOfTheMatchingSurfacesAreWritten)
{
    ASSERT_NE(ReadDefault(), nullptr);
    EXPECT_EQ(CalcMaterialGuidsLookupWorkspaceSize(m_Data), 8u) << "one flag per surface, in steps of 8";
    struct Case
    {
        const char* name;
        Geo::GeoGuid instance, mesh, material;
        bool result;
        std::vector<int> texels;
    };
    const Case cases[] = {
        {"every material of A", kInstanceA, kAny, kAny, true, {0, 1, 4, 5}},
        {"A's material Y only", kInstanceA, kAny, kMaterialY, true, {1, 5}},
        {"A's own mesh", kInstanceA, kMesh, kMaterialX, true, {0, 4}},
        {"another mesh of A", kInstanceA, {0x3E6, 0}, kAny, false, {}},
        {"B", kInstanceB, kAny, kAny, true, {2, 6}},
        {"an unknown instance", {0xC, 3}, kAny, kAny, false, {}},
    };
    for (const Case& c : cases)
    {
        bool result = false;
        EXPECT_EQ(Changed(c.instance, c.mesh, c.material, result), c.texels) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
    }
}

TEST_F(GIKitMaterialLookupTest, EmissionIsRGBMOverTheScaleClampedToTheLimitAndAlbedoTakesColourAndOpacity)
{
    ASSERT_NE(ReadDefault(), nullptr);
    std::vector<uint8_t> workspace(CalcMaterialGuidsLookupWorkspaceSize(m_Data));
    std::vector<uint8_t> albedo(32, 9), emission(32, 0);
    const Vector4 albedoColor = {1, 0.5f, 0, 1}, emissionColor = {2, 200, 0, 1}, transparency = {0.25f, 0, 0, 0};
    ASSERT_TRUE(UpdateMaterialInAlbedoTextures(m_Data, albedo.data(), emission.data(), kScale, 4, 2, kInstanceB, kAny,
                                               kAny, albedoColor, emissionColor, transparency, kScale, workspace.data()));
    float decoded[3];
    DecodeRGBM(&emission[2 * 4], 97.0f, decoded);
    EXPECT_NEAR(decoded[0], 2.0f, 0.4f);
    EXPECT_NEAR(decoded[1], 97.0f, 0.5f) << "200 is held at the limit";
    EXPECT_EQ(decoded[2], 0.0f);
    EXPECT_EQ(albedo[2 * 4 + 0], 255);
    EXPECT_EQ(albedo[2 * 4 + 1], 128);
    EXPECT_EQ(albedo[2 * 4 + 2], 0);
    EXPECT_EQ(albedo[2 * 4 + 3], 191) << "opacity is 1 - transparency";
    EXPECT_EQ(albedo[0], 9) << "other surfaces keep their texels";
    EXPECT_EQ(albedo[3 * 4], 9) << "uncovered texels too";
    EXPECT_EQ(albedo[7 * 4], 9) << "and those naming no surface of the table";
}

TEST_F(GIKitMaterialLookupTest, DataOfTheWrongShapeIsRefusedAndNothingIsWritten)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        int32_t width, height;
    };
    TextureAlbedoWorkspaceMaterialDataHeader header = {};
    header.width = 4;
    header.height = 2;
    GIBlockBytes odd = MakeMaterialTableBlock(kSurfaces);
    odd.bytes.pop_back();
    const Case cases[] = {
        {"a table not of whole records", MakeMaterialDataFile(header, {odd, MakeMaterialTexelMapBlock(kTexels)}), 4, 2},
        {"an empty table", MakeMaterialLookupFile(4, 2, {}, kTexels), 4, 2},
        {"a short texel map", MakeMaterialLookupFile(4, 2, kSurfaces, {0, 1, 2}), 4, 2},
        {"a map longer than the header's size", MakeMaterialLookupFile(2, 2, kSurfaces, kTexels), 2, 2},
        {"a zero size", MakeMaterialLookupFile(0, 2, kSurfaces, {}), 0, 2},
        {"images of another size", MakeMaterialLookupFile(4, 2, kSurfaces, kTexels), 2, 4},
    };
    for (const Case& c : cases)
    {
        ASSERT_NE(Read(c.bytes), nullptr) << c.name << ": the reader carries blocks as they are";
        std::vector<uint8_t> emission(32, 0), workspace(64, 0);
        EXPECT_FALSE(UpdateMaterialInAlbedoTextures(m_Data, nullptr, emission.data(), kScale, c.width, c.height,
                                                    kInstanceA, kAny, kAny, kZero, kScale, kZero, kScale,
                                                    workspace.data()))
            << c.name;
        EXPECT_EQ(emission, std::vector<uint8_t>(32, 0)) << c.name;
    }
    EXPECT_EQ(CalcMaterialGuidsLookupWorkspaceSize(nullptr), 0u);
    ASSERT_NE(Read(MakeMaterialLookupFile(4, 2, kSurfaces, {0, 1})), nullptr);
    EXPECT_EQ(CalcMaterialGuidsLookupWorkspaceSize(m_Data), 0u);

    // A table of more surfaces than 16-bit indices can name is refused before it is read.
    ASSERT_NE(ReadDefault(), nullptr);
    m_Data->blocks[0].length = int32_t(sizeof(MaterialGuids)) * 0x10000;
    EXPECT_EQ(CalcMaterialGuidsLookupWorkspaceSize(m_Data), 0u);
    m_Data->blocks[0].length = int32_t(sizeof(MaterialGuids) * kSurfaces.size());

    // Nothing to write into, no workspace or no emission scale.
    std::vector<uint8_t> emission(32, 0), workspace(8, 0);
    EXPECT_FALSE(UpdateMaterialInAlbedoTextures(m_Data, nullptr, nullptr, kScale, 4, 2, kInstanceA, kAny, kAny, kZero,
                                                kScale, kZero, kScale, workspace.data()));
    EXPECT_FALSE(UpdateMaterialInAlbedoTextures(m_Data, nullptr, emission.data(), kScale, 4, 2, kInstanceA, kAny, kAny,
                                                kZero, kScale, kZero, kScale, nullptr));
    EXPECT_FALSE(UpdateMaterialInAlbedoTextures(m_Data, nullptr, emission.data(), kZero, 4, 2, kInstanceA, kAny, kAny,
                                                kZero, kScale, kZero, kScale, workspace.data()));
    EXPECT_EQ(emission, std::vector<uint8_t>(32, 0));
}

TEST(GIKitRGBM, ColoursComeBackWithinOneStepAndSaturateAtTheRange)
{
    struct Case
    {
        float color[3];
        float range;
        float expected[3];
    };
    const Case cases[] = {
        {{0.5f, 0.25f, 0}, 5, {0.5f, 0.25f, 0}},
        {{2, 1, 0.5f}, 97, {2, 1, 0.5f}},
        {{200, 0, 0}, 97, {97, 0, 0}},
        {{-1, 0, 0}, 5, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        uint8_t texel[4];
        EncodeRGBM(c.color, c.range, texel);
        float back[3];
        DecodeRGBM(texel, c.range, back);
        // One step of a channel at the chosen multiplier.
        const float step = texel[3] / 255.0f * c.range / 255.0f;
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(back[i], c.expected[i], step) << c.color[0] << " channel " << i;
    }
}

// Writes the fuzz seeds when asked: ORVEX_WRITE_GI_SEEDS names the corpus folder.
TEST(GIKitMaterialLookupSeeds, WritesFuzzSeedsWhenAsked)
{
    const char* folder = std::getenv("ORVEX_WRITE_GI_SEEDS");
    if (folder == nullptr)
        GTEST_SKIP() << "seeds are written on request";
    const std::pair<const char*, std::string> seeds[] = {
        {"three_surfaces", MakeMaterialLookupFile(4, 2, kSurfaces, kTexels)},
        {"one_texel", MakeMaterialLookupFile(1, 1, {kSurfaces[0]}, {0})},
    };
    for (const auto& seed : seeds)
    {
        std::ofstream out(std::string(folder) + "/" + seed.first, std::ios::binary);
        out.write(seed.second.data(), std::streamsize(seed.second.size()));
    }
}
} // namespace MaterialGuidsLookupTestsFile
