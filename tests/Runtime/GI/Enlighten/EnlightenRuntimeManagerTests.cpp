#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>
#include "Platform/GIKit/PrecomputedData.h"
#include "Platform/Posix/ProcessorCount.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/GI/Enlighten/AtlasedSystem.h"
#include "Runtime/GI/Enlighten/EnlightenRuntimeManager.h"
#include "Runtime/GI/Enlighten/GIDebugDrawing.h"
#include "Runtime/GI/Enlighten/GIDebugTexture.h"
#include "Runtime/GI/Enlighten/GIDebugView.h"
#include "Runtime/GI/Enlighten/GIDataFiles.h"
#include "Runtime/GI/Enlighten/GIGuidConversion.h"
#include "Runtime/GI/Enlighten/GISceneManager.h"
#include "Runtime/GI/Enlighten/GITextures.h"
#include "Runtime/GI/Enlighten/HLRTManager.h"
#include "tests/TestSupport/ThreadsNamed.h"
#include "Runtime/GI/LightmapSettings.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tools/GIDataWriter/GIDataWriter.h"
#include "tests/Runtime/GI/Enlighten/GITestScene.h"
#include "tests/Runtime/Shaders/MaterialTestSupport.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace EnlightenRuntimeManagerTestsFile
{
using namespace Enlighten;

namespace
{
const Geo::GeoGuid kSystemA = {0x0A, 0x1111};  // the kit's identifier (input hash)
const Geo::GeoGuid kDataA = {0x0B, 0x2222};    // its files' identifier (radiosity hash)
const Geo::GeoGuid kSystemB = {0x0C, 0x3333};
const Geo::GeoGuid kDataB = {0x0D, 0x4444};
const Geo::GeoGuid& kAtlas = kGITestAtlas;

constexpr const char* kWorkerName = "EnlightenWorker";

class EnlightenRuntimeManagerTest : public MaterialTest
{
protected:
    void SetUp() override
    {
        MaterialTest::SetUp();
        m_Scene.Begin("gi");
        m_Settings = &m_Scene.Settings();
    }
    void TearDown() override
    {
        m_Scene.End();
        MaterialTest::TearDown();
    }

    // One system of the scene mapping in atlas 0 at (x, y); its files under the scene's GI folder.
    void AddSystem(const Geo::GeoGuid& kit, const Geo::GeoGuid& data, int x, int y,
                   int resolution = kEnvironmentResolution)
    {
        GISystemFixture system;
        system.kit = kit;
        system.data = data;
        system.x = x;
        system.y = y;
        system.resolution = resolution;
        ASSERT_TRUE(m_Scene.AddSystem(system));
    }

    std::string ScenePath() const { return m_Scene.ScenePath(); }
    EnlightenRuntimeManager& Manager() { return *GetEnlightenRuntimeManager(); }

    Texture2D* AtlasTexture(int slot)
    {
        GIAtlasTextures* atlas = Manager().FindAtlas(ToHash128(kAtlas));
        return atlas ? ResolveGITexture(atlas->textures[slot]) : nullptr;
    }

    GITestScene m_Scene;
    LightmapSettings* m_Settings = nullptr;
};
} // namespace

TEST_F(EnlightenRuntimeManagerTest, OneSystemLoadsStartsWorkersAndWritesItsAtlasTexture)
{
    AddSystem(kSystemA, kDataA, 8, 16);
    m_Settings->SetRuntimeCPUUsage(25);
    LogCapture log;
    Manager().LoadSceneData(ScenePath().c_str());
    GetGISceneManager()->Update();

    const int processors = GetProcessorCount();
    const int expected = std::clamp(int(processors * 0.25), 1, processors);
    EXPECT_EQ(Manager().GetWorkerCount(), expected);
    EXPECT_NE(log.Console().find("Setting up " + std::to_string(expected) + " worker threads for Enlighten.\n"),
              std::string::npos);
    EXPECT_EQ(ThreadsNamedOnceSettledAt(kWorkerName, expected), expected);
    EXPECT_EQ(Manager().GetKitSystemCount(), 1u);
    // Under the null device the albedo cannot be rendered.
    EXPECT_TRUE(log.Contains("Error: Global Illumination requires a graphics device to render albedo."));

    Texture2D* output = AtlasTexture(0);
    ASSERT_NE(output, nullptr);
    EXPECT_STREQ(output->GetName(), "Orvex GI SystemTex RGBM");
    EXPECT_EQ(output->GetDataWidth(), 64);
    EXPECT_EQ(output->GetTextureFormat(), kTexFormatRGBA32);
    EXPECT_EQ(m_Settings->GetDynamicLightmapTextureID(0, 0), output->GetTextureID());
    EXPECT_EQ(Manager().GetOutputTextureVersion(), 1u) << "the written textures were applied once";

    std::vector<ColorRGBA32> pixels(64 * 64);
    ASSERT_TRUE(output->GetPixels32(0, pixels.data(), int(pixels.size())));
    EXPECT_NE(pixels[16 * 64 + 8].a, 0) << "the system's first texel was written";
    EXPECT_EQ(pixels[15 * 64 + 8].a, 0) << "outside the system nothing is";
    EXPECT_EQ(pixels[16 * 64 + 7].a, 0);

    // A frame without changes applies nothing more.
    GetGISceneManager()->Update();
    EXPECT_EQ(Manager().GetOutputTextureVersion(), 1u);
}

TEST_F(EnlightenRuntimeManagerTest, TwoSystemsInOneAtlasShareItsTextures)
{
    AddSystem(kSystemA, kDataA, 0, 0);
    AddSystem(kSystemB, kDataB, 8, 0);
    Manager().LoadSceneData(ScenePath().c_str());
    Manager().UpdateClient();
    ASSERT_EQ(Manager().GetAtlasCount(), 1u);
    GIAtlasTextures* atlas = Manager().FindAtlas(ToHash128(kAtlas));
    ASSERT_NE(atlas, nullptr);
    // Five outputs each: outputs 0, 2, 3 and 4 in texture 0, output 1 in texture 1.
    EXPECT_EQ(atlas->useCount.load(), 2 * kSystemOutputCount);
    AtlasedSystem* a = Manager().FindKitSystem(kSystemA);
    AtlasedSystem* b = Manager().FindKitSystem(kSystemB);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetAtlas(), b->GetAtlas());
    Texture2D* texture0 = AtlasTexture(0);
    ASSERT_NE(texture0, nullptr);
    ImageReference pixels;
    ASSERT_TRUE(texture0->GetWriteImageReference(pixels, 0, 0));
    for (int output : {0, 2, 3, 4})
        EXPECT_EQ(a->GetOutputPointer(output), pixels.GetImageData()) << output;
    EXPECT_EQ(b->GetOutputPointer(0), pixels.GetImageData() + 8 * 4);
    EXPECT_NE(AtlasTexture(1), nullptr);
    EXPECT_NE(AtlasTexture(2), nullptr);
}

