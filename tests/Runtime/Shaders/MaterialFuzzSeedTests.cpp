// The seeds of the stored-material fuzz target: stored materials for each read pass, read back
// here as the target reads them. With ORVEX_WRITE_FUZZ_SEEDS set they are written into that
// folder.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"
#include "tests/Runtime/Shaders/MaterialTestSupport.h"

TEST_F(MaterialTest, StoredMaterialsForEachReadPassReadBack)
{
    Shader* shader = MakeShader(kMaterialTestShader);
    Material* plain = Keep(Material::CreateMaterial(*shader, 0));
    Material* rich = Keep(Material::CreateMaterial(*shader, 0));
    rich->SetName("Seed");
    rich->SetColor(PropertyNameToIndex("_Color"), ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    rich->SetTextureScale(PropertyNameToIndex("_MainTex"), Vector2f(2.0f, 2.0f));
    rich->SetShaderKeywordsString("MAT_SEED_B MAT_SEED_A");
    rich->SetCustomRenderQueue(3100);
    rich->GetWritableSavedProperties().m_Floats[PropertyNameToIndex("_SeedExtra")] = 7.0f;

    std::vector<std::pair<std::string, StoredBytes>> seeds;
    auto add = [&seeds](const std::string& name, int pass, const StoredBytes& stored) {
        StoredBytes seed{uint8_t(pass)};
        seed.insert(seed.end(), stored.begin(), stored.end());
        seeds.push_back({name, seed});
    };
    add("material_plain", 0, WriteStored(*plain));
    add("material_values", 0, WriteStored(*rich));
    add("material_tolerant", 2, WriteStored(*rich));
    TypeTree tree;
    add("material_swapped", 1, WriteStoredOtherByteOrder(*rich, tree));
    add("material_tolerant_swapped", 3, seeds.back().second.size() > 1
                                            ? StoredBytes(seeds.back().second.begin() + 1, seeds.back().second.end())
                                            : StoredBytes());

    const char* folder = std::getenv("ORVEX_WRITE_FUZZ_SEEDS");
    for (const auto& seed : seeds)
    {
        SCOPED_TRACE(seed.first);
        const int pass = seed.second[0] & 3;
        const StoredBytes stored(seed.second.begin() + 1, seed.second.end());
        Material* read = Keep(NewMaterialObject(AfterLoadMode::CreatedFromCode));
        if (pass == 0)
            EXPECT_TRUE(ReadStored(*read, stored));
        else if (pass == 1)
            EXPECT_TRUE(ReadStoredSwapped(*read, stored));
        else
        {
            TypeTree own;
            BuildStoredTree(*read, own);
            EXPECT_TRUE(ReadStoredTolerant(*read, stored, own, pass == 3));
        }
        read->AfterLoad(AfterLoadMode::LoadedFromFile);
        EXPECT_EQ(shader->GetInstanceID(), read->GetShaderPPtr().GetInstanceID());
        if (seed.first != "material_plain")
        {
            EXPECT_EQ(rich->ComputeCRC(), read->ComputeCRC());
            EXPECT_EQ("MAT_SEED_B MAT_SEED_A", read->GetShaderKeywordsString());
        }
        if (folder != nullptr)
        {
            std::ofstream out(std::filesystem::path(folder) / seed.first, std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.second.data()), std::streamsize(seed.second.size()));
        }
    }
}
