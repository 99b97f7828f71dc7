// The lightmap settings: the lightmap limit on appending, additive merging of renderer indices,
// the stored form with its older versions, the lightmap keywords, and the scene-mapping lookups.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/GI/EnlightenSceneMapping.h"
#include "Runtime/GI/ForwardLightSetup.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/GI/LightmapSettings.h"
#include "Runtime/Core/Transform/Transform.h"
#include "tests/Runtime/GI/LightProbeTestSets.h"
#include "tests/Runtime/Shaders/MaterialTestSupport.h"
#include "Runtime/Serialize/LoadedObjectQueues.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class LightmapSettingsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Object::InitializeAllClasses(); }
    void TearDown() override
    {
        for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
        {
            if (dynamic_cast<Orvex::GameObject*>(*it) != nullptr)
                DestroyObjectImmediate(*it);
            else
                DestroySingleObject(*it);
        }
        m_Made.clear();
    }
    LightmapSettings& NewSettings(int lightmaps)
    {
        auto* settings = static_cast<LightmapSettings*>(
            Object::Produce(ClassID(LightmapSettings), 0, kMemBaseObject, ObjectCreationMode::Default));
        settings->Reset();
        m_Made.push_back(settings);
        std::vector<LightmapData> data(static_cast<size_t>(lightmaps));
        settings->SetLightmaps(data.data(), lightmaps);
        return *settings;
    }
    Renderer& NewRenderer(int index, int dynamicIndex)
    {
        Orvex::GameObject& object = CreateGameObjectWithComponents("Lit", "Transform", "MeshRenderer", nullptr);
        m_Made.push_back(&object);
        Renderer& renderer = *static_cast<Renderer*>(object.GetComponentByClassID(ClassID(MeshRenderer)));
        renderer.SetLightmapIndexInt(0, index);
        renderer.SetLightmapIndexInt(1, dynamicIndex);
        return renderer;
    }
    std::vector<Object*> m_Made;
};

TEST_F(LightmapSettingsTest, AppendingStopsAtTheLimit)
{
    const struct
    {
        int existing, appended, expectedCount;
        const char* message;
    } cases[] = {
        {250, 10, 254,
         "Can't append 10 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 4 lightmaps. "
         "Objects that use lightmaps past that limit won't get proper lightmaps."},
        {254, 3, 254,
         "Can't append 3 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 0 lightmaps. "
         "Objects that use lightmaps past that limit won't get proper lightmaps."},
        {10, 5, 15, nullptr},
    };
    for (const auto& c : cases)
    {
        LightmapSettings& settings = NewSettings(c.existing);
        std::vector<LightmapData> more(size_t(c.appended));
        LogCapture log;
        settings.AppendLightmaps(more.data(), c.appended);
        EXPECT_EQ(int(settings.GetLightmaps().size()), c.expectedCount);
        if (c.message != nullptr)
            EXPECT_TRUE(log.Contains(c.message)) << log.console;
        else
            EXPECT_TRUE(log.messages.empty());
    }
}

TEST_F(LightmapSettingsTest, UnresolvedLightmapsUseTheDefaultTexture)
{
    LightmapSettings& settings = NewSettings(2);
    EXPECT_EQ(settings.GetLightmapTextureID(1), settings.GetLightmapTextureID(0));
    EXPECT_EQ(settings.GetLightmapTextureID(2), 0) << "past the list";
}

