// The graphics settings manager: its stored layout through every pass, older layouts, the
// reset defaults and the check that gives the deferred paths their shader.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/Material.h"
#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"
#include "tests/Runtime/Shaders/MaterialTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
const char kOnePassShader[] = "Shader \"T/DeferredOne\" { SubShader { Pass { Color (1,1,1,1) } } }";
const char kTwoPassShader[] =
    "Shader \"T/DeferredTwo\" { SubShader { Pass { Color (1,1,1,1) } Pass { Color (0,0,0,1) } } }";
const char kShortPathMessage[] = "This custom render path shader needs to have at least 2 passes.";

class GraphicsSettingsTest : public MaterialTest
{
protected:
    GraphicsSettings* MakeSettings()
    {
        Object* object = Object::Produce(ClassID(GraphicsSettings), 0, kMemBaseObject, ObjectCreationMode::Default);
        m_Objects.push_back(object);
        GraphicsSettings* settings = static_cast<GraphicsSettings*>(object);
        settings->Reset();
        return settings;
    }
    // A settings object with every field away from its default.
    GraphicsSettings* MakeFilledSettings()
    {
        GraphicsSettings* settings = MakeSettings();
        Shader* two = MakeShader(kTwoPassShader);
        Shader* one = MakeShader(kOnePassShader);
        settings->GetDeferred().m_Mode = 2;
        settings->GetDeferred().m_Shader = PPtr<Shader>(two);
        settings->GetLegacyDeferred().m_Mode = 0;
        settings->GetLegacyDeferred().m_Shader = PPtr<Shader>(one);
        settings->GetAlwaysIncludedShaders() = {PPtr<Shader>(one), PPtr<Shader>(two), PPtr<Shader>()};
        ShaderVariantCollectionRef collection;
        collection.instanceID = 0x1234;
        settings->GetPreloadedShaders() = {collection, ShaderVariantCollectionRef()};
        return settings;
    }
    static void ExpectSame(const GraphicsSettings& expected, const GraphicsSettings& actual)
    {
        EXPECT_EQ(expected.GetDeferred().m_Mode, actual.GetDeferred().m_Mode);
        EXPECT_EQ(expected.GetDeferred().m_Shader, actual.GetDeferred().m_Shader);
        EXPECT_EQ(expected.GetLegacyDeferred().m_Mode, actual.GetLegacyDeferred().m_Mode);
        EXPECT_EQ(expected.GetLegacyDeferred().m_Shader, actual.GetLegacyDeferred().m_Shader);
        EXPECT_EQ(expected.GetAlwaysIncludedShaders(), actual.GetAlwaysIncludedShaders());
        ASSERT_EQ(expected.GetPreloadedShaders().size(), actual.GetPreloadedShaders().size());
        for (size_t i = 0; i < expected.GetPreloadedShaders().size(); ++i)
            EXPECT_EQ(expected.GetPreloadedShaders()[i].instanceID, actual.GetPreloadedShaders()[i].instanceID);
    }
};

std::vector<std::string> ChildNames(const TypeTreeIterator& node)
{
    std::vector<std::string> names;
    for (TypeTreeIterator child = node.FirstChild(); !child.IsNull(); child = child.NextSibling())
        names.push_back(std::string(child.GetName()) + ":" + child.GetType());
    return names;
}

TypeTreeIterator Child(const TypeTreeIterator& node, const char* name)
{
    for (TypeTreeIterator child = node.FirstChild(); !child.IsNull(); child = child.NextSibling())
        if (std::strcmp(child.GetName(), name) == 0)
            return child;
    return TypeTreeIterator();
}
} // namespace

