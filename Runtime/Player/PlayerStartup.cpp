#include "Runtime/Player/PlayerStartup.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <vector>
#include "Platform/AudioKit/AudioKitSoundBank.h"
#include "Platform/AudioKit/AudioKitSystem.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/Camera/TreeWindManager.h"
#include "Runtime/Core/BaseClasses/GameManagerLoading.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Misc/EngineRuntime.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Modules/IAudio.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Utilities/AsciiCase.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include "Runtime/Core/Utilities/VersionNumber.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/GI/Enlighten/EnlightenRuntimeManager.h"
#include "Runtime/GI/Enlighten/GISceneManager.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/ProceduralMaterialSystemInstallation.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/LoadSceneOperation.h"
#include "Runtime/Player/LoadedLevelState.h"
#include "Runtime/Player/PlayerExitStatus.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Player/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Player/ShaderTimeParams.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Serialize/AssetBundleManager.h"
#include "Runtime/Serialize/EngineHooks.h"
#include "Runtime/Serialize/EngineInitialization.h"
#include "Runtime/Serialize/FileSystem/FileHelpers.h"
#include "Runtime/Serialize/FileSystem/FileSystem.h"
#include "Runtime/Serialize/IDCollectorFunctor.h"
#include "Runtime/Serialize/WWW.h"
#include "Runtime/Shaders/GraphicsCapsChecks.h"
#include "Runtime/Serialize/LoadedObjectQueues.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SceneTransitions.h"
#include "Runtime/Serialize/SerializedFileDiagnosis.h"

namespace
{
const char* const kMainDataName = "mainData";
const char* const kNewestDataWithoutFocusMessages = "2.6.1f3";

LoadedLevelState* gLoadedLevelState = nullptr;

void CreateLoadedLevelState(void*)
{
    // It may have been made on demand before the static initialisers ran.
    if (gLoadedLevelState == nullptr)
        gLoadedLevelState = new LoadedLevelState();
}

void DestroyLoadedLevelState(void*)
{
    delete gLoadedLevelState;
    gLoadedLevelState = nullptr;
}

StaticInitCleanupRegistration gLoadedLevelStateRegistration(CreateLoadedLevelState, DestroyLoadedLevelState, 0);

bool gEngineStaticsInitialized = false;

void LoadBuiltinResources(const std::string& resourcesFolder, const std::string& dataFolder)
{
    PersistentManager& manager = *GetPersistentManager();
    // The bundle keeps them in its "Data" folder; a data folder given by path (of any name)
    // carries its own copy beside its main data.
    std::string path = PathAppendComponent(resourcesFolder, "Data/orvex default resources");
    const std::string beside = PathAppendComponent(dataFolder, "orvex default resources");
    if (!IsFileCreated(path.c_str()) && IsFileCreated(beside.c_str()))
        path = beside;
    manager.SetPathRemap("library/orvex default resources", path);
    manager.SetPathRemap(ToLowerASCII("Resources/orvex_builtin_extra"), "Resources/orvex_builtin_extra");
}

bool PlayerDataFileExists(const std::string& name)
{
    return IsFileCreated(GetFileSystem().ToAbsolutePath(name.c_str()).c_str());
}

// The build's level files, their shared-assets files and each file they refer to are opened
// at start: a damaged one ends the run there rather than when play reaches it.
bool CheckBuildDataFiles()
{
    const BuildSettings* buildSettings = GetBuildSettingsPtr();
    if (buildSettings == nullptr)
        return true;
    std::vector<std::string> paths;
    const std::vector<std::string>& levels = buildSettings->GetLevelFileNames();
    for (size_t i = 0; i < levels.size(); ++i)
    {
        paths.push_back(levels[i]);
        std::string shared;
        FormatString(shared, "sharedassets%d.assets", int(i));
        paths.push_back(shared);
    }
    return GetPersistentManager()->CheckFilesOpen(paths);
}

// The sound banks of the data folder's resource files, checked at start like the serialized
// files: a damaged one ends the run there rather than when a sound is first played.
bool CheckSoundResourceFiles(const std::string& dataFolder)
{
    std::error_code code;
    std::vector<std::string> paths;
    for (std::filesystem::directory_iterator it(dataFolder, code), end; !code && it != end;
         it.increment(code))
        if (it->path().extension() == ".resource" && it->is_regular_file(code))
            paths.push_back(PathAppendComponent(dataFolder, it->path().filename().string()));
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths)
    {
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        std::string problem;
        if (!in.is_open() || in.bad())
            problem = "unreadable (it cannot be opened or read)";
        else if (AudioKit::CheckSoundBankFile(bytes.data(), bytes.size(), &problem))
            continue;
        const std::string message = "The player data file '" + path + "' could not be read: it is " + problem;
        EndPlayerWithError(1, message.c_str());
        return false;
    }
    return true;
}