TEST_F(LightmapSettingsTest, DecodeValuesComeFromTheFirstLightmapsTexture)
{
    EXPECT_EQ(Vector4f(1, 1, 0, 0), NewSettings(0).GetLightmapDecodeValues()) << "no lightmap";
    EXPECT_EQ(Vector4f(1, 1, 0, 0), NewSettings(1).GetLightmapDecodeValues()) << "no texture";
    struct Case
    {
        int usage;
        Vector4f expected;
    };
    for (const Case& c : {Case{1, Vector4f(2, 0.01f, 0, 0)}, Case{4, Vector4f(2, 0.01f, -1, 0)}})
    {
        auto* first = static_cast<Texture2D*>(
            Object::Produce(ClassID(Texture2D), 0, kMemBaseObject, ObjectCreationMode::Default));
        m_Made.push_back(first);
        first->SetUsageMode(c.usage);
        // The second lightmap's usage is never read.
        auto* second = static_cast<Texture2D*>(
            Object::Produce(ClassID(Texture2D), 0, kMemBaseObject, ObjectCreationMode::Default));
        m_Made.push_back(second);
        second->SetUsageMode(2);
        LightmapSettings& settings = NewSettings(0);
        std::vector<LightmapData> data(2);
        data[0].m_Lightmap = PPtr<Texture2D>(first);
        data[1].m_Lightmap = PPtr<Texture2D>(second);
        settings.SetLightmaps(data.data(), 2);
        EXPECT_EQ(c.expected, settings.GetLightmapDecodeValues()) << "usage " << c.usage;
    }
}

TEST_F(LightmapSettingsTest, AdditiveLoadMovesRealLightmapIndicesAlong)
{
    LightmapSettings& scene = NewSettings(5);
    LightmapSettings& loaded = NewSettings(2);
    Renderer& moved = NewRenderer(3, 0);
    Renderer& kept = NewRenderer(0xFFFE, -1);
    Object* objects[] = {&loaded, &moved, &kept, moved.GetGameObjectPtr()};
    scene.MergeAdditive(loaded, objects, 4);
    EXPECT_EQ(moved.GetLightmapIndex(), 8);
    EXPECT_EQ(moved.GetLightmapIndexDynamic(), 5);
    EXPECT_EQ(kept.GetLightmapIndex(), 0xFFFE);
    EXPECT_EQ(kept.GetLightmapIndexDynamic(), -1);
    EXPECT_EQ(scene.GetLightmaps().size(), 7u);
}

// The scene-load hook the class installs: an additive load merges the loaded settings into the
// scene's and destroys them; any other load mode leaves both alone.
TEST_F(LightmapSettingsTest, AnAdditiveSceneLoadMergesItsSettingsIntoTheScenes)
{
    struct Case
    {
        int loadMode;
        int index, sceneLightmaps;
        bool loadedKept;
    };
    // The class's start-up hook installs it (once); the test process may have run no start-up.
    auto setSlots = [] {
        int count = 0;
        for (SceneLoadCallback slot : GetGlobalCallbacks().sceneLoadedAfterAwake.slots)
            count += slot != nullptr ? 1 : 0;
        return count;
    };
    const int before = setSlots();
    LightmapSettings::InitializeClass();
    const bool installedHere = setSlots() > before;
    for (const Case& c : {Case{1, 8, 7, false}, Case{0, 3, 5, true}})
    {
        Object* previous = OptionalManagerByIndex(kLightmapSettings);
        LightmapSettings& scene = NewSettings(5);
        SetManagerByIndex(kLightmapSettings, &scene);
        auto* loaded = static_cast<LightmapSettings*>(
            Object::Produce(ClassID(LightmapSettings), 0, kMemBaseObject, ObjectCreationMode::Default));
        loaded->Reset();
        std::vector<LightmapData> data(2);
        loaded->SetLightmaps(data.data(), 2);
        const InstanceID loadedID = loaded->GetInstanceID();
        Renderer& renderer = NewRenderer(3, -1);
        LoadedObjectQueues queues(kMemTempAlloc);
        queues.Add(*loaded);
        queues.Add(renderer);
        GetGlobalCallbacks().sceneLoadedAfterAwake.Invoke(std::string("Added"), queues, c.loadMode);
        SetManagerByIndex(kLightmapSettings, previous);
        EXPECT_EQ(c.index, renderer.GetLightmapIndex()) << c.loadMode;
        EXPECT_EQ(size_t(c.sceneLightmaps), scene.GetLightmaps().size()) << c.loadMode;
        EXPECT_EQ(c.loadedKept, Object::IDToPointer(loadedID) != nullptr) << c.loadMode;
        if (Object* kept = Object::IDToPointer(loadedID))
            DestroySingleObject(kept);
    }
    if (installedHere)
        LightmapSettings::CleanupClass();
}