TEST_F(EnlightenRuntimeManagerTest, AnAtlasWhoseTexturesCannotBeMadeIsNotKeptInUse)
{
    AddSystem(kSystemA, kDataA, 0, 0);
    // Wider than any texture may be: no output gets placed in it.
    m_Settings->GetEnlightenSceneMapping().m_SystemAtlases[0].atlasSize = 20000;
    LogCapture log;
    Manager().LoadSceneData(ScenePath().c_str());
    Manager().UpdateClient();
    EXPECT_TRUE(log.Contains("Texture has out of range width / height"));
    ASSERT_NE(Manager().FindKitSystem(kSystemA), nullptr);
    EXPECT_EQ(Manager().FindKitSystem(kSystemA)->GetOutputPointer(0), nullptr);
    // Nothing points into the record, so the update frees it and a reset has nothing in use.
    EXPECT_EQ(Manager().GetAtlasCount(), 0u);
    Manager().Reset();
    EXPECT_FALSE(log.Contains("Attempting to release atlas texture that is in use."));
}

TEST_F(EnlightenRuntimeManagerTest, OtherEnvironmentResolutionIsNeverAdded)
{
    AddSystem(kSystemA, kDataA, 0, 0, 16);
    LogCapture log;
    Manager().LoadSceneData(ScenePath().c_str());
    Manager().UpdateClient();
    EXPECT_TRUE(log.Contains("Error adding system: Environment resolution is not matching."));
    EXPECT_EQ(Manager().GetKitSystemCount(), 0u);
}

