#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Graphics/ProceduralMaterial.h"
#include "Runtime/Graphics/ProceduralTexture.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Runtime/Graphics/ProceduralTestSupport.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"

namespace
{
// The classes are not registered: their passes are run directly, as the dispatch would.
template <class T> StoredBytes Write(T& object)
{
    dynamic_array<uint8_t> out;
    StreamWriteTransfer writer(out, 0);
    TransferOfClass<T>(object, writer);
    return StoredBytes(out.begin(), out.end());
}

template <class T> void Tree(T& object, TypeTree& tree)
{
    TypeTreeBuildTransfer builder(tree, 0);
    TransferOfClass<T>(object, builder);
}

template <class T> bool Read(T& object, const StoredBytes& bytes)
{
    StreamReadTransfer reader(bytes.data(), bytes.size(), 0, object.GetMemoryLabel());
    TransferOfClass<T>(object, reader);
    return !reader.HasFailed() && reader.GetPosition() == bytes.size();
}

template <class T> bool ReadTolerant(T& object, const StoredBytes& bytes, const TypeTree& tree)
{
    TolerantReadTransfer reader(bytes.data(), bytes.size(), tree.Root(), 0, object.GetMemoryLabel());
    TransferOfClass<T>(object, reader);
    return !reader.HasFailed() && reader.GetOpenFieldCount() == 0;
}

// Renames the first top-level field of that name, as older data would name it.
void Rename(TypeTree& tree, const char* from, const char* to)
{
    for (size_t i = 0; i < tree.Nodes().size(); ++i)
        if (tree.Nodes()[i].m_Level == 1 && std::strcmp(tree.GetString(tree.Nodes()[i].m_NameStrOffset), from) == 0)
        {
            tree.SetNames(i, tree.GetString(tree.Nodes()[i].m_TypeStrOffset), to);
            return;
        }
    ADD_FAILURE() << "no field " << from;
}

class ProceduralStoredLayout : public ProceduralTest
{
};
} // namespace

TEST_F(ProceduralStoredLayout, TextureFieldsRoundTripAndAnUnknownFormatBecomesZero)
{
    ProceduralTexture* texture = NewOutput();
    texture->SetSubstanceTextureUID(0x0000000B00000007ull);
    texture->SetAlphaSourceUID(0x0000000C00000003ull);
    texture->SetAlphaSourceIsGrayscale(false);
    texture->SetMipmaps(5);
    texture->SetFormat(3);
    const uint8_t baked[4] = {1, 2, 3, 4};
    TextureParameters parameters;
    parameters.width = 1;
    parameters.height = 1;
    parameters.mipLevels = 1;
    parameters.textureFormat = kTexFormatRGBA32;
    texture->SetBakedData(baked, 4, parameters);
    const StoredBytes bytes = Write(*texture);
    ProceduralTexture* copy = NewOutput();
    ASSERT_TRUE(Read(*copy, bytes));
    EXPECT_EQ(copy->GetSubstanceTextureUID(), 0x0000000B00000007ull);
    EXPECT_EQ(copy->GetAlphaSourceUID(), 0x0000000C00000003ull);
    EXPECT_FALSE(copy->GetAlphaSourceIsGrayscale());
    EXPECT_EQ(copy->GetMipmaps(), 5);
    EXPECT_EQ(copy->GetFormat(), 3);
    EXPECT_EQ(copy->GetBakedData().size(), 4u);
    EXPECT_EQ(Write(*copy), bytes);
    copy->ComputeTextureFormat();
    EXPECT_EQ(copy->GetTextureFormat(), kTexFormatRGBA32);

    texture->SetFormat(7);
    StoredBytes seven = Write(*texture);
    EXPECT_EQ(texture->GetFormat(), 0); // the write pass corrects it too
    ASSERT_TRUE(Read(*copy, seven));
    EXPECT_EQ(copy->GetFormat(), 0);
    // So does the remapping pass, which visits only the material reference.
    struct KeepIDs : GenerateIDFunctor
    {
        InstanceID GenerateInstanceID(InstanceID old, uint32_t) override { return old; }
    } keep;
    texture->SetFormat(7);
    PPtrRemapTransfer remap(0, keep, true);
    TransferOfClass<ProceduralTexture>(*texture, remap);
    EXPECT_EQ(texture->GetFormat(), 0);

    TypeTree tree;
    Tree(*texture, tree);
    EXPECT_STREQ(tree.GetString(tree.Nodes()[0].m_TypeStrOffset), "ProceduralTexture");
}