TEST_F(LightmapSettingsTest, AdditiveLoadWithoutLightmapsChangesNothing)
{
    LightmapSettings& scene = NewSettings(5);
    LightmapSettings& loaded = NewSettings(0);
    Renderer& renderer = NewRenderer(3, -1);
    Object* objects[] = {&renderer};
    scene.MergeAdditive(loaded, objects, 1);
    EXPECT_EQ(renderer.GetLightmapIndex(), 3);
}

TEST_F(LightmapSettingsTest, StoredFormAndOlderVersions)
{
    LightmapSettings& written = NewSettings(3);
    written.SetLightmapsMode(2);
    written.GetGISettings().m_IndirectOutputScale = 0.5f;
    written.GetGISettings().m_EnableRealtimeLightmaps = true;
    TypeTree tree;
    BuildStoredTree(written, tree);
    std::vector<std::string> names;
    for (TypeTreeIterator child = tree.Root().FirstChild(); !child.IsNull(); child = child.NextSibling())
        names.push_back(child.GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"m_EnlightenSceneMapping", "m_LightProbes", "m_Lightmaps",
                                               "m_LightmapsMode", "m_GISettings", "m_RuntimeCPUUsage"}));
    EXPECT_EQ(tree.Root().GetNode().m_Version, 5);
    EXPECT_STREQ(FindInTypeTree(tree.Root(), "m_LightProbes").GetType(), "PPtr<LightProbes>");
    EXPECT_STREQ(FindInTypeTree(tree.Root(), "m_GISettings").GetType(), "GISettings");
    EXPECT_EQ(FindInTypeTree(tree.Root(), "m_GISettings").GetNode().m_Version, 2);
    const StoredBytes bytes = WriteStored(written);

    const struct
    {
        int version;
        int expectedMode;
        bool expectedRealtime;
    } cases[] = {{5, 2, true}, {3, 1, true}, {1, 1, false}};
    for (const auto& c : cases)
    {
        TypeTree old;
        BuildStoredTree(written, old);
        old.Nodes()[0].m_Version = int16_t(c.version);
        LightmapSettings& read = NewSettings(0);
        ASSERT_TRUE(ReadStoredTolerant(read, bytes, old)) << c.version;
        read.AfterLoad(AfterLoadMode::LoadedFromFile);
        EXPECT_EQ(read.GetLightmaps().size(), 3u);
        EXPECT_EQ(read.GetLightmapsMode(), c.expectedMode) << c.version;
        EXPECT_FLOAT_EQ(read.GetGISettings().m_IndirectOutputScale, 0.5f);
        EXPECT_EQ(read.GetGISettings().m_EnableRealtimeLightmaps, c.expectedRealtime) << c.version;
        EXPECT_TRUE(read.GetGISettings().m_EnableBakedLightmaps);
    }
}

TEST_F(LightmapSettingsTest, RendererWithoutLightmapsGetsTheOffKeywords)
{
    GlobalShaderState state;
    SetObjectLightmaps(state, 0xFFFFFFFFu);
    for (const char* name : {"LIGHTMAP_OFF", "DIRLIGHTMAP_OFF", "DYNAMICLIGHTMAP_OFF"})
        EXPECT_TRUE(state.keywords.IsEnabled(GetShaderKeywordIndex(name))) << name;
    EXPECT_FALSE(state.keywords.IsEnabled(GetShaderKeywordIndex("LIGHTMAP_ON")));
}