// A data file that cannot be opened ends the run. Loads run on the preload thread; there the
// failure waits for the load's main-thread step, which ends the run.
std::mutex gDeferredDataFileFailureLock;
std::string gDeferredDataFileFailure;

void EndPlayerOnUnreadableDataFile(const char* message)
{
    if (Thread::CurrentThreadIsMainThread())
    {
        EndPlayerWithError(1, message);
        return;
    }
    std::lock_guard<std::mutex> lock(gDeferredDataFileFailureLock);
    if (gDeferredDataFileFailure.empty())
        gDeferredDataFileFailure = message;
}

void InvalidateGraphicsDeviceState()
{
    if (HasActiveGraphicsDevice())
        ActiveGraphicsDevice()->InvalidateState();
}

void PreloadGraphicsSettingsShaders()
{
    if (GraphicsSettings* settings = GetGraphicsSettingsPtr())
        settings->PreloadShaders();
}

// The engine is about to destroy every object: the device finishes the work already handed
// to it, so nothing it still draws from is freed under it.
void NotifyGraphicsDeviceOfCleanup()
{
    if (HasActiveGraphicsDevice())
        ActiveGraphicsDevice()->FinishRendering();
}

// Sound data of the player's resource files, read by the audio kit, ends the run the same way.
void EndPlayerOnDamagedSoundData(const char* fileName, const char* reason)
{
    const std::string message =
        std::string("The player data file '") + fileName + "' could not be read: it is " + reason;
    EndPlayerOnUnreadableDataFile(message.c_str());
}

} // namespace

void LoadedLevelState::Reset(int index)
{
    levelIndex = index;
    levelPath.clear();
    bundleSceneName.clear();
    pendingBundleSceneName.clear();
    fromBundle = false;
    keptObjects.clear();
}

LoadedLevelState& GetLoadedLevelState()
{
    // Used before the static initialisers have run (a test's own set-up): made on demand.
    if (gLoadedLevelState == nullptr)
        CreateLoadedLevelState(nullptr);
    return *gLoadedLevelState;
}

void InitializeEngineStatics()
{
    if (gEngineStaticsInitialized)
        return;
    gEngineStaticsInitialized = true;
    // The main-thread record, the temporary allocator, the file systems and the static
    // initialisers.
    StartEngineRuntime();
}

void CleanupEngineStatics()
{
    if (!gEngineStaticsInitialized)
        return;
    gEngineStaticsInitialized = false;
    if (FileSystem* fileSystem = GetFileSystemIfCreated())
        fileSystem->SetCurrentDirectory("");
    StopEngineRuntime();
}

bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& resourcesFolder)
{
    const std::string mainDataPath = PathAppendComponent(dataFolder, kMainDataName);
    if (!IsFileCreated(mainDataPath.c_str()))
    {
        LogPrintf("No mainData file was found, quitting player!\n");
        return false;
    }
    CreatePersistentManager();
    // Before anything loads: the load operations and the frame loop reach it.
    InstallProceduralMaterialSystem();
    {
        // A failure a load of an earlier run left behind is not this run's.
        std::lock_guard<std::mutex> lock(gDeferredDataFileFailureLock);
        gDeferredDataFileFailure.clear();
    }
    GetPersistentManager()->SetUnreadableFileHandler(EndPlayerOnUnreadableDataFile);
    AudioKit::SetDamagedDataHandler(EndPlayerOnDamagedSoundData);
    GetFileSystem().SetCurrentDirectory(dataFolder.c_str());
    LoadBuiltinResources(resourcesFolder, dataFolder);

    EngineHooks& hooks = GetEngineHooks();
    hooks.createScreenManager = CreateScreenManager;
    hooks.destroyScreenManager = DestroyScreenManager;
    hooks.flushRendererUpdates = FlushRendererUpdates;
    hooks.applyCurrentQualityLevel = ApplyCurrentQualityLevelIfLoaded;
    hooks.invalidateGraphicsDeviceState = InvalidateGraphicsDeviceState;
    hooks.notifyGraphicsDeviceOfCleanup = NotifyGraphicsDeviceOfCleanup;
    hooks.preloadShaders = PreloadGraphicsSettingsShaders;
    SetTempRenderTexturePoolEngineHooks(hooks);
    if (!InitializeEngine())
    {
        LogPrintf("PlayerInitEngineNoGraphics: InitializeEngine failed\n");
        return false;
    }
    const std::string error = PreloadGlobalManagers(kMainDataName);
    if (!error.empty())
    {
        LogPrintf("PlayerInitEngineNoGraphics settings: %s\n", error.c_str());
        // The file itself may be what failed: say which file and why, unless the persistent
        // manager has already said so.
        if (!GetPersistentManager()->IsStreamLoaded(kMainDataName) && GetPlayerExitCode() == 0)
            LogPrintf("The player data file '%s' could not be read: it is %s\n", mainDataPath.c_str(),
                      DescribeUnreadableSerializedFile(mainDataPath).c_str());
        return false;
    }
    if (!CheckBuildDataFiles() || !CheckSoundResourceFiles(dataFolder))
        return false;
    GetGlobalCallbacks().initializedEngineNoGraphics.Invoke();
    return true;
}

namespace
{
void (*gHardwareStatisticsSender)(WWW** handle) = nullptr;
WWW* gPlayerDownloadHandle = nullptr;
} // namespace

void SetHardwareStatisticsSender(void (*send)(WWW** handle))
{
    gHardwareStatisticsSender = send;
}

HardwareStatisticsSender GetHardwareStatisticsSender()
{
    return gHardwareStatisticsSender;
}

bool PlayerInitEngineGraphics()
{
    if (!InitializeEngineGraphics())
    {
        LogPrintf("PlayerInitEngineGraphics: InitializeEngineGraphics failed\n");
        return false;
    }
    if (HasActiveGraphicsDevice())
    {
        const std::string reason =
            GetGPURequirementMessage(GetGraphicsCaps(), ActiveGraphicsDevice()->GetRenderer());
        if (!reason.empty())
        {
            LogPrintf("PlayerInitEngineGraphics: GPU not supported; %s\n", reason.c_str());
            return false;
        }
    }
    if (gHardwareStatisticsSender != nullptr)
        gHardwareStatisticsSender(&gPlayerDownloadHandle);
    const std::string error = PlayerLoadGlobalManagers(kMainDataName);
    if (!error.empty())
    {
        LogPrintf("PlayerInitEngineGraphics: %s\n", error.c_str());
        return false;
    }
    UpdateBuiltinTimeShaderParamsFromTimeManager();
    if (OptionalManagerByIndex(kPlayerSettings) != nullptr)
        SkinnedMeshRenderer::SetPlayerGPUSkinning(GetPlayerSettings().GetGPUSkinning());
    StartGIModule(&GetPlayerLoopCallbacks().GIUpdate);
    // The tree winds live below the time manager, so the player hands them the game time.
    GetPlayerLoopCallbacks().WindUpdate = [] { UpdateTreeWinds(float(GetTimeManager().GetCurTime())); };
    return true;
}