TEST_F(EnlightenRuntimeManagerTest, MissingFilesAreReportedOnceAndTheSystemIsNotHandedToTheKit)
{
    AddSystem(kSystemA, kDataA, 0, 0);
    std::filesystem::remove(GetGIBaseFolder(ScenePath()) + "/" + GetGIFileName(kDataA, "vis"));
    LogCapture log;
    Manager().LoadSceneData(ScenePath().c_str());
    Manager().UpdateClient();
    const std::string hex = Hash128ToString(ToHash128(kDataA));
    EXPECT_TRUE(log.Contains("Failed loading system data for hash: 0x" + hex));
    EXPECT_EQ(Manager().GetKitSystemCount(), 0u);
    EXPECT_EQ(Manager().GetRadiosityData().FindSystem(kDataA), nullptr);
}

TEST_F(EnlightenRuntimeManagerTest, ChangingTheCPUUsageRebuildsTheKitNextFrame)
{
    AddSystem(kSystemA, kDataA, 0, 0);
    m_Settings->SetRuntimeCPUUsage(1);
    Manager().LoadSceneData(ScenePath().c_str());
    Manager().UpdateClient();
    EXPECT_EQ(Manager().GetWorkerCount(), 1);
    m_Settings->SetRuntimeCPUUsage(100);
    LogCapture log;
    Manager().UpdateClient();
    const int processors = GetProcessorCount();
    EXPECT_EQ(Manager().GetWorkerCount(), processors);
    if (processors > 1)
    {
        EXPECT_NE(log.Console().find("Setting up " + std::to_string(processors) + " worker threads for Enlighten.\n"),
                  std::string::npos)
            << "a new update manager with its own workers";
    }
    EXPECT_EQ(Manager().GetKitSystemCount(), 1u) << "every system is added again";
    EXPECT_EQ(ThreadsNamedOnceSettledAt(kWorkerName, processors), processors);
}

TEST_F(EnlightenRuntimeManagerTest, TurningRealtimeLightmapsOffRemovesTheSystemsNextFrame)
{
    AddSystem(kSystemA, kDataA, 0, 0);
    Manager().LoadSceneData(ScenePath().c_str());
    GetGISceneManager()->Update();
    ASSERT_EQ(Manager().GetKitSystemCount(), 1u);
    m_Settings->GetGISettings().m_EnableRealtimeLightmaps = false;
    EXPECT_NE(Manager().GetUpdateFlags(), 0u);
    GetGISceneManager()->Update();
    EXPECT_EQ(Manager().GetKitSystemCount(), 0u);
    EXPECT_EQ(Manager().GetUpdateFlags(), 0u);
}

TEST_F(EnlightenRuntimeManagerTest, ASceneWithoutGIDataStartsAndStopsItsWorkersCleanly)
{
    Manager().LoadSceneData(ScenePath().c_str());
    GetGISceneManager()->Update();
    GetGISceneManager()->Update();
    EXPECT_GE(CountThreadsNamed(kWorkerName), 1);
    CleanupGIModule();
    EXPECT_EQ(ThreadsNamedOnceSettledAt(kWorkerName, 0), 0);
    InitializeGIModule();
}

TEST(EnlightenRuntimeManagerWorkers, CountIsAShareOfTheProcessorsClampedToOneAndAll)
{
    EXPECT_EQ(EnlightenRuntimeManager::ComputeWorkerCount(8), 2) << "25 % without lightmap settings";
    EXPECT_EQ(EnlightenRuntimeManager::ComputeWorkerCount(2), 1);
    EXPECT_EQ(EnlightenRuntimeManager::ComputeWorkerCount(1), 1);
}