TEST_F(GraphicsSettingsTest, TheStoredLayoutIsVersionThreeWithTheFourFieldsInOrder)
{
    GraphicsSettings* settings = MakeSettings();
    TypeTree tree;
    BuildStoredTree(*settings, tree);
    const TypeTreeIterator root = tree.Root();
    EXPECT_STREQ(root.GetName(), "Base");
    EXPECT_STREQ(root.GetType(), "GraphicsSettings");
    EXPECT_EQ(root.GetNode().m_Version, 3);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"m_Deferred:BuiltinShaderSettings",
                                                          "m_LegacyDeferred:BuiltinShaderSettings",
                                                          "m_AlwaysIncludedShaders:vector",
                                                          "m_PreloadedShaders:vector"}));
    for (const char* path : {"m_Deferred", "m_LegacyDeferred"})
    {
        SCOPED_TRACE(path);
        const TypeTreeIterator settingsNode = Child(root, path);
        ASSERT_FALSE(settingsNode.IsNull());
        EXPECT_EQ(ChildNames(settingsNode), (std::vector<std::string>{"m_Mode:int", "m_Shader:PPtr<Shader>"}));
        EXPECT_EQ(ChildNames(Child(settingsNode, "m_Shader")),
                  (std::vector<std::string>{"m_FileID:int", "m_PathID:SInt64"}));
    }
    const TypeTreeIterator preloadedArray = Child(root, "m_PreloadedShaders").FirstChild();
    EXPECT_STREQ(preloadedArray.GetName(), "Array");
    const TypeTreeIterator element = Child(preloadedArray, "data");
    ASSERT_FALSE(element.IsNull());
    EXPECT_STREQ(element.GetType(), "PPtr<ShaderVariantCollection>");
    EXPECT_EQ(ChildNames(element), (std::vector<std::string>{"m_FileID:int", "m_PathID:SInt64"}));
    EXPECT_STREQ(Child(Child(root, "m_AlwaysIncludedShaders").FirstChild(), "data").GetType(), "PPtr<Shader>");
}

