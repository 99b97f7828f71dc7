#include "Runtime/iOS/EngineLifeCycle.h"
#include <cstdlib>
#include "Classes/OrvexAppController.h"
#include "Classes/Orvex/MotionSensors.h"
#include "Classes/Orvex/PlayerRandomSeed.h"
#include "Classes/Orvex/ScriptedInputPlayer.h"
#include "Classes/Orvex/ScriptedInputRecorder.h"
#include "Classes/RenderingAPISelection.h"
#include "Classes/ServiceShutdown.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSelection.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/PlayerExitStatus.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Shaders/GraphicsCapsChecks.h"
#include "Runtime/iOS/DeviceInfo.h"
#include "Runtime/iOS/PlayerPrefs.h"
#include "Runtime/iOS/ScriptingRuntimeHooks.h"
#include "Runtime/iOS/ShellGLHooks.h"
#include "Runtime/iOS/TouchInput.h"

namespace
{
std::string gDataFolder;
ScriptQuitObserver gQuitObserver = nullptr;

[[noreturn]] void ExitWithReason(const char* reason)
{
    LogPrintf("   %s\n", reason);
    ReleaseShellRecords();
    std::exit(1);
}

// The store writes only when told: what was set since the last pause (in "OnApplicationQuit"
// too) would end with the process.
void SavePreferencesAtQuit()
{
    PlayerPrefs::Sync();
}
} // namespace

void SetApplicationDataFolder(const std::string& folder)
{
    gDataFolder = folder;
}

std::string GetApplicationDataFolder(const char* bundlePath)
{
    if (!gDataFolder.empty())
        return gDataFolder;
    return PathAppendComponent(bundlePath != nullptr ? bundlePath : "", "Data");
}

void InitApplicationNoGraphics(const char* bundlePath)
{
    const std::string bundle = bundlePath != nullptr ? bundlePath : "";
    const std::string dataFolder = GetApplicationDataFolder(bundlePath);
    const std::string managedFolder = PathAppendComponent(dataFolder, "Managed");
    const ScriptingRuntimeHooks& scripting = GetScriptingRuntimeHooks();
    if (scripting.initializeRuntime != nullptr && !scripting.initializeRuntime(managedFolder.c_str()))
        ExitWithReason("PELVAN intialization failed");
    // The data folder's parent holds it, as a bundle holds "Data".
    if (!PlayerInitEngineNoGraphics(dataFolder, gDataFolder.empty() ? bundle : PathParentDirectory(dataFolder)))
        ExitWithReason("engine intialization failed");

    ScreenManager* screen = GetScreenManagerPtr();
    PlayerSettings* settings = GetPlayerSettingsPtr();
    if (screen != nullptr && settings != nullptr)
    {
        screen->EnableOrientationsFromPlayerSettings(*settings);
        if (settings->GetDefaultScreenOrientation() == 4)
            screen->SetRequestedOrientation(kAutoRotation);
        else
            screen->RequestDefaultOrientation(settings->GetDefaultScreenOrientation());
    }
}

void InitApplicationGraphics()
{
    GetGfxDeviceSelection().renderingAPI = OrvexSelectedRenderingAPI();
    if (OrvexSelectedRenderingAPI() == apiOpenGLES2 || OrvexSelectedRenderingAPI() == apiOpenGLES3)
        InstallShellGLHooks();
    if (!InitializeGfxDevice())
        ExitWithReason("gfx device intialization failed");
    UpdateDerivedGraphicsCaps(GetGraphicsCaps(), GetPhysicalMemoryMB());
    ShellGfxInited();
    if (!PlayerInitEngineGraphics())
        ExitWithReason("gfx intialization failed");
    StartMotionSensors();
    ResetInputState();
}

void LoadApplication()
{
    // Before the first scene: its scripts draw from the seed the recorded input fixes, and
    // its load can start the input's first section.
    if (!StartScriptedInputFromCommandLine())
        ExitWithReason("recorded input refused");
    if (!StartScriptedInputRecordingFromCommandLine())
        ExitWithReason("no file to record the input to");
    LogPrintf("OrvexPlayer: random seed %u\n", GetPlayerRandomSeed());
    PlayerLoadFirstLevel();
    ReportSceneLoadToScriptedInput();
    if (GfxDevice* device = ActiveGraphicsDevice())
        device->BeginFrameStats();
}

void RunEngineFrame()
{
    // Batch runs draw and present nothing, but still end each frame: a script waiting for the
    // end of the frame resumes there as in any other run.
    PlayerLoop(IsBatchmode(), true, nullptr);
    InputManager* input = GetInputManagerPtr();
    if (input != nullptr && input->ShouldQuit())
    {
        StopServiceAnswers();
        StopScriptedInputRecording();
        PlayerCleanup(true);
        SavePreferencesAtQuit();
        if (gQuitObserver != nullptr)
            gQuitObserver();
        // A failure that asked for the quit (an output not written) keeps its status.
        const int status = GetPlayerExitCode();
        CleanupEngineStatics();
        ReleaseShellRecords();
        std::exit(status);
    }
}

void CleanupApplication()
{
    PlayerCleanup(true);
    SavePreferencesAtQuit();
    CleanupEngineStatics();
}

void SetApplicationFocus(bool focus)
{
    SendApplicationFocus(focus);
}

void PauseForShell(bool pause)
{
    SetPlayerPause(pause ? kPlayerPausedRenderingStopped : kPlayerRunning);
    PlayerPrefs::Sync();
}

bool IsPausedForShell()
{
    return GetPlayerPause() == kPlayerPausedRenderingStopped;
}

void FinishCurrentMovie()
{
}

void UpdateInputForShellFrame()
{
    if (GetPlayerPause() != kPlayerRunning)
        return;
    UpdateMotionSensors();
    UpdateInputForFrame();
}

void SetScriptQuitObserver(ScriptQuitObserver observer)
{
    gQuitObserver = observer;
}