TEST_F(EnlightenRuntimeManagerTest, DebugTexturesCopyTheSystemsRectangleOfItsOutputs)
{
    AddSystem(kSystemA, kDataA, 8, 16);
    Manager().LoadSceneData(ScenePath().c_str());
    GetGISceneManager()->Update();
    const Hash128 system = ToHash128(kSystemA);

    int width = 0, height = 0;
    ASSERT_TRUE(GetGIDebugTextureSize(system, 3, width, height));
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 8);
    EXPECT_FALSE(GetGIDebugTextureSize(system, 5, width, height));
    EXPECT_FALSE(GetGIDebugTextureSize(system, 6, width, height));
    EXPECT_FALSE(GetGIDebugTextureSize(ToHash128(kSystemB), 3, width, height)) << "not in the scene";
    EXPECT_EQ(GetGIDebugTexture(system, 5), nullptr);
    EXPECT_EQ(GetGIDebugTexture(system, 6), nullptr);

    Texture2D* debug = GetGIDebugTexture(system, 3);
    ASSERT_NE(debug, nullptr);
    EXPECT_EQ(debug->GetDataWidth(), 8);
    EXPECT_EQ(debug->GetDataHeight(), 8);
    Texture2D* output = AtlasTexture(0);
    ASSERT_NE(output, nullptr);
    std::vector<ColorRGBA32> atlasPixels(64 * 64), debugPixels(8 * 8);
    ASSERT_TRUE(output->GetPixels32(0, atlasPixels.data(), int(atlasPixels.size())));
    ASSERT_TRUE(debug->GetPixels32(0, debugPixels.data(), int(debugPixels.size())));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            const ColorRGBA32 a = atlasPixels[(16 + y) * 64 + 8 + x], d = debugPixels[y * 8 + x];
            EXPECT_TRUE(a.r == d.r && a.g == d.g && a.b == d.b && a.a == d.a) << x << "," << y;
        }
    DestroySingleObject(debug);

    // Type 0 is output 0 as well; the input lighting has one texel per instance.
    Texture2D* same = GetGIDebugTexture(system, 0);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->GetDataWidth(), 8);
    DestroySingleObject(same);
    Texture2D* input = GetGIDebugTexture(system, 7);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->GetDataWidth(), 1);
    EXPECT_EQ(input->GetDataHeight(), 2);
    DestroySingleObject(input);

    // The hash is stable while nothing changes and differs between types.
    const auto text = [](const Hash128& h) { return Hash128ToString(h); };
    EXPECT_EQ(text(GetGIDebugTextureHash(system, 3)), text(GetGIDebugTextureHash(system, 3)));
    EXPECT_NE(text(GetGIDebugTextureHash(system, 3)), text(GetGIDebugTextureHash(system, 4)));
    EXPECT_NE(text(GetGIDebugTextureHash(system, 3)), text(GetGIDebugTextureHash(ToHash128(kSystemB), 3)));
}

namespace
{
// One scene-mapping renderer per object, each of the given system.
void AddRenderer(LightmapSettings& settings, Object& object, int system)
{
    EnlightenRendererInformation info;
    info.renderer = object.GetInstanceID();
    info.systemId = system;
    settings.GetEnlightenSceneMapping().m_Renderers.push_back(info);
}
} // namespace

TEST_F(EnlightenRuntimeManagerTest, TheFirstSystemOfATerrainChunkGridShowsTheWholeGrid)
{
    // A terrain of 2 × 1 chunks: system A at (0, 0), B beside it sharing the edge texels.
    AddSystem(kSystemA, kDataA, 0, 0);
    AddSystem(kSystemB, kDataB, 7, 0);
    Texture2D* terrain = CreateGITexture(4, 4, kTexFormatRGBA32, 0, "terrain");
    ASSERT_NE(terrain, nullptr);
    AddRenderer(*m_Settings, *terrain, 0);
    AddRenderer(*m_Settings, *terrain, 1);
    EnlightenSceneMapping& mapping = m_Settings->GetEnlightenSceneMapping();
    mapping.m_Systems[0].rendererIndex = 0;
    mapping.m_Systems[1].rendererIndex = 1;
    EnlightenTerrainChunksInformation chunks;
    chunks.firstSystemId = 0;
    chunks.numChunksInX = 2;
    chunks.numChunksInY = 1;
    mapping.m_TerrainChunks.push_back(chunks);
    Manager().LoadSceneData(ScenePath().c_str());
    GetGISceneManager()->Update();
    SystemRadiosityData* a = Manager().GetRadiosityData().FindSystem(kDataA);
    SystemRadiosityData* b = Manager().GetRadiosityData().FindSystem(kDataB);
    ASSERT_TRUE(a && b && a->GetAlbedoData() && b->GetAlbedoData());
    std::fill(a->albedoData, a->albedoData + 256, 0x11);
    std::fill(b->albedoData, b->albedoData + 256, 0x22);

    Texture2D* albedo = GetGIDebugTexture(ToHash128(kSystemA), 1);
    ASSERT_NE(albedo, nullptr);
    EXPECT_EQ(albedo->GetDataWidth(), 16);
    EXPECT_EQ(albedo->GetDataHeight(), 8);
    EXPECT_STREQ(albedo->GetName(), "Orvex GI textype:1 (16x8)");
    std::vector<ColorRGBA32> pixels(16 * 8);
    ASSERT_TRUE(albedo->GetPixels32(0, pixels.data(), int(pixels.size())));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(pixels[size_t(y * 16 + x)].r, x < 8 ? 0x11 : 0x22) << x << "," << y;
    DestroySingleObject(albedo);

    // The second chunk alone is no grid.
    Texture2D* single = GetGIDebugTexture(ToHash128(kSystemB), 1);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->GetDataWidth(), 8);
    DestroySingleObject(single);

    // Outputs: 2 × (8 − 1) + 1 by 8 texels of the atlas from the first chunk's place.
    Texture2D* output = GetGIDebugTexture(ToHash128(kSystemA), 3);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->GetDataWidth(), 15);
    EXPECT_EQ(output->GetDataHeight(), 8);
    std::vector<ColorRGBA32> atlasPixels(64 * 64), outputPixels(15 * 8);
    ASSERT_TRUE(AtlasTexture(0)->GetPixels32(0, atlasPixels.data(), int(atlasPixels.size())));
    ASSERT_TRUE(output->GetPixels32(0, outputPixels.data(), int(outputPixels.size())));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 15; ++x)
            ASSERT_EQ(outputPixels[size_t(y * 15 + x)].a, atlasPixels[size_t(y * 64 + x)].a) << x << "," << y;
    EXPECT_NE(outputPixels[14].a, 0) << "the second chunk's texels were written";
    DestroySingleObject(output);

    // A grid naming more systems than the mapping holds is taken as no grid.
    mapping.m_TerrainChunks[0].numChunksInY = 2;
    Texture2D* bounded = GetGIDebugTexture(ToHash128(kSystemA), 1);
    ASSERT_NE(bounded, nullptr);
    EXPECT_EQ(bounded->GetDataWidth(), 8);
    DestroySingleObject(bounded);
    DestroySingleObject(terrain);
}

