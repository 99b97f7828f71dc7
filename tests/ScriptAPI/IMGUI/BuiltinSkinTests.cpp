// The skin the GUI falls back to: "GameSkin/GameSkin.guiskin" as the data builder writes it
// into the built-in resources, loaded back through the default-skin lookup.
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Tools/PlayerDataBuilder/BuiltinSkinWriter.h"
#include "Tools/PlayerDataBuilder/ScriptComponentTypes.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "Tools/SerializedFileWriter/WriteReferenceMapping.h"
#include "tests/Runtime/Graphics/BuiltinResourcesTestScope.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "tests/TestSupport/SerializeTestObjects.h"

namespace
{
using OrvexEngine::GUISkin;

class BuiltinSkinTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        GUISkin::StaticClass();
        ScriptHostTest::SetUp();
        std::string error;
        ASSERT_TRUE(m_Resources.Load("BuiltinSkin", error)) << error;
    }
    void TearDown() override
    {
        GUISkin::current = Ref<GUISkin>();
        m_Resources.Unload();
        ScriptHostTest::TearDown();
    }

    static const ::GUIStyle& Style(GUISkin& skin, GUISkin::StyleSlot slot) { return *skin.GetSlot(slot)->m_Ptr; }

    BuiltinResourcesTestScope m_Resources;
};

TEST_F(BuiltinSkinTest, DefaultSkinHoldsTheTwentyStylesUnderTheirNames)
{
    Ref<GUISkin> skin = OrvexEngine::GUIUtility::GetDefaultSkin();
    ASSERT_TRUE(skin);
    for (int slot = 0; slot < GUISkin::kStyleSlotCount; ++slot)
    {
        ASSERT_TRUE(skin->GetSlot(GUISkin::StyleSlot(slot))) << GUISkin::kStyleNames[slot];
        EXPECT_EQ(Style(*skin, GUISkin::StyleSlot(slot)).m_Name, GUISkin::kStyleNames[slot]);
    }
    EXPECT_EQ(skin->FindStyle(ScriptString("BUTTON")).Get(), skin->get_button().Get());
    // One skin object for the run: the second lookup does not load it again.
    EXPECT_EQ(OrvexEngine::GUIUtility::GetDefaultSkin().Get(), skin.Get());
}

TEST_F(BuiltinSkinTest, StatesDrawTheirFlatTextures)
{
    Ref<GUISkin> skin = OrvexEngine::GUIUtility::GetDefaultSkin();
    ASSERT_TRUE(skin);
    struct Row
    {
        GUISkin::StyleSlot slot;
        int state;
        const char* texture; // nullptr: no background
    };
    const Row rows[] = {
        {GUISkin::kBox, ::GUIStyle::kNormal, "box.png"},
        {GUISkin::kButton, ::GUIStyle::kNormal, "button.png"},
        {GUISkin::kButton, ::GUIStyle::kHover, "button hover.png"},
        {GUISkin::kButton, ::GUIStyle::kActive, "button active.png"},
        {GUISkin::kButton, ::GUIStyle::kOnNormal, "button on.png"},
        {GUISkin::kToggle, ::GUIStyle::kOnActive, "toggle on active.png"},
        {GUISkin::kWindow, ::GUIStyle::kOnNormal, "window on.png"},
        {GUISkin::kTextField, ::GUIStyle::kFocused, "textfield on.png"},
        {GUISkin::kHorizontalSliderThumb, ::GUIStyle::kHover, "slidert humb hover.png"},
        {GUISkin::kVerticalScrollbar, ::GUIStyle::kNormal, "vertical scrollbar.png"},
        {GUISkin::kLabel, ::GUIStyle::kNormal, nullptr},
        {GUISkin::kScrollView, ::GUIStyle::kNormal, nullptr},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(GUISkin::kStyleNames[row.slot]) + " state " + std::to_string(row.state));
        Texture2D* texture = Style(*skin, row.slot).m_States[row.state].background.Get();
        if (row.texture == nullptr)
        {
            EXPECT_EQ(texture, nullptr);
            continue;
        }
        ASSERT_NE(texture, nullptr);
        const std::string file = row.texture;
        EXPECT_EQ(texture->GetName(), file.substr(0, file.size() - 4));
        const BuiltinSkinTexture* expected = nullptr;
        for (const BuiltinSkinTexture& candidate : kBuiltinSkinTextures)
            if (file == candidate.fileName)
                expected = &candidate;
        ASSERT_NE(expected, nullptr);
        const ColorRGBAf pixel = texture->GetPixel(0, kBuiltinSkinTextureSide / 2, kBuiltinSkinTextureSide / 2);
        EXPECT_NEAR(pixel.r * 255.0f, expected->r, 0.5f);
        EXPECT_NEAR(pixel.g * 255.0f, expected->g, 0.5f);
        EXPECT_NEAR(pixel.b * 255.0f, expected->b, 0.5f);
        EXPECT_NEAR(pixel.a * 255.0f, expected->a, 0.5f);
    }
}