TEST_F(LightmapSettingsTest, LightmappedRendererGetsTheOnKeywordsWhenTheSceneHasSettings)
{
    LightmapSettings& settings = NewSettings(2);
    settings.SetLightmapsMode(1);
    Object* previous = OptionalManagerByIndex(kLightmapSettings);
    SetManagerByIndex(kLightmapSettings, &settings);
    GlobalShaderState state;
    SetObjectLightmaps(state, 0xFFFF0001u);
    EXPECT_TRUE(state.keywords.IsEnabled(GetShaderKeywordIndex("LIGHTMAP_ON")));
    EXPECT_TRUE(state.keywords.IsEnabled(GetShaderKeywordIndex("DIRLIGHTMAP_COMBINED")));
    EXPECT_TRUE(state.keywords.IsEnabled(GetShaderKeywordIndex("DYNAMICLIGHTMAP_OFF")));
    EXPECT_FALSE(state.keywords.IsEnabled(GetShaderKeywordIndex("LIGHTMAP_OFF")));
    SetObjectLightmaps(state, 0xFFFFFFFFu);
    EXPECT_TRUE(state.keywords.IsEnabled(GetShaderKeywordIndex("DIRLIGHTMAP_OFF")));
    EXPECT_TRUE(state.keywords.IsEnabled(GetShaderKeywordIndex("LIGHTMAP_OFF")));
    SetManagerByIndex(kLightmapSettings, previous);
}

TEST_F(LightmapSettingsTest, WhichRenderersUseLightProbes)
{
    Renderer& plain = NewRenderer(-1, -1);
    Renderer& lightmapped = NewRenderer(3, -1);
    static_cast<Renderer&>(plain).SetLightProbeUsage(1);
    static_cast<Renderer&>(lightmapped).SetLightProbeUsage(1);
    EXPECT_TRUE(RendererUsesLightProbes(plain, true, true));
    EXPECT_FALSE(RendererUsesLightProbes(plain, false, true)) << "probes without cells";
    EXPECT_FALSE(RendererUsesLightProbes(lightmapped, true, true)) << "a static lightmap wins";
    Renderer& none = NewRenderer(0xFFFE, -1);
    none.SetLightProbeUsage(1);
    EXPECT_TRUE(RendererUsesLightProbes(none, true, true)) << "0xFFFE means no lightmap";
}

// Usage 2 takes the one probe of the renderer's slot; usage 1 interpolates at the probe anchor
// when it has one (else at the given centre) and keeps the cell it ended in.
TEST_F(LightmapSettingsTest, ProbeUsageModesTheAnchorAndTheCachedCell)
{
    ScopedColorSpace linear(1);
    LightProbes probes(kMemTempAlloc);
    Tetrahedron(probes);
    LightmapSettings& settings = NewSettings(0);
    settings.SetLightProbes(&probes);
    Object* previous = OptionalManagerByIndex(kLightmapSettings);
    SetManagerByIndex(kLightmapSettings, &settings);

    const Vector3f inside(0.2f, 0.3f, 0.1f);
    const float blend = 0.2f * 1 + 0.3f * 2 + 0.1f * 3 + 0.4f * 4;
    Orvex::GameObject& anchorObject = CreateGameObjectWithComponents("Anchor", "Transform", nullptr);
    m_Made.push_back(&anchorObject);
    anchorObject.GetTransformPtr()->SetPosition(inside);
    struct Case
    {
        int usage;
        int slot;
        bool anchored;
        Vector3f centre;
        bool uses;
        float red;
        int slotAfter;
    };
    const Case cases[] = {
        {0, -1, false, inside, false, 0.0f, -1},
        {1, -1, false, inside, true, blend, 0},
        {1, 7, false, inside, true, blend, 0}, // a stale cell restarts the walk
        {1, -1, true, Vector3f(5, 5, 5), true, blend, 0},
        {2, 2, false, Vector3f(5, 5, 5), true, 3.0f, 2},
        {2, 9, false, inside, true, 0.0f, 9}, // past the probes: none
    };
    for (const Case& c : cases)
    {
        Renderer& renderer = NewRenderer(-1, -1);
        renderer.SetLightProbeUsage(c.usage);
        renderer.SetLightProbeSlot(c.slot);
        if (c.anchored)
            renderer.SetProbeAnchor(PPtr<Transform>(anchorObject.GetTransformPtr()));
        float sh[27];
        std::fill(sh, sh + 27, -1.0f);
        EXPECT_EQ(c.uses, InterpolateRendererLightProbe(renderer, c.centre, sh)) << "usage " << c.usage;
        EXPECT_NEAR(c.uses ? c.red : -1.0f, sh[0], 1e-5f) << "usage " << c.usage << " slot " << c.slot;
        EXPECT_EQ(c.slotAfter, renderer.GetLightProbeSlot()) << "usage " << c.usage << " slot " << c.slot;
    }
    SetManagerByIndex(kLightmapSettings, previous);
    settings.SetLightProbes(nullptr);
}