namespace
{
void LoadFirstScene()
{
    GetLoadedLevelState().Reset(0);
    if (TimeManager* time = GetTimeManagerPtr())
        time->ResetClocks(1);
    LoadSceneOperation* operation = CreateLoadSceneOperation(kMainDataName, "sharedassets0.assets", 0,
                                                             LoadSceneOperation::kLoadMainData, true);
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    operation->Release();
    if (GISceneManager* gi = GetGISceneManager())
        gi->LoadSceneData(kMainDataName);
}
} // namespace

void EndPlayerOnDeferredDataFileFailure()
{
    std::string message;
    {
        std::lock_guard<std::mutex> lock(gDeferredDataFileFailureLock);
        message.swap(gDeferredDataFileFailure);
    }
    if (!message.empty())
        EndPlayerWithError(1, message.c_str());
}

void PlayerLoadFirstLevel()
{
    LoadedObjectQueues queues;
    queues.Init(kMemSerialization);
    RegisterLoadedGameManagers(queues);
    LoadFirstScene();
    if (OptionalManagerByIndex(kRuntimeInitializeOnLoadManager) != nullptr)
        GetRuntimeInitializeOnLoadManager().ExecuteInitializeOnLoad();
    queues.FreeAll();
}

bool GetLevelPathForLoad(const std::string& name, int index, std::string& levelPath, std::string& sharedPath,
                         int& sceneIndex)
{
    levelPath.clear();
    sharedPath.clear();
    sceneIndex = -1;
    BuildSettings* buildSettings = GetBuildSettingsPtr();
    if (index == -1)
    {
        // A scene of a loaded streamed scene bundle.
        const AssetBundleManager* bundles = GetAssetBundleManagerIfExists();
        const std::string bundlePath = bundles != nullptr ? bundles->GetScenePath(name) : std::string();
        PersistentManager* persistentManager = GetPersistentManager();
        if (!bundlePath.empty() && persistentManager != nullptr && persistentManager->IsStreamLoaded(bundlePath))
        {
            levelPath = bundlePath;
            sharedPath = bundlePath + ".sharedAssets";
            GetLoadedLevelState().pendingBundleSceneName = name;
            return true;
        }
        if (buildSettings != nullptr)
            index = buildSettings->GetSceneIndex(name.c_str());
    }
    const std::string levelFile = buildSettings != nullptr ? buildSettings->GetLevelPathName(index) : std::string();
    if (!levelFile.empty() && PlayerDataFileExists(levelFile))
    {
        levelPath = levelFile;
        sceneIndex = index;
        FormatString(sharedPath, "sharedassets%d.assets", index);
        return true;
    }
    std::string message;
    FormatString(message,
                 "Level '%s' (%d) couldn't be loaded because it has not been added to the build settings.\nTo add "
                 "a level to the build settings use the menu File->Build Settings...",
                 name.c_str(), index);
    DebugLogMessage(message.c_str(), 0, "", 0, kLogModeError);
    return false;
}

void KeepObjectAcrossLoads(Object* object)
{
    GetLoadedLevelState().keptObjects.push_back(object != nullptr ? object->GetInstanceID() : 0);
}

namespace
{
// The keyboard lives in the shell, above the player.
void (*gLevelLoadKeyboardHide)() = nullptr;
} // namespace

void SetLevelLoadKeyboardHide(void (*hide)())
{
    gLevelLoadKeyboardHide = hide;
}