TEST_F(EnlightenRuntimeManagerTest, DebugViewSteppingWrapsAndAnEmptySceneLeavesTheStateAlone)
{
    GIDebugViewState state;
    StepGIDebugView(state, 1);
    EXPECT_EQ(state.index, 0);
    EXPECT_EQ(state.target, 0) << "no GI renderers: nothing changes";

    AddSystem(kSystemA, kDataA, 0, 0);
    AddSystem(kSystemB, kDataB, 8, 0);
    Texture2D* first = CreateGITexture(4, 4, kTexFormatRGBA32, 0, "first");
    Texture2D* second = CreateGITexture(4, 4, kTexFormatRGBA32, 0, "second");
    ASSERT_TRUE(first && second);
    AddRenderer(*m_Settings, *first, 0);
    AddRenderer(*m_Settings, *second, 1);
    ASSERT_EQ(BuildGIDebugViewList().size(), 2u);

    StepGIDebugView(state, 1);
    EXPECT_EQ(state.index, 1);
    EXPECT_EQ(state.target, second->GetInstanceID());
    EXPECT_EQ(Hash128ToString(ToHash128(state.system)), Hash128ToString(ToHash128(kSystemB)));
    StepGIDebugView(state, 1);
    EXPECT_EQ(state.index, 0) << "+1 from the last entry wraps to the first";
    EXPECT_EQ(state.target, first->GetInstanceID());
    StepGIDebugView(state, -1);
    EXPECT_EQ(state.index, 1) << "and -1 from the first to the last";
    StepGIDebugView(state, 5);
    EXPECT_EQ(state.index, 0);
    DestroySingleObject(first);
    DestroySingleObject(second);
}

