#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Core/Misc/TimeSourceInterface.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Modules/ITextRendering.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/GfxDevice/GraphicsDeviceHookLists.h"
#include "Runtime/IMGUI/TextRenderingModule.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshCache.h"
#include "tests/Runtime/Text/TextTestFont.h"

using TextRenderingPrivate::Font;

namespace
{
class TextMeshCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        environment.Begin();
        previous = GetTimeSource();
        SetTimeSource(&clock);
        font = NewTestFont(16);
    }
    void TearDown() override
    {
        TextMeshCache::Flush();
        DestroyTestFont(font);
        SetTimeSource(previous);
        environment.End();
    }
    CachedTextMesh* Get(const std::u16string& text, const TextMeshSettings& settings = TextMeshSettings())
    {
        return TextMeshCache::Get(reinterpret_cast<const uint16_t*>(text.data()), int(text.size()), font, settings);
    }

    TextTestEnvironment environment;
    FrameClock clock;
    TimeSourceInterface* previous = nullptr;
    Font* font = nullptr;
};

TEST_F(TextMeshCacheTest, SameTextTwiceIsOneEntryAndAColourByteMakesAnother)
{
    CachedTextMesh* first = Get(u"Ab");
    CachedTextMesh* second = Get(u"Ab");
    EXPECT_EQ(first, second);
    EXPECT_EQ(1u, TextMeshCache::GetEntryCount());
    TextMeshSettings changed;
    changed.color.b = 254;
    EXPECT_NE(first, Get(u"Ab", changed));
    EXPECT_EQ(2u, TextMeshCache::GetEntryCount());
    ASSERT_NE(nullptr, first->GetMesh());
}

TEST_F(TextMeshCacheTest, EntriesLiveFiveFramesAfterTheirLastUse)
{
    Get(u"Ab");
    clock.frame += 5;
    TextMeshCache::GarbageCollect();
    EXPECT_EQ(1u, TextMeshCache::GetEntryCount());
    clock.frame += 1;
    TextMeshCache::GarbageCollect();
    EXPECT_EQ(0u, TextMeshCache::GetEntryCount());
}

TEST_F(TextMeshCacheTest, AnyAnchorMatchesAnExistingEntry)
{
    TextMeshSettings anchored;
    anchored.anchor = 4;
    CachedTextMesh* entry = Get(u"Ab", anchored);
    TextMeshSettings any;
    any.anchor = 9;
    EXPECT_EQ(entry, Get(u"Ab", any));
    TextMeshSettings other;
    other.anchor = 0;
    CachedTextMesh* second = Get(u"Ab", other);
    EXPECT_NE(entry, second);
    EXPECT_EQ(entry, Get(u"Ab", any)) << "the first entry made still answers any anchor";
    EXPECT_EQ(second, Get(u"Ab", other));
}

TEST_F(TextMeshCacheTest, CollectedEntriesAreMadeAgainAndKeptOnesFound)
{
    CachedTextMesh* kept = Get(u"B");
    Get(u"A");
    clock.frame += 4;
    EXPECT_EQ(kept, Get(u"B"));
    clock.frame += 2;
    TextMeshCache::GarbageCollect();
    EXPECT_EQ(1u, TextMeshCache::GetEntryCount());
    EXPECT_EQ(kept, Get(u"B"));
    Get(u"A");
    EXPECT_EQ(2u, TextMeshCache::GetEntryCount()) << "the collected entry is made again";

    TextMeshSettings negativeZero;
    negativeZero.wrapWidth = -0.0f;
    EXPECT_EQ(kept, Get(u"B", negativeZero)) << "a wrap width of -0 is the same as 0";
}

// Enough texts that the lookup table grows several times, then every other one collected: each
// kept entry is still found (no lookup stops at a hole the collection left), and a collected
// text makes a new entry. The texts share two letters, so no new glyph rebuilds the font.
TEST_F(TextMeshCacheTest, ManyEntriesSurviveTheCollectionOfTheirNeighbours)
{
    constexpr int kTexts = 300;
    auto text = [](int i) {
        std::u16string letters = u"a";
        for (; i > 0; i >>= 1)
            letters += (i & 1) ? u'b' : u'a';
        return letters;
    };
    std::vector<CachedTextMesh*> made;
    for (int i = 0; i < kTexts; ++i)
        made.push_back(Get(text(i)));
    ASSERT_EQ(size_t(kTexts), TextMeshCache::GetEntryCount());
    clock.frame += 3;
    for (int i = 0; i < kTexts; i += 2)
        ASSERT_EQ(made[size_t(i)], Get(text(i))) << i;
    clock.frame += 3;
    TextMeshCache::GarbageCollect();
    ASSERT_EQ(size_t(kTexts / 2), TextMeshCache::GetEntryCount());
    for (int i = 0; i < kTexts; i += 2)
        EXPECT_EQ(made[size_t(i)], Get(text(i))) << i;
    EXPECT_EQ(size_t(kTexts / 2), TextMeshCache::GetEntryCount());
    Get(text(1));
    EXPECT_EQ(size_t(kTexts / 2 + 1), TextMeshCache::GetEntryCount());
}