// Also the seeds of the stored-settings fuzz target: with ORVEX_WRITE_FUZZ_SEEDS set, each case's
// pass byte and bytes are written into that folder.
TEST_F(GraphicsSettingsTest, EveryReadPassGivesBackWhatWasStored)
{
    GraphicsSettings* stored = MakeFilledSettings();
    const StoredBytes bytes = WriteStored(*stored);
    TypeTree tree;
    BuildStoredTree(*stored, tree);
    TypeTree swappedTree;
    const StoredBytes swapped = WriteStoredOtherByteOrder(*stored, swappedTree);

    struct Case
    {
        const char* what;
        int pass;
    };
    const Case cases[] = {{"native", 0}, {"byte-swapped", 1}, {"layout-tolerant", 2}, {"layout-tolerant swapped", 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GraphicsSettings* read = MakeSettings();
        bool complete = false;
        if (c.pass == 0)
            complete = ReadStored(*read, bytes);
        else if (c.pass == 1)
            complete = ReadStoredSwapped(*read, swapped);
        else if (c.pass == 2)
            complete = ReadStoredTolerant(*read, bytes, tree);
        else
            complete = ReadStoredTolerant(*read, swapped, swappedTree, true);
        EXPECT_TRUE(complete);
        ExpectSame(*stored, *read);
        if (const char* folder = std::getenv("ORVEX_WRITE_FUZZ_SEEDS"))
        {
            const StoredBytes& data = (c.pass & 1) != 0 ? swapped : bytes;
            std::string name = std::string("settings_") + c.what;
            std::replace(name.begin(), name.end(), ' ', '_');
            std::ofstream out(std::filesystem::path(folder) / name, std::ios::binary);
            const char passByte = char(c.pass);
            out.write(&passByte, 1);
            out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        }
    }
}

TEST_F(GraphicsSettingsTest, AnOlderLayoutWithoutAFieldKeepsItsValueInMemory)
{
    GraphicsSettings* stored = MakeFilledSettings();
    const StoredBytes bytes = WriteStored(*stored);
    struct Case
    {
        const char* dropped;
    };
    const Case cases[] = {{"m_LegacyDeferred"}, {"m_Mode"}, {"m_PreloadedShaders"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dropped);
        TypeTree tree;
        BuildStoredTree(*stored, tree);
        // The tolerant reader finds no field of that name: as if the layout never had it.
        for (size_t i = 0; i < tree.Nodes().size(); ++i)
            if (std::strcmp(tree.GetString(tree.Nodes()[i].m_NameStrOffset), c.dropped) == 0)
            {
                tree.SetNames(i, tree.GetString(tree.Nodes()[i].m_TypeStrOffset), "m_Retired");
                break;
            }
        GraphicsSettings* read = MakeSettings();
        ShaderVariantCollectionRef kept;
        kept.instanceID = 77;
        read->GetPreloadedShaders() = {kept};
        EXPECT_TRUE(ReadStoredTolerant(*read, bytes, tree));
        const bool legacyDropped = std::strcmp(c.dropped, "m_LegacyDeferred") == 0;
        const bool modeDropped = std::strcmp(c.dropped, "m_Mode") == 0;
        const bool preloadedDropped = std::strcmp(c.dropped, "m_PreloadedShaders") == 0;
        // The first m_Mode met is m_Deferred's; the rest of that block still reads.
        EXPECT_EQ(read->GetDeferred().m_Mode, modeDropped ? 1 : 2);
        EXPECT_EQ(read->GetDeferred().m_Shader, stored->GetDeferred().m_Shader);
        EXPECT_EQ(read->GetLegacyDeferred().m_Mode, legacyDropped ? 1 : 0);
        EXPECT_EQ(read->GetLegacyDeferred().m_Shader,
                  legacyDropped ? PPtr<Shader>() : stored->GetLegacyDeferred().m_Shader);
        EXPECT_EQ(read->GetAlwaysIncludedShaders(), stored->GetAlwaysIncludedShaders());
        ASSERT_EQ(read->GetPreloadedShaders().size(), preloadedDropped ? 1u : 2u);
        EXPECT_EQ(read->GetPreloadedShaders()[0].instanceID, preloadedDropped ? 77 : 0x1234);
    }
}

TEST_F(GraphicsSettingsTest, ResetSetsBothPathModesToOne)
{
    GraphicsSettings* settings = MakeSettings();
    settings->GetDeferred().m_Mode = 0;
    settings->GetLegacyDeferred().m_Mode = 2;
    settings->Reset();
    EXPECT_EQ(settings->GetDeferred().m_Mode, 1);
    EXPECT_EQ(settings->GetLegacyDeferred().m_Mode, 1);
}

TEST_F(GraphicsSettingsTest, TheManagerIsFoundAtItsIndex)
{
    Object* previous = OptionalManagerByIndex(kGraphicsSettings);
    SetManagerByIndex(kGraphicsSettings, nullptr);
    EXPECT_EQ(GetGraphicsSettingsPtr(), nullptr);
    GraphicsSettings* settings = MakeSettings();
    SetManagerByIndex(kGraphicsSettings, settings);
    EXPECT_EQ(GetGraphicsSettingsPtr(), settings);
    EXPECT_EQ(&GetGraphicsSettings(), settings);
    SetManagerByIndex(kGraphicsSettings, previous);
}

TEST_F(GraphicsSettingsTest, ACustomPathShaderNeedsTheMinimumPassCount)
{
    Shader* two = MakeShader(kTwoPassShader);
    Shader* one = MakeShader(kOnePassShader);
    BuiltinShaderSettings path;

    // No shader: nothing happens, nothing is said.
    {
        LogCapture log;
        Material* material = nullptr;
        LoadCustomRenderPathShader(path, material, 2);
        EXPECT_EQ(material, nullptr);
        EXPECT_TRUE(log.messages.empty()) << log.console;
    }
    // Exactly two passes: a hidden material is made for it.
    path.m_Shader = PPtr<Shader>(two);
    Material* material = nullptr;
    {
        LogCapture log;
        LoadCustomRenderPathShader(path, material, 2);
        ASSERT_NE(material, nullptr);
        Keep(material);
        EXPECT_EQ(material->GetShaderPPtr(), PPtr<Shader>(two));
        EXPECT_EQ(material->GetHideFlags(), 61);
        // (Making a material may report on the built-in shaders; the check itself says nothing.)
        EXPECT_EQ(std::count(log.messages.begin(), log.messages.end(), kShortPathMessage), 0);
    }
    // A material that already uses the shader stays as it is.
    Material* const first = material;
    LoadCustomRenderPathShader(path, material, 2);
    EXPECT_EQ(material, first);
    EXPECT_EQ(material->GetShaderPPtr(), PPtr<Shader>(two));

    // One pass: refused every time, and the earlier material stays in use.
    path.m_Shader = PPtr<Shader>(one);
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        LogCapture log;
        LoadCustomRenderPathShader(path, material, 2);
        EXPECT_EQ(material, first);
        EXPECT_EQ(material->GetShaderPPtr(), PPtr<Shader>(two));
        EXPECT_EQ(std::count(log.messages.begin(), log.messages.end(), kShortPathMessage), 1) << log.console;
    }

    // A material of another shader is moved to the configured one.
    Material* other = Keep(Material::CreateMaterial(*one, 0));
    path.m_Shader = PPtr<Shader>(two);
    Material* changed = other;
    LoadCustomRenderPathShader(path, changed, 2);
    EXPECT_EQ(changed, other);
    EXPECT_EQ(other->GetShaderPPtr(), PPtr<Shader>(two));
}