void CompleteLevelLoad(int sceneIndex, const std::string& levelPath, LoadedObjectQueues& loadedObjects)
{
    if (gLevelLoadKeyboardHide != nullptr)
        gLevelLoadKeyboardHide();
    LoadedLevelState& state = GetLoadedLevelState();

    std::set<InstanceID> kept;
    dynamic_array<InstanceID>& list = state.keptObjects;
    for (size_t i = 0; i < list.size();)
    {
        Object* object = PPtrToObject(list[i]);
        if (object == nullptr)
        {
            list[i] = list.back();
            list.pop_back();
            continue;
        }
        CollectReferencedIDs(*object, kept);
        ++i;
    }
    dynamic_array<InstanceID> protectedIDs(kMemTempAlloc);
    for (InstanceID id : kept)
    {
        Object* object = PPtrToObject(id);
        if (object == nullptr || (object->GetHideFlags() & 4) != 0)
            continue;
        object->SetHideFlags(object->GetHideFlags() | 4);
        protectedIDs.push_back(id);
    }

    if (IAudio* audio = GetAudioInterface())
        audio->SceneLoadHook();
    if (GISceneManager* gi = GetGISceneManager())
        gi->ResetClients();
    UnloadSceneObjects();

    for (InstanceID id : protectedIDs)
    {
        if (Object* object = Object::IDToPointer(id))
            object->SetHideFlags(object->GetHideFlags() & ~4);
    }

    state.levelIndex = sceneIndex;
    state.levelPath = levelPath;
    state.fromBundle = false;
    if (sceneIndex < 0)
    {
        state.fromBundle = true;
        state.bundleSceneName = state.pendingBundleSceneName;
        state.pendingBundleSceneName.clear();
    }

    AwakeLevelObjects(levelPath, loadedObjects);
    if (GISceneManager* gi = GetGISceneManager())
        gi->LoadSceneData(levelPath.c_str());

    MessageData data;
    data.SetInt(sceneIndex);
    SendMessageToAllActiveGameObjects(kLevelWasLoaded, data);
    GetGlobalCallbacks().levelWasLoaded.Invoke();
    if (TimeManager* time = GetTimeManagerPtr())
        time->MarkLevelLoaded();
}

int GetLoadedLevelIndex()
{
    return GetLoadedLevelState().levelIndex;
}

std::string GetLoadedLevelName()
{
    const LoadedLevelState& state = GetLoadedLevelState();
    if (state.levelIndex >= 0)
    {
        BuildSettings* buildSettings = GetBuildSettingsPtr();
        return buildSettings != nullptr ? buildSettings->GetSceneName(state.levelIndex) : std::string();
    }
    if (state.fromBundle)
        return state.bundleSceneName;
    return std::string();
}

void SendApplicationFocus(bool focus)
{
    BuildSettings* buildSettings = GetBuildSettingsPtr();
    if (buildSettings == nullptr)
        return;
    // Decided once for the loaded build settings.
    static InstanceID decidedFor = 0;
    static bool newer = false;
    if (decidedFor != buildSettings->GetInstanceID())
    {
        decidedFor = buildSettings->GetInstanceID();
        newer = buildSettings->GetNumericVersion() > ParseVersionNumber(kNewestDataWithoutFocusMessages);
    }
    if (!newer)
        return;
    MessageData data;
    data.SetBool(focus);
    SendMessageToAllActiveGameObjects(kApplicationFocus, data);
}

bool NotifyApplicationQuit(bool force)
{
    if (OptionalManagerByIndex(kPlayerSettings) == nullptr)
        return true;
    InputManager* input = GetInputManagerPtr();
    if (input != nullptr)
        input->RequestQuit();
    MessageData data;
    SendMessageToAllActiveGameObjects(kApplicationQuit, data);
    if (!force && input != nullptr && !input->ShouldQuit())
        return false;
    if (IAudio* audio = GetAudioInterface())
        audio->QuitHook();
    if (ScreenManager* screen = GetScreenManagerPtr())
    {
        screen->SetCursorInWindow(false);
        screen->SetCursorLockAllowed(false);
    }
    StopPreloadManager();
    return true;
}

bool PlayerCleanup(bool force)
{
    SetPlayerPauseDirect(kPlayerPausedRenderingStopped);
    if (!NotifyApplicationQuit(force))
    {
        SetPlayerPauseDirect(kPlayerRunning);
        return false;
    }
    GetGlobalCallbacks().playerShutdown.Invoke();
    ReleasePreloadManager();
    // The shell writes the preferences store after this clean-up and ends the scripting
    // runtime and the input state.
    CleanupEngine();
    // The procedural objects left the system as they were deleted.
    RemoveProceduralMaterialSystem();
    DestroyPersistentManager();
    AudioKit::SetDamagedDataHandler(nullptr);
    ReleaseDownloadHandle(&gPlayerDownloadHandle);
    return true;
}