TEST_F(ProceduralStoredLayout, BakedPixelsThatDoNotFitTheirSizeAreDropped)
{
    ProceduralTexture* texture = NewOutput();
    texture->SetName("Bricks");
    const uint8_t baked[4] = {1, 2, 3, 4};
    TextureParameters parameters;
    parameters.width = 64; // 4 bytes cannot hold 64 x 64 RGBA32
    parameters.height = 64;
    parameters.mipLevels = 1;
    parameters.textureFormat = kTexFormatRGBA32;
    texture->SetBakedData(baked, 4, parameters);
    const StoredBytes bytes = Write(*texture);
    ProceduralTexture* copy = NewOutput();
    LogCapture log;
    ASSERT_TRUE(Read(*copy, bytes));
    EXPECT_TRUE(copy->GetBakedData().empty());
    EXPECT_EQ(copy->GetBakedParameters(), TextureParameters());
    EXPECT_TRUE(log.Contains("Procedural texture Bricks: its baked pixels do not fit their stored size and format; they are dropped."));
    // After-load then shows the placeholder, not pixels read past their end.
    copy->UnloadFromGfxDevice();
    copy->AfterLoad(AfterLoadMode::CreatedFromCode);
    EXPECT_EQ(copy->GetUploadState(), kProceduralPlaceholderUploaded);
}

TEST_F(ProceduralStoredLayout, MaterialFieldsRoundTripWithTheirReadRules)
{
    ProceduralMaterial* material = NewTilesMaterial(NewPackage(), kProceduralAnimated | kProceduralCacheDirty,
                                                    kProceduralCache);
    material->SetPrototypeName("");
    material->GetInputs()[0].alteredTexturesUID = {11, 3};
    material->GetInputs()[0].enumValues = {{2, "two"}};
    material->GetInputs()[0].flags = 0x4 | 0x10;
    const StoredBytes bytes = Write(*material);
    EXPECT_EQ(material->GetPrototypeName(), "Tiles"); // empty becomes the name in every pass
    EXPECT_FALSE(material->HasFlag(kProceduralCacheDirty)); // cleared after the write

    ProceduralMaterial* copy = NewMaterialUnloaded("Copy");
    ASSERT_TRUE(Read(*copy, bytes));
    EXPECT_EQ(copy->GetTextureReferences(), material->GetTextureReferences());
    EXPECT_EQ(copy->GetPackageReference(), material->GetPackageReference());
    EXPECT_EQ(copy->GetLoadingBehavior(), kProceduralCache);
    EXPECT_EQ(copy->GetFlags(), uint32_t(kProceduralAnimated));
    ASSERT_EQ(copy->GetInputs().size(), 4u);
    const SubstanceInput& input = copy->GetInputs()[0];
    EXPECT_EQ(input.alteredTexturesUID, (std::set<uint32_t>{3, 11}));
    EXPECT_EQ(input.enumValues.size(), 1u);
    EXPECT_EQ(input.flags, 0x10u | kSubstanceInputMustSend); // 0x4 goes, 0x8 comes
    EXPECT_EQ(input.step, 0.0f);
    EXPECT_EQ(copy->GetWidth(), 9);
}