LightProbes* gResolvableProbes = nullptr;
const InstanceID kResolvableProbesID = 4242;
LightProbes* ResolveTestProbes(InstanceID id)
{
    return id == kResolvableProbesID ? gResolvableProbes : nullptr;
}

// The stored "m_LightProbes" reference reaches renderers through the installed resolver; a
// probe set handed over directly stands before it.
TEST_F(LightmapSettingsTest, TheProbeReferenceResolvesThroughTheInstalledResolver)
{
    ScopedColorSpace linear(1);
    LightProbes resolvable(kMemTempAlloc);
    Tetrahedron(resolvable);
    LightProbes handed(kMemTempAlloc);
    Tetrahedron(handed);
    for (SphericalHarmonicsL2& sh : handed.bakedCoefficients)
        sh.sh[0] *= 10.0f;
    gResolvableProbes = &resolvable;
    const Vector3f inside(0.2f, 0.3f, 0.1f);
    const float blend = 0.2f * 1 + 0.3f * 2 + 0.1f * 3 + 0.4f * 4;
    struct Case
    {
        bool resolver;
        InstanceID reference;
        bool handOver;
        bool found;
        float red;
    };
    const Case cases[] = {
        {false, kResolvableProbesID, false, false, 0.0f},
        {true, kResolvableProbesID, false, true, blend},
        {true, 7, false, false, 0.0f},
        {true, 0, false, false, 0.0f},
        {true, kResolvableProbesID, true, true, 10.0f * blend},
    };
    for (const Case& c : cases)
    {
        SetLightProbesResolver(c.resolver ? &ResolveTestProbes : nullptr);
        LightmapSettings& settings = NewSettings(0);
        settings.SetLightProbesReference(c.reference);
        settings.SetLightProbes(c.handOver ? &handed : nullptr);
        EXPECT_EQ(c.found, settings.HasLightProbes()) << c.resolver << " " << c.reference;
        EXPECT_EQ(c.found, settings.HasLightProbeCells()) << c.resolver << " " << c.reference;
        int cell = -1;
        SphericalHarmonicsL2 sh;
        settings.GetInterpolatedLightProbe(inside, cell, sh);
        EXPECT_NEAR(c.red, sh.sh[0], 1e-4f) << c.resolver << " " << c.reference << " " << c.handOver;
        settings.SetLightProbes(nullptr);
    }
    SetLightProbesResolver(nullptr);
    gResolvableProbes = nullptr;
}

Hash128 HashOf(uint32_t word)
{
    Hash128 hash;
    hash.hashData.u32[0] = word;
    return hash;
}

TEST(EnlightenSceneMappingTest, TerrainChunkScaleOffsetOfTheThirdSystem)
{
    EnlightenSceneMapping mapping(kMemTempAlloc);
    EnlightenRendererInformation terrain;
    terrain.renderer = 42;
    mapping.m_Renderers.push_back(terrain);
    for (uint32_t i = 0; i < 4; ++i)
    {
        EnlightenSystemInformation system;
        system.rendererIndex = 0;
        system.inputSystemHash = HashOf(100 + i);
        mapping.m_Systems.push_back(system);
    }
    EnlightenTerrainChunksInformation chunks;
    chunks.firstSystemId = 0;
    chunks.numChunksInX = 2;
    chunks.numChunksInY = 2;
    mapping.m_TerrainChunks.push_back(chunks);
    mapping.BuildRendererIndex();
    Vector4f scaleOffset;
    ASSERT_TRUE(mapping.GetTerrainChunkScaleOffset(42, HashOf(102), scaleOffset));
    EXPECT_EQ(scaleOffset, Vector4f(0.5f, 0.5f, 0.0f, 0.5f));
    EXPECT_FALSE(mapping.GetTerrainChunkScaleOffset(43, HashOf(102), scaleOffset));
    EXPECT_FALSE(mapping.GetTerrainChunkScaleOffset(42, HashOf(7), scaleOffset));
    int first = -1, x = 0, y = 0;
    EXPECT_TRUE(mapping.GetTerrainChunks(42, first, x, y));
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(mapping.GetTerrainChunksByInputHash(HashOf(100), x, y));
    EXPECT_FALSE(mapping.GetTerrainChunksByInputHash(HashOf(101), x, y));
}

