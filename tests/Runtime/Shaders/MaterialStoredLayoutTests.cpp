// The stored form of a material: sorted maps, first-wins reads, the type tree, the byte-swapped
// and layout-tolerant reads, and the reference pass.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Serialize/IDCollectorFunctor.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Veltrace/ShaderTagRegistry.h"
#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"
#include "tests/Runtime/Shaders/MaterialTestSupport.h"

namespace
{
int32_t Name(const char* text)
{
    return PropertyNameToIndex(text);
}

// Replaces the first occurrence of a text of the same length.
bool Patch(StoredBytes& bytes, const std::string& from, const std::string& to)
{
    auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    if (at == bytes.end() || from.size() != to.size())
        return false;
    std::copy(to.begin(), to.end(), at);
    return true;
}

void ExpectChildren(const TypeTreeIterator& node, const std::vector<std::string>& names)
{
    std::vector<std::string> found;
    for (TypeTreeIterator child = node.FirstChild(); !child.IsNull(); child = child.NextSibling())
        found.push_back(child.GetName());
    EXPECT_EQ(names, found) << node.GetName();
}

TypeTreeIterator Child(const TypeTreeIterator& node, const char* name)
{
    for (TypeTreeIterator child = node.FirstChild(); !child.IsNull(); child = child.NextSibling())
        if (std::strcmp(child.GetName(), name) == 0)
            return child;
    return TypeTreeIterator();
}
} // namespace