TEST_F(BuiltinSkinTest, SlidersAndScrollbarsHaveTheirFixedThickness)
{
    Ref<GUISkin> skin = OrvexEngine::GUIUtility::GetDefaultSkin();
    ASSERT_TRUE(skin);
    EXPECT_EQ(Style(*skin, GUISkin::kHorizontalSlider).m_FixedHeight, 12.0f);
    EXPECT_EQ(Style(*skin, GUISkin::kVerticalSlider).m_FixedWidth, 12.0f);
    EXPECT_EQ(Style(*skin, GUISkin::kHorizontalScrollbar).m_FixedHeight, 15.0f);
    EXPECT_EQ(Style(*skin, GUISkin::kVerticalScrollbar).m_FixedWidth, 15.0f);
    EXPECT_EQ(Style(*skin, GUISkin::kButton).m_Alignment, 4);
    EXPECT_TRUE(Style(*skin, GUISkin::kLabel).m_WordWrap);
    EXPECT_EQ(Style(*skin, GUISkin::kButton).m_Padding.Horizontal(), 12);
}

// The skin reader's fuzz seeds: the built-in skin as the player loads it, alone in a file of
// each byte order (its textures and script referred to where the built-in file has them), read
// back through a component running the skin's script. With ORVEX_WRITE_FUZZ_SEEDS set to a
// folder they are also written there.
TEST_F(BuiltinSkinTest, TheSkinReadsBackAloneInBothByteOrdersWithAndWithoutTypeTrees)
{
    Ref<GUISkin> skin = OrvexEngine::GUIUtility::GetDefaultSkin();
    ASSERT_TRUE(skin);
    auto* stored = GetBuiltinResourceManager().GetResource<MonoBehaviour>("GameSkin/GameSkin.guiskin");
    ASSERT_NE(stored, nullptr);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
    // Without type trees too: the twenty styles' trees make up most of the file.
    for (const auto& [bigEndian, trees] : {std::pair(false, true), std::pair(true, true), std::pair(false, false),
                                           std::pair(true, false)})
    {
        SerializedFileWriter writer(15, bigEndian);
        writer.SetTypeTreesEnabled(trees);
        {
            WriteReferenceMapping mapping;
            // The styles' textures where the built-in file keeps them, found by their names.
            for (int slot = 0; slot < GUISkin::kStyleSlotCount; ++slot)
                for (const GUIStyleState& state : Style(*skin, GUISkin::StyleSlot(slot)).m_States)
                    if (Texture2D* texture = state.background.Get())
                        for (int i = 0; i < kBuiltinSkinTextureCount; ++i)
                            if (std::string(kBuiltinSkinTextures[i].fileName) == std::string(texture->GetName()) + ".png")
                                mapping.Map(*texture, 0, kBuiltinSkinFirstTextureIdentifier + i);
            ASSERT_NE(stored->GetScript(), nullptr);
            mapping.Map(*stored->GetScript(), 0, kBuiltinSkinScriptIdentifier);
            ScriptComponentTypes types;
            ASSERT_TRUE(writer.AddObject(kBuiltinSkinIdentifier, *stored, 0x1, types.TypeIDOf(*stored)));
        }
        seeds.push_back({std::string("gui_skin") + (bigEndian ? "_be" : "_le") + (trees ? "" : "_untyped"),
                          writer.Write()});
    }
    MonoScript& script = MakeScript(GUISkin::StaticClass());
    const char* folder = std::getenv("ORVEX_WRITE_FUZZ_SEEDS");
    for (const auto& [name, bytes] : seeds)
    {
        SCOPED_TRACE(name);
        serializetest::MemoryFile memory;
        ASSERT_EQ(memory.Open(bytes), 0);
        ASSERT_EQ(memory.file->GetObjects().size(), 1u);
        auto* component = static_cast<MonoBehaviour*>(
            Object::Produce(ClassID(MonoBehaviour), 0, kMemBaseObject, ObjectCreationMode::Default));
        component->SetScript(script.GetInstanceID());
        EXPECT_TRUE(memory.file->ReadObject(kBuiltinSkinIdentifier, ObjectCreationMode::Default, false, nullptr,
                                            nullptr, *component));
        auto* read = reinterpret_cast<GUISkin*>(component->GetInstance());
        ASSERT_NE(read, nullptr);
        EXPECT_STREQ(component->GetName(), "GameSkin");
        for (int slot = 0; slot < GUISkin::kStyleSlotCount; ++slot)
            EXPECT_EQ(Style(*read, GUISkin::StyleSlot(slot)).m_Name, GUISkin::kStyleNames[slot]);
        EXPECT_EQ(Style(*read, GUISkin::kHorizontalScrollbar).m_FixedHeight, 15.0f);
        EXPECT_EQ(Style(*read, GUISkin::kButton).m_Padding.left, 6);
        EXPECT_EQ(Style(*read, GUISkin::kButton).m_States[::GUIStyle::kHover].textColor.r, 1.0f);
        EXPECT_EQ(read->get_settings()->m_CursorFlashSpeed, -1.0f);
        component->SetIsPersistent(false);
        DestroySingleObject(component);
        if (folder != nullptr)
        {
            std::ofstream out(std::string(folder) + "/seed_" + name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            EXPECT_TRUE(out.good());
        }
    }
}
} // namespace