TEST_F(TextMeshCacheTest, CursorQueries)
{
    TextMeshSettings settings;
    settings.pixelCorrect = true;
    CachedTextMesh* entry = Get(u"Ab", settings);
    const Rectf rect(10, 20, 200, 100);
    const float advanceA = ReferenceGlyphOf('A', 16).advance;
    EXPECT_FLOAT_EQ(10.0f, entry->GetCursorPosition(rect, 0).x);
    EXPECT_FLOAT_EQ(10.0f + advanceA, entry->GetCursorPosition(rect, 1).x);
    EXPECT_FLOAT_EQ(entry->GetCursorPosition(rect, 2).x, entry->GetCursorPosition(rect, 99).x);
    EXPECT_FLOAT_EQ(10.0f, entry->GetCursorPosition(rect, -3).x);
    EXPECT_EQ(0, entry->GetCursorIndexAtPosition(rect, Vector2f(0.0f, 25.0f)));
    EXPECT_EQ(2, entry->GetCursorIndexAtPosition(rect, Vector2f(190.0f, 25.0f)));
    EXPECT_EQ(1, entry->GetCursorIndexAtPosition(rect, Vector2f(10.0f + advanceA, 25.0f)));
}

TEST_F(TextMeshCacheTest, FlushEmptiesTheCache)
{
    Get(u"A");
    Get(u"B");
    TextMeshCache::Flush();
    EXPECT_EQ(0u, TextMeshCache::GetEntryCount());
}
} // namespace

namespace
{
TEST(TextRenderingModule, InitialisationPublishesTheInterfaceAndInstallsTheHooks)
{
    TextRendering::ITextRendering* previous = GetTextRenderingInterface();
    const PlayerLoopCallback previousCleanup = GetPlayerLoopCallbacks().TextCacheCleanup;
    SetTextRenderingInterface(nullptr);
    InitializeTextRenderingModule(nullptr);
    EXPECT_NE(nullptr, GetTextRenderingInterface());
    EXPECT_EQ(&TextMeshCache::GarbageCollect, GetPlayerLoopCallbacks().TextCacheCleanup);
    auto count = [](auto& list, auto function) {
        int found = 0;
        for (auto slot : list.slots)
            found += slot == function;
        return found;
    };
    // Initialising twice keeps one slot per hook.
    InitializeTextRenderingModule(nullptr);
    EXPECT_EQ(1, count(GetGlobalCallbacks().levelWasLoaded, &TextMeshCache::Flush));
    EXPECT_EQ(1, count(GetGraphicsDeviceHookLists().afterTexturesReloaded,
                       &TextRenderingPrivate::RebuildAllDynamicFontTextures));
    EXPECT_EQ(1, count(GetGraphicsDeviceHookLists().afterTexturesRebuilt, &TextMeshCache::Flush));
    CleanupTextRenderingModule();
    EXPECT_EQ(nullptr, GetTextRenderingInterface());
    GetPlayerLoopCallbacks().TextCacheCleanup = previousCleanup;
    // Clean-up freed the module, so one published before is made again.
    if (previous != nullptr)
        InstallTextRenderingModule();
}

TEST_F(TextMeshCacheTest, TheModuleReachesTheCacheAndTheFont)
{
    TextRendering::ITextRendering* previous = GetTextRenderingInterface();
    InitializeTextRenderingModule(nullptr);
    TextRendering::ITextRendering* module = GetTextRenderingInterface();
    const std::u16string text = u"AAA";
    const uint16_t* chars = reinterpret_cast<const uint16_t*>(text.data());
    CachedTextMesh* entry = module->GetCachedTextMesh(chars, 3, font, TextMeshSettings());
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(entry, Get(u"AAA"));
    Vector2f position;
    EXPECT_TRUE(module->GetCursorPosition(*entry, Rectf(0, 0, 100, 100), 1, position));
    EXPECT_FLOAT_EQ(ReferenceGlyphOf('A', 16).advance, position.x);
    EXPECT_EQ(1, module->GetCursorIndexAtPosition(*entry, Rectf(0, 0, 100, 100), position));
    EXPECT_EQ(3, module->GetCharacterIndexAtWidth(*font, chars, 3, 1000.0f, 0, 0));
    module->FlushTextMeshCache();
    EXPECT_EQ(0u, TextMeshCache::GetEntryCount());
    CleanupTextRenderingModule();
    EXPECT_EQ(nullptr, GetTextRenderingInterface());
    // A second start-up makes the module again and reaches the cache through it.
    InitializeTextRenderingModule(nullptr);
    ASSERT_NE(nullptr, GetTextRenderingInterface());
    EXPECT_NE(nullptr, GetTextRenderingInterface()->GetCachedTextMesh(chars, 3, font, TextMeshSettings()));
    CleanupTextRenderingModule();
    if (previous != nullptr)
        InstallTextRenderingModule();
}
} // namespace
