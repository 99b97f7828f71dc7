// The whole player over a data folder made by the data builder: start-up, the first level,
// a background level load driven by the frame loop, and shutdown.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Platform/Posix/ProcessorCount.h"
#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/Core/BaseClasses/ClassRegistry.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Player/LoadSceneOperation.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Graphics/ProceduralMaterialSystem.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/EngineHooks.h"
#include "Runtime/Serialize/LoadOperation.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/PlayerDataBuilder/BuiltinResourcesWriter.h"
#include "Tools/PlayerDataBuilder/PlayerDataBuilder.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/PlayerMessageRecorder.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
std::vector<std::string>& gMessages = PlayerMessageRecorder::Messages();

bool IsActive(const char* name)
{
    return FindGameObjectByPath(name) != nullptr;
}

// Runs frames until the condition holds; false when it never did within the frames.
template <class Condition> bool RunFramesUntil(Condition condition, int maximumFrames = 2000)
{
    for (int frame = 0; frame < maximumFrames; ++frame)
    {
        if (condition())
            return true;
        PlayerLoop(true, false, nullptr);
        Thread::Sleep(0.002);
    }
    return condition();
}
} // namespace

namespace
{
// An OpenGL ES 3 device over the null device's calls.
class OldDriverDevice : public GfxDeviceNull
{
public:
    OldDriverDevice() { SetRenderer(kGfxRendererOpenGLES3x); }
};

// Counts what the engine's level loads and shutdown tell the device.
class CountingDevice : public GfxDeviceNull
{
public:
    void InvalidateState() override
    {
        ++invalidations;
        GfxDeviceNull::InvalidateState();
    }
    void FinishRendering() override
    {
        ++finishes;
        GfxDeviceNull::FinishRendering();
    }
    int invalidations = 0;
    int finishes = 0;
};

int gStatisticsSends = 0;
void CountStatisticsSend(WWW** handle)
{
    // The player hands its own, still empty, download slot.
    EXPECT_NE(nullptr, handle);
    EXPECT_EQ(nullptr, handle != nullptr ? *handle : nullptr);
    ++gStatisticsSends;
}

void RunThePlayerOverABackgroundLoad()
{
    gMessages.clear();
    const std::string root = TestTempFolder("player_level_load");
    std::filesystem::remove_all(root + "/Data");
    const std::string folder = root + "/Data";
    Object::InitializeAllClasses();
    std::string error;
    ASSERT_TRUE(BuildPlayerData(folder, PlayerDataOptions(), error)) << error;

    gStatisticsSends = 0;
    SetHardwareStatisticsSender(&CountStatisticsSend);
    std::string log = CaptureLog([&] { ASSERT_TRUE(PlayerInitEngineNoGraphics(folder, root)); });
    EXPECT_EQ(0, gStatisticsSends);
    // The job queue comes with the graphics start-up.
    EXPECT_EQ(nullptr, GetJobQueue());
    // Load operations upload what background loading queued through the texture module.
    EXPECT_EQ(&UploadQueuedTextures, GetLoadOperationServices().uploadQueuedTextures);
    EXPECT_NE(nullptr, GetLoadOperationServices().beginProceduralLoad);
    EXPECT_NE(nullptr, GetLoadOperationServices().proceduralQueuesIdle);
    // The procedural-material system is there for them: each load starts a generation of it.
    ProceduralMaterialSystem* procedural = GetProceduralMaterialSystem();
    ASSERT_NE(nullptr, procedural);
    const int32_t generationAtStart = procedural->GetLoadGeneration();
    // A device whose driver reports no OpenGL ES 3 stops the graphics start-up.
    GfxDevice* saved = ActiveGraphicsDeviceUnchecked();
    const GraphicsCaps savedCaps = GetGraphicsCaps();
    OldDriverDevice device;
    SetActiveGraphicsDevice(&device);
    GetGraphicsCaps().glesLevel = 2;
    GetGraphicsCaps().apiVersionMajor = GetGraphicsCaps().apiVersionMinor = 0;
    GetGraphicsCaps().rendererString = "Old GPU";
    log = CaptureLog([] { EXPECT_FALSE(PlayerInitEngineGraphics()); });
    EXPECT_NE(std::string::npos, log.find("PlayerInitEngineGraphics: GPU not supported; Your GPU (Old GPU) or driver "
                                          "doesn't support OpenGL ES 3\n"))
        << log;
    EXPECT_EQ(0, gStatisticsSends);
    GetGraphicsCaps() = savedCaps;
    SetActiveGraphicsDevice(saved);
    log = CaptureLog([&] {
        ASSERT_TRUE(PlayerInitEngineGraphics());
        PlayerLoadFirstLevel();
    });
    SetHardwareStatisticsSender(nullptr);
    ASSERT_NE(nullptr, GetJobQueue());
    EXPECT_EQ(std::min(GetProcessorCount() - 1, 128), GetJobQueueThreadCount());
    // The graphics start-up sends the statistics once.
    EXPECT_EQ(1, gStatisticsSends);
    EXPECT_EQ(0, GetLoadedLevelIndex());
    EXPECT_EQ("Main", GetLoadedLevelName());
    EXPECT_TRUE(IsActive("Root/Child"));
    // Scripts and the blits find every built-in shader by name, and no other.
    for (const BuiltinShaderName& named : GetBuiltinShaderNames())
        EXPECT_NE(nullptr, GetScriptMapper().FindShader(named.shaderName)) << named.shaderName;
    EXPECT_EQ(nullptr, GetScriptMapper().FindShader("Sprites/Nothing"));
    // So do the reflection-probe filters and the game's image effects, stored in the main data.
    for (const char* name : {"Hidden/CubeCopy", "Hidden/CubeBlur", "Hidden/CubeBlend", "Hidden/FourTapBlur",
                             "Hidden/SeparableBlur", "Hidden/VintageRamp"})
        EXPECT_NE(nullptr, GetScriptMapper().FindShader(name)) << name;
    // The deferred loops' light shaders come from the graphics settings, out of the built-ins.
    const GraphicsSettings& graphics = GetGraphicsSettings();
    const std::pair<const BuiltinShaderSettings*, const char*> paths[] = {
        {&graphics.GetLegacyDeferred(), "Hidden/Internal-PrePassLighting"},
        {&graphics.GetDeferred(), "Hidden/Internal-DeferredShading"}};
    for (const auto& path : paths)
    {
        const Shader* shader = path.first->m_Shader.Get();
        ASSERT_NE(nullptr, shader) << path.second;
        EXPECT_STREQ(path.second, shader->GetName());
        EXPECT_EQ(GetScriptMapper().FindShader(path.second), shader);
    }

    Orvex::GameObject& keeper = CreateGameObjectWithComponents("Keeper", "Transform", "MessageRecorder", nullptr);
    const InstanceID keeperID = keeper.GetInstanceID();
    KeepObjectAcrossLoads(&keeper);

    std::string levelPath, sharedPath;
    int sceneIndex = -1;
    ASSERT_TRUE(GetLevelPathForLoad("Pitch", -1, levelPath, sharedPath, sceneIndex));
    EXPECT_EQ("level0", levelPath);
    EXPECT_EQ(1, sceneIndex);
    LoadSceneOperation* operation =
        CreateLoadSceneOperation(levelPath, sharedPath, sceneIndex, LoadSceneOperation::kLoadSceneSingle, false);
    operation->SetAllowSceneActivation(false);

    log = CaptureLog([&] {
        EXPECT_TRUE(RunFramesUntil([&] { return operation->GetProgress() >= 0.9f; }));
        // Read and integrated, but held back: the running scene stays.
        for (int frame = 0; frame < 5; ++frame)
            PlayerLoop(true, false, nullptr);
    });
    EXPECT_FLOAT_EQ(0.9f, operation->GetProgress());
    EXPECT_FALSE(operation->IsDone());
    EXPECT_TRUE(IsActive("Root"));
    EXPECT_FALSE(IsActive("Pitch"));
    EXPECT_TRUE(gMessages.empty());

    operation->SetAllowSceneActivation(true);
    CountingDevice counting;
    SetActiveGraphicsDevice(&counting);
    log = CaptureLog([&] {
        EXPECT_TRUE(RunFramesUntil([&] { return operation->IsDone(); }));
        // The unused-asset unload queued behind the load finishes too.
        EXPECT_TRUE(RunFramesUntil([] { return !GetPreloadManager().IsLoadingOrQueued(); }));
    });
    EXPECT_EQ(1.0f, operation->GetProgress());
    operation->Release();
    EXPECT_LT(generationAtStart, procedural->GetLoadGeneration());

    EXPECT_FALSE(IsActive("Root"));
    EXPECT_TRUE(IsActive("Pitch/Ball"));
    EXPECT_EQ(&keeper, Object::IDToPointer(keeperID));
    EXPECT_EQ(0, keeper.GetHideFlags());
    EXPECT_EQ(1, GetLoadedLevelIndex());
    EXPECT_EQ("Pitch", GetLoadedLevelName());
    EXPECT_EQ(std::vector<std::string>{"OnLevelWasLoaded 1"}, gMessages);
    EXPECT_NE(std::string::npos, log.find("UnloadTime: ")) << log;
    EXPECT_NE(std::string::npos, log.find("Unloading ")) << log;

    // The activated level made the device forget its cached state.
    EXPECT_LT(0, counting.invalidations);
    EXPECT_EQ(0, counting.finishes);

    log = CaptureLog([] { EXPECT_TRUE(PlayerCleanup(true)); });
    EXPECT_EQ(nullptr, Object::IDToPointer(keeperID));
    EXPECT_EQ(nullptr, GetJobQueue());
    EXPECT_EQ(nullptr, GetProceduralMaterialSystem());
    // The device finished its work once, before the objects went.
    EXPECT_EQ(1, counting.finishes);
    SetActiveGraphicsDevice(saved);
}
} // namespace

TEST(PlayerLevelLoad, ABackgroundLoadActivatesWhenAllowedAndKeepsWhatWasMarked)
{
    // Twice in one process: the cleanup leaves the engine able to start again. The cleanup
    // frees the class callbacks, which each start-up records anew as the player's does.
    for (const char* run : {"first start-up", "second start-up"})
    {
        SCOPED_TRACE(run);
        RegisterShellLibrary();
        // The handlers go in between the creation and the building of the engine's message table.
        RegisterClassCallbacks(PlayerMessageRecorder::kClassID, &PlayerMessageRecorder::RegisterClass,
                               &PlayerMessageRecorder::RegisterHandlers, nullptr, nullptr);
        RunThePlayerOverABackgroundLoad();
    }
}