TEST(EnlightenSceneMappingTest, RendererLookupsFirstRecordWinsAndUnknownIsNull)
{
    EnlightenSceneMapping mapping(kMemTempAlloc);
    for (int i = 0; i < 3; ++i)
    {
        EnlightenRendererInformation info;
        info.renderer = i == 2 ? 5 : 9;
        info.systemId = i;
        mapping.m_Renderers.push_back(info);
        EnlightenSystemInformation system;
        system.inputSystemHash = HashOf(uint32_t(200 + i));
        system.radiositySystemHash = HashOf(uint32_t(300 + i));
        system.rendererIndex = uint32_t(i);
        system.rendererSize = uint32_t(i + 1);
        system.atlasIndex = 0;
        mapping.m_Systems.push_back(system);
    }
    EnlightenSystemAtlasInformation atlas;
    atlas.atlasSize = 64;
    mapping.m_SystemAtlases.push_back(atlas);
    mapping.BuildRendererIndex();
    ASSERT_NE(mapping.GetRendererInformation(9), nullptr);
    EXPECT_EQ(mapping.GetRendererInformation(9)->systemId, 0);
    EXPECT_EQ(mapping.GetRendererInformation(5)->systemId, 2);
    EXPECT_EQ(mapping.GetRendererInformation(6), nullptr);
    EXPECT_EQ(mapping.GetRendererInputSystemHash(6).hashData.u64[0], 0u);
    EXPECT_EQ(mapping.GetRendererInputSystemHash(5).hashData.u32[0], 202u);
    EXPECT_EQ(mapping.FindSystemByInputHash(HashOf(201)), 1);
    EXPECT_EQ(mapping.FindSystemByInputHash(HashOf(299)), -1);
    EXPECT_TRUE(mapping.HasRadiositySystemHash(HashOf(302)));
    EXPECT_EQ(mapping.GetSystemRendererSize(2), 3);
    EXPECT_EQ(mapping.GetSystemRendererSize(3), 0);
    EXPECT_EQ(mapping.GetSystemRenderer(7), nullptr);
    ASSERT_NE(mapping.GetAtlasByInputHash(HashOf(200)), nullptr);
    EXPECT_EQ(mapping.GetAtlasByInputHash(HashOf(200))->atlasSize, 64);
    EXPECT_EQ(mapping.GetSystemAtlas(nullptr), nullptr);
    dynamic_array<Hash128> hashes(kMemTempAlloc);
    mapping.GetInputSystemHashes(hashes);
    ASSERT_EQ(hashes.size(), 3u);
    EXPECT_EQ(hashes[2].hashData.u32[0], 202u);
}

TEST(EnlightenSceneMappingTest, DynamicLightmapScaleOffset)
{
    EnlightenRendererInformation info;
    info.dynamicLightmapSTInSystem = Vector4f(0.5f, 0.25f, 0.1f, 0.2f);
    EXPECT_EQ(EnlightenSceneMapping::GetDynamicLightmapScaleOffset(nullptr, info), info.dynamicLightmapSTInSystem);
    SystemTextureRect rect;
    rect.valid = true;
    rect.width = 2.0f;
    rect.height = 4.0f;
    rect.offsetX = 1.0f;
    rect.offsetY = 2.0f;
    const Vector4f st = EnlightenSceneMapping::GetDynamicLightmapScaleOffset(&rect, info);
    EXPECT_FLOAT_EQ(st.x, 0.25f);
    EXPECT_FLOAT_EQ(st.y, 0.0625f);
    EXPECT_FLOAT_EQ(st.z, 0.1f - 0.5f * 1.0f / 2.0f);
    EXPECT_FLOAT_EQ(st.w, 0.2f - 0.25f * 2.0f / 4.0f);
}
} // namespace