TEST_F(ProceduralStoredLayout, OlderDataKeepsItsSizesAndLoadingBehaviour)
{
    ProceduralMaterial* material = NewTilesMaterial(NewPackage(), 0x10001u, kProceduralGenerate);
    material->SetSize(10, 4);
    material->SetGenerateMipmaps(false);
    const StoredBytes bytes = Write(*material);

    struct Case
    {
        const char* what;
        int16_t version;
        const char* widthName;
        bool dropLoadingBehavior;
        int32_t width, height;
    };
    const Case cases[] = {
        {"version 2 with m_MaximumSize", 2, "m_MaximumSize", false, 10, 10},
        {"version 2 without m_MaximumSize keeps the defaults", 2, "m_Something", false, 9, 9},
        {"current version", 6, "m_Width", true, 10, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TypeTree tree;
        Tree(*material, tree);
        tree.Nodes()[0].m_Version = c.version;
        if (std::strcmp(c.widthName, "m_Width") != 0)
        {
            Rename(tree, "m_Width", c.widthName);
            Rename(tree, "m_Height", "m_Other");
        }
        if (c.dropLoadingBehavior)
            Rename(tree, "m_LoadingBehavior", "m_Former");
        Rename(tree, "m_GenerateMipmaps", "m_Gone");
        ProceduralMaterial* copy = NewMaterialUnloaded("Copy");
        copy->SetGenerateMipmaps(false);
        ASSERT_TRUE(ReadTolerant(*copy, bytes, tree));
        EXPECT_EQ(copy->GetWidth(), c.width);
        EXPECT_EQ(copy->GetHeight(), c.height);
        EXPECT_TRUE(copy->GetGenerateMipmaps());
        if (c.dropLoadingBehavior)
        {
            // Stored flags 0x10001 without a loading behaviour: flags 0, behaviour 1.
            EXPECT_EQ(copy->GetFlags(), 0u);
            EXPECT_EQ(copy->GetLoadingBehavior(), 1);
        }
    }
}

// The seeds of the stored-procedural fuzz target: first byte class (bit 0) and pass (bits
// 1-2). With ORVEX_WRITE_FUZZ_SEEDS set they are written into that folder.
TEST_F(ProceduralStoredLayout, FuzzSeedsReadBack)
{
    ProceduralMaterial* material = NewTilesMaterial(NewPackage(), kProceduralAnimated, kProceduralCache);
    material->GetInputs()[0].alteredTexturesUID = {10, 11};
    material->GetInputs()[1].enumValues = {{1, "one"}, {2, "two"}};
    ProceduralTexture* texture = material->GetTextureObjects()[0];
    const uint8_t baked[16] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};
    TextureParameters parameters;
    parameters.width = 2;
    parameters.height = 2;
    parameters.mipLevels = 1;
    parameters.textureFormat = kTexFormatRGBA32;
    texture->SetBakedData(baked, 16, parameters);
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds = {
        {"material", [&] { StoredBytes b = Write(*material); b.insert(b.begin(), uint8_t(0)); return b; }()},
        {"material_tolerant", [&] { StoredBytes b = Write(*material); b.insert(b.begin(), uint8_t(4)); return b; }()},
        {"texture", [&] { StoredBytes b = Write(*texture); b.insert(b.begin(), uint8_t(1)); return b; }()},
        {"texture_tolerant", [&] { StoredBytes b = Write(*texture); b.insert(b.begin(), uint8_t(5)); return b; }()},
    };
    for (const auto& seed : seeds)
    {
        SCOPED_TRACE(seed.first);
        const StoredBytes stored(seed.second.begin() + 1, seed.second.end());
        if (seed.second[0] & 1)
        {
            ProceduralTexture* copy = NewOutput();
            if (seed.second[0] & 4)
            {
                TypeTree tree;
                Tree(*copy, tree);
                EXPECT_TRUE(ReadTolerant(*copy, stored, tree));
            }
            else
                EXPECT_TRUE(Read(*copy, stored));
            EXPECT_EQ(copy->GetBakedData().size(), 16u);
        }
        else
        {
            ProceduralMaterial* copy = NewMaterialUnloaded("Copy");
            if (seed.second[0] & 4)
            {
                TypeTree tree;
                Tree(*copy, tree);
                EXPECT_TRUE(ReadTolerant(*copy, stored, tree));
            }
            else
                EXPECT_TRUE(Read(*copy, stored));
            EXPECT_EQ(copy->GetInputs().size(), 4u);
        }
    }
    if (const char* folder = std::getenv("ORVEX_WRITE_FUZZ_SEEDS"))
    {
        std::filesystem::create_directories(folder);
        for (const auto& seed : seeds)
        {
            std::ofstream out(std::filesystem::path(folder) / seed.first, std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.second.data()), std::streamsize(seed.second.size()));
        }
    }
}