TEST_F(EnlightenRuntimeManagerTest, DebugViewRebuildsItsTextureOnlyWhenTheHashChanges)
{
    AddSystem(kSystemA, kDataA, 8, 16);
    Manager().LoadSceneData(ScenePath().c_str());
    GetGISceneManager()->Update();
    Texture2D* anchor = CreateGITexture(4, 4, kTexFormatRGBA32, 0, "anchor");
    ASSERT_NE(anchor, nullptr);
    AddRenderer(*m_Settings, *anchor, 0);

    GIDebugViewState state;
    EXPECT_EQ(RefreshGIDebugViewTexture(state), nullptr) << "no target yet";
    StepGIDebugView(state, 0);
    ASSERT_EQ(state.target, anchor->GetInstanceID());
    Texture2D* built = RefreshGIDebugViewTexture(state);
    ASSERT_NE(built, nullptr);
    const InstanceID builtID = built->GetInstanceID();
    EXPECT_EQ(RefreshGIDebugViewTexture(state)->GetInstanceID(), builtID) << "unchanged: kept";
    GetGISceneManager()->Update();
    EXPECT_EQ(RefreshGIDebugViewTexture(state)->GetInstanceID(), builtID) << "a frame without changes: kept";

    // New output textures change the hash.
    const uint32_t version = Manager().GetOutputTextureVersion();
    Manager().FindAtlas(ToHash128(kAtlas))->dirty[0] = 1;
    GetGISceneManager()->Update();
    ASSERT_NE(Manager().GetOutputTextureVersion(), version);
    Texture2D* rebuilt = RefreshGIDebugViewTexture(state);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt->GetInstanceID(), builtID);
    EXPECT_EQ(Object::IDToPointer(builtID), nullptr) << "the old texture was destroyed";

    // A draw leaves the texture's own filter mode as it was.
    rebuilt->SetFilterMode(2);
    state.filterMode = 0;
    DrawGIDebugView(state);
    EXPECT_EQ(state.texture, rebuilt);
    EXPECT_EQ(rebuilt->GetFilterMode(), 2);
    DestroySingleObject(anchor);
}

TEST(GIDebugDrawing, OverlayAtScaleZeroIsTheTexturesOwnSizeWithAnOrangeFrame)
{
    int width = 0, height = 0;
    GetGIOverlaySize(37, 21, Rectf(0, 0, 800, 600), 0.0f, width, height);
    EXPECT_EQ(width, 37);
    EXPECT_EQ(height, 21);
    const ColorRGBAf orange = GetGIOverlayFrameColor(0.0f);
    EXPECT_FLOAT_EQ(orange.r, 0.949f);
    EXPECT_FLOAT_EQ(orange.g, 0.722f);
    EXPECT_FLOAT_EQ(orange.b, 0.267f);
    EXPECT_FLOAT_EQ(GetGIOverlayFrameColor(1.0f).b, 1.0f);
}

TEST(GIDebugDrawing, AWideTextureAtScaleOneIsLimitedByTheWindowHeightKeepingItsAspect)
{
    int width = 0, height = 0;
    GetGIOverlaySize(64, 16, Rectf(0, 0, 200, 150), 1.0f, width, height);
    // Width 190 would make it 47 high; so 47 by 188.
    EXPECT_EQ(height, 47);
    EXPECT_EQ(width, 188);
    GetGIOverlaySize(1000, 10, Rectf(0, 0, 200, 150), 1.0f, width, height);
    EXPECT_LE(width, 190);
    GetGIOverlaySize(10, 1000, Rectf(0, 0, 200, 150), 1.0f, width, height);
    EXPECT_EQ(height, 140) << "a tall one by the window height less 10";
    EXPECT_EQ(width, 1);
}

TEST(GIDebugDrawing, WireBoxCornersAreTheBoxEnlargedByOnePercent)
{
    Vector3f corners[8];
    GetGIWireBoxCorners(AABB(Vector3f(1, 2, 3), Vector3f(10, 20, 30)), corners);
    EXPECT_FLOAT_EQ(corners[0].x, 1 - 10.1f);
    EXPECT_FLOAT_EQ(corners[0].y, 2 - 20.2f);
    EXPECT_FLOAT_EQ(corners[0].z, 3 - 30.3f);
    EXPECT_FLOAT_EQ(corners[7].x, 1 + 10.1f);
    EXPECT_FLOAT_EQ(corners[7].y, 2 + 20.2f);
    EXPECT_FLOAT_EQ(corners[7].z, 3 + 30.3f);
    EXPECT_FLOAT_EQ(corners[1].x, 1 + 10.1f);
    EXPECT_FLOAT_EQ(corners[1].y, 2 - 20.2f);
}

TEST(GIDebugDrawing, MissingShadersMakeTheDrawingsDoNothing)
{
    EXPECT_EQ(FindShaderMaterial("Hidden/GIDebug/NoSuchShader"), nullptr);
    DrawBoundsBox(AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)));
    DrawGITextureOverlay(nullptr, 3, nullptr, 1.0f);
}
} // namespace EnlightenRuntimeManagerTestsFile