TEST_F(MaterialTest, ValuesSetInDifferentOrdersWriteIdenticalBytes)
{
    // Names interned in the order B, A for the first material: the bytes must not show it.
    Name("_StoredOrderB");
    Name("_StoredOrderA");
    Shader* shader = MakeShader(kMaterialTestShader);
    Material* first = Keep(Material::CreateMaterial(*shader, 0));
    Material* second = Keep(Material::CreateMaterial(*shader, 0));
    auto& firstFloats = first->GetWritableSavedProperties().m_Floats;
    firstFloats[Name("_StoredOrderB")] = 2.0f;
    firstFloats[Name("_StoredOrderA")] = 1.0f;
    first->SetColor(Name("_Color"), ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    first->SetFloat(Name("_Glossy"), 0.5f);
    second->SetFloat(Name("_Glossy"), 0.5f);
    second->SetColor(Name("_Color"), ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    auto& secondFloats = second->GetWritableSavedProperties().m_Floats;
    secondFloats[Name("_StoredOrderA")] = 1.0f;
    secondFloats[Name("_StoredOrderB")] = 2.0f;

    const StoredBytes a = WriteStored(*first);
    const StoredBytes b = WriteStored(*second);
    EXPECT_EQ(a, b);
    EXPECT_EQ(first->ComputeCRC(), second->ComputeCRC());
    // Sorted by name text: "_Glossy" < "_StoredOrderA" < "_StoredOrderB".
    const std::string text(a.begin(), a.end());
    EXPECT_LT(text.find("_Glossy"), text.find("_StoredOrderA"));
    EXPECT_LT(text.find("_StoredOrderA"), text.find("_StoredOrderB"));
}

TEST_F(MaterialTest, AStoredMaterialReadsBackWithItsValuesTagsAndKeywords)
{
    Shader* shader = MakeShader(kMaterialTestShader);
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    material->SetName("Stored");
    material->SetColor(Name("_Color"), ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    material->SetTextureOffset(Name("_MainTex"), Vector2f(0.5f, 0.25f));
    material->SetShaderKeywordsString("MAT_KW_STORED");
    material->SetCustomRenderQueue(2500);
    material->SetLightmapFlags(3);
    const StoredBytes bytes = WriteStored(*material);

    Material* read = Keep(NewMaterialObject(AfterLoadMode::CreatedFromCode));
    ASSERT_TRUE(ReadStored(*read, bytes));
    read->AfterLoad(AfterLoadMode::LoadedFromFile);
    EXPECT_STREQ("Stored", read->GetName());
    EXPECT_EQ(material->GetShaderPPtr(), read->GetShaderPPtr());
    EXPECT_EQ(2500, read->GetCustomRenderQueue());
    EXPECT_EQ(3u, read->GetLightmapFlags());
    EXPECT_EQ("MAT_KW_STORED", read->GetShaderKeywordsString());
    EXPECT_TRUE(read->GetKeywordSet().IsEnabled(GetShaderKeywordIndex("MAT_KW_STORED")));
    EXPECT_FLOAT_EQ(0.3f, read->GetColor(Name("_Color")).b);
    EXPECT_FLOAT_EQ(0.5f, read->GetSavedProperties().m_TexEnvs.at(Name("_MainTex")).m_Offset.x);
    EXPECT_EQ(material->ComputeCRC(), read->ComputeCRC());
    EXPECT_EQ(bytes, WriteStored(*read));

    // The same bytes in the other byte order read the same.
    TypeTree tree;
    const StoredBytes swapped = WriteStoredOtherByteOrder(*material, tree);
    Material* swappedRead = Keep(NewMaterialObject(AfterLoadMode::CreatedFromCode));
    ASSERT_TRUE(ReadStoredSwapped(*swappedRead, swapped));
    swappedRead->AfterLoad(AfterLoadMode::LoadedFromFile);
    EXPECT_EQ(material->ComputeCRC(), swappedRead->ComputeCRC());
    Material* tolerant = Keep(NewMaterialObject(AfterLoadMode::CreatedFromCode));
    ASSERT_TRUE(ReadStoredTolerant(*tolerant, bytes, tree));
    tolerant->AfterLoad(AfterLoadMode::LoadedFromFile);
    EXPECT_EQ("MAT_KW_STORED", tolerant->GetShaderKeywordsString());
    EXPECT_EQ(2500, tolerant->GetCustomRenderQueue());
    EXPECT_EQ(material->GetShaderPPtr(), tolerant->GetShaderPPtr());
    EXPECT_EQ(material->GetSavedProperties().m_Floats.size(), tolerant->GetSavedProperties().m_Floats.size());
    EXPECT_EQ(material->GetSavedProperties().m_TexEnvs.size(), tolerant->GetSavedProperties().m_TexEnvs.size());
    EXPECT_EQ(material->GetSavedProperties().m_Colors.size(), tolerant->GetSavedProperties().m_Colors.size());
    EXPECT_EQ(material->ComputeCRC(), tolerant->ComputeCRC());
}

TEST_F(MaterialTest, AStreamWithTwoFloatsOfOneNameKeepsTheFirst)
{
    Material* material = Keep(NewMaterialObject(AfterLoadMode::CreatedFromCode));
    auto& floats = material->GetWritableSavedProperties().m_Floats;
    floats[Name("_DupFirst")] = 1.0f;
    floats[Name("_DupOther")] = 2.0f;
    StoredBytes bytes = WriteStored(*material);
    ASSERT_TRUE(Patch(bytes, "_DupOther", "_DupFirst"));

    Material* read = Keep(NewMaterialObject(AfterLoadMode::CreatedFromCode));
    ASSERT_TRUE(ReadStored(*read, bytes));
    ASSERT_EQ(1u, read->GetSavedProperties().m_Floats.size());
    EXPECT_FLOAT_EQ(1.0f, read->GetSavedProperties().m_Floats.at(Name("_DupFirst")));
}

TEST_F(MaterialTest, StoredTagsMapToTagIDsAndTheFirstPairOfANameWins)
{
    const int tagA = GetShaderTagID("MatTagAA");
    const int tagB = GetShaderTagID("MatTagBB");
    const int value = GetShaderTagID("MatValue1");
    Material* material = Keep(NewMaterialObject(AfterLoadMode::CreatedFromCode));
    EXPECT_EQ(-1, material->GetTag(tagA));
    const StoredBytes bytes = WriteStored(*material);
    auto appendString = [](StoredBytes& out, const std::string& text) {
        const int32_t size = int32_t(text.size());
        out.insert(out.end(), reinterpret_cast<const uint8_t*>(&size), reinterpret_cast<const uint8_t*>(&size) + 4);
        out.insert(out.end(), text.begin(), text.end());
        while (out.size() % 4 != 0)
            out.push_back(0);
    };
    // Name "", shader (4 + 8), keywords "", lightmap flags, queue: then the tag count.
    const size_t tagCountAt = 4 + 4 + 8 + 4 + 4 + 4;
    ASSERT_LT(tagCountAt + 4, bytes.size());
    int32_t count = -1;
    std::memcpy(&count, bytes.data() + tagCountAt, 4);
    ASSERT_EQ(0, count);
    // Three stored pairs, two of them for "MatTagBB": the first one wins.
    StoredBytes patched(bytes.begin(), bytes.begin() + long(tagCountAt));
    const int32_t three = 3;
    patched.insert(patched.end(), reinterpret_cast<const uint8_t*>(&three),
                   reinterpret_cast<const uint8_t*>(&three) + 4);
    for (const char* text : {"MatTagBB", "MatValue1", "MatTagAA", "MatValue1", "MatTagBB", "MatTagAA"})
        appendString(patched, text);
    patched.insert(patched.end(), bytes.begin() + long(tagCountAt) + 4, bytes.end());

    Material* read = Keep(NewMaterialObject(AfterLoadMode::CreatedFromCode));
    ASSERT_TRUE(ReadStored(*read, patched));
    EXPECT_EQ(value, read->GetTag(tagA));
    EXPECT_EQ(value, read->GetTag(tagB));
    EXPECT_EQ(2u, read->GetTagMap().size());
    // Written back sorted, one pair per name.
    const StoredBytes again = WriteStored(*read);
    const std::string text(again.begin(), again.end());
    EXPECT_LT(text.find("MatTagAA"), text.find("MatTagBB"));
    EXPECT_EQ(std::string::npos, text.find("MatTagBB", text.find("MatTagBB") + 1));
}

TEST_F(MaterialTest, AMaterialWithoutASheetIsWrittenWithEveryPropertyOfItsShader)
{
    Shader* shader = MakeShader(kMaterialTestShader);
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    material->ReleaseProperties();
    material->GetWritableSavedProperties().Clear();
    const StoredBytes bytes = WriteStored(*material);
    Material* read = Keep(NewMaterialObject(AfterLoadMode::CreatedFromCode));
    ASSERT_TRUE(ReadStored(*read, bytes));
    const OrvexPropertySheet& saved = read->GetSavedProperties();
    EXPECT_FLOAT_EQ(0.25f, saved.m_Floats.at(Name("_Glossy")));
    EXPECT_FLOAT_EQ(0.5f, saved.m_Colors.at(Name("_Color")).g);
    EXPECT_EQ(1u, saved.m_TexEnvs.count(Name("_MainTex")));
}

TEST_F(MaterialTest, TheTypeTreeListsTheFieldsInOrderWithVersionsAndFlags)
{
    Material* material = Keep(NewMaterialObject(AfterLoadMode::CreatedFromCode));
    TypeTree tree;
    BuildStoredTree(*material, tree);
    const TypeTreeIterator root = tree.Root();
    EXPECT_STREQ("Base", root.GetName());
    EXPECT_STREQ("Material", root.GetType());
    EXPECT_EQ(6, root.GetNode().m_Version);
    ExpectChildren(root, {"m_Name", "m_Shader", "m_ShaderKeywords", "m_LightmapFlags", "m_CustomRenderQueue",
                          "stringTagMap", "m_SavedProperties"});
    EXPECT_STREQ("PPtr<Shader>", Child(root, "m_Shader").GetType());
    EXPECT_STREQ("map", Child(root, "stringTagMap").GetType());
    const TypeTreeIterator saved = Child(root, "m_SavedProperties");
    EXPECT_STREQ("OrvexPropertySheet", saved.GetType());
    EXPECT_EQ(2, saved.GetNode().m_Version);
    ExpectChildren(saved, {"m_TexEnvs", "m_Floats", "m_Colors"});
    const TypeTreeIterator colorPair = Child(Child(Child(saved, "m_Colors"), "Array"), "data");
    EXPECT_STREQ("pair", colorPair.GetType());
    EXPECT_STREQ("FastPropertyName", Child(colorPair, "first").GetType());
    const TypeTreeIterator color = Child(colorPair, "second");
    EXPECT_STREQ("ColorRGBA", color.GetType());
    EXPECT_EQ(0x200000u, color.GetNode().m_MetaFlag & 0x200000u);
    ExpectChildren(color, {"r", "g", "b", "a"});
    const TypeTreeIterator env = Child(Child(Child(Child(saved, "m_TexEnvs"), "Array"), "data"), "second");
    EXPECT_STREQ("OrvexTexEnv", env.GetType());
    ExpectChildren(env, {"m_Texture", "m_Scale", "m_Offset"});
    EXPECT_STREQ("Vector2f", Child(env, "m_Scale").GetType());
    EXPECT_EQ(0x200000u, Child(env, "m_Offset").GetNode().m_MetaFlag & 0x200000u);
}

TEST_F(MaterialTest, TheReferencePassAndTheCollectorSeeTheShaderAndEverySavedTexture)
{
    Shader* shader = MakeShader(kMaterialTestShader);
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    Object* stand = MakeStandInObject();
    material->GetWritableSavedProperties().m_TexEnvs[Name("_Other")].m_Texture.SetInstanceID(stand->GetInstanceID());
    std::set<InstanceID> collected;
    IDCollectorFunctor collector(collected);
    material->CollectReferences(collector);
    EXPECT_EQ(1u, collected.count(shader->GetInstanceID()));
    EXPECT_EQ(1u, collected.count(stand->GetInstanceID()));
}

namespace
{
// Renames every node of that name in the tree, as an older layout without the field.
void RenameNodes(TypeTree& tree, const char* name, const char* renamed)
{
    for (size_t i = 0; i < tree.Nodes().size(); ++i)
    {
        const TypeTreeIterator node(&tree, i);
        if (std::strcmp(node.GetName(), name) == 0)
        {
            const std::string type = node.GetType();
            tree.SetNames(i, type.c_str(), renamed);
        }
    }
}
} // namespace

TEST_F(MaterialTest, ALayoutTolerantReadFillsMissingTextureFieldsFromThePreviousElementAndDropsMissingTags)
{
    Material* material = Keep(NewMaterialObject(AfterLoadMode::CreatedFromCode));
    auto& envs = material->GetWritableSavedProperties().m_TexEnvs;
    OrvexTexEnv first;
    first.m_Scale = Vector2f(2.0f, 3.0f);
    first.m_Offset = Vector2f(0.5f, 0.5f);
    OrvexTexEnv second;
    second.m_Scale = Vector2f(4.0f, 5.0f);
    second.m_Offset = Vector2f(0.25f, 0.75f);
    envs[Name("_TolerantA")] = first;
    envs[Name("_TolerantB")] = second;
    TypeTree tree;
    BuildStoredTree(*material, tree);
    const StoredBytes bytes = WriteStored(*material);
    RenameNodes(tree, "m_Offset", "m_OldOffset");

    Material* read = Keep(NewMaterialObject(AfterLoadMode::CreatedFromCode));
    ASSERT_TRUE(ReadStoredTolerant(*read, bytes, tree));
    const auto& readEnvs = read->GetSavedProperties().m_TexEnvs;
    ASSERT_EQ(2u, readEnvs.size());
    // The first starts from offset (0, 0) and each later one takes its predecessor's: one tree
    // describes every element, so all of them end with the starting offset, never with bytes
    // of another field.
    EXPECT_FLOAT_EQ(2.0f, readEnvs.at(Name("_TolerantA")).m_Scale.x);
    EXPECT_FLOAT_EQ(0.0f, readEnvs.at(Name("_TolerantA")).m_Offset.x);
    EXPECT_FLOAT_EQ(4.0f, readEnvs.at(Name("_TolerantB")).m_Scale.x);
    EXPECT_FLOAT_EQ(0.0f, readEnvs.at(Name("_TolerantB")).m_Offset.y);

    // Stored data without tags leaves the material without tags.
    TypeTree noTags;
    BuildStoredTree(*material, noTags);
    RenameNodes(noTags, "stringTagMap", "m_OldTags");
    Material* untagged = Keep(NewMaterialObject(AfterLoadMode::CreatedFromCode));
    ASSERT_TRUE(ReadStoredTolerant(*untagged, bytes, noTags));
    EXPECT_TRUE(untagged->GetTagMap().empty());
    EXPECT_EQ(2u, untagged->GetSavedProperties().m_TexEnvs.size());
}
