#include "Runtime/Player/PlayerLoop.h"
#include <cmath>
#include "Platform/Posix/TickClock.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/BaseBehaviourManager.h"
#include "Runtime/Core/GameObjects/DelayedCallManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Modules/IAudio.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/ProceduralMaterialSystem.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/DeferredPlatformEvents.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/MessageQueue.h"
#include "Runtime/Player/PlayerScriptingServices.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Serialize/WebStream/WebStream.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
// Delayed-call masks of the points of the frame.
enum : uint32_t
{
    kDelayedCallsInFixedStep = 1,
    kDelayedCallsAfterUpdate = 2,
    kDelayedCallsStartOfFrame = 4,
    kDelayedCallsEndOfFrame = 32,
};

constexpr float kTimeStoppedTolerance = 0.000001f;

FrameTimingStats gFrameTimingStats = {};
// A threaded device presents after the main thread has cleared the stats and begun the next
// frame: the present reads this copy, taken as the frame is handed over.
FrameTimingStats gPresentedStats = {};
Mutex gPresentedStatsMutex;
bool gLoopActive = false;
int gPlayerPause = kPlayerRunning;
int gTargetFrameRate = -1;
void (*gTargetFrameRateHandler)(int) = nullptr;

void Call(PlayerLoopCallback hook)
{
    if (hook != nullptr)
        hook();
}

// After the GUI's events, before Update: the scripts are told whether the GUI took the mouse.
void SendScriptMouseEvents()
{
    const BuildSettings* settings = GetBuildSettingsPtr();
    PlayerScriptingServices* scripting = GetPlayerScriptingServices();
    if (settings == nullptr || scripting == nullptr)
        return;
    if (settings->UsesOnMouseEvents())
    {
        bool (*guiMouseUsed)() = GetPlayerLoopCallbacks().GUIMouseUsed;
        scripting->SendMouseEvents(guiMouseUsed != nullptr && guiMouseUsed() ? 1 : 0);
    }
}

int64_t Ticks()
{
    return static_cast<int64_t>(TickClockNow());
}

// Adds the time between construction and destruction to one field of the stats.
class ScopedPhaseTimer
{
public:
    explicit ScopedPhaseTimer(int64_t& field) : m_Field(field), m_Start(Ticks()) {}
    ~ScopedPhaseTimer() { m_Field += Ticks() - m_Start; }
    ScopedPhaseTimer(const ScopedPhaseTimer&) = delete;
    ScopedPhaseTimer& operator=(const ScopedPhaseTimer&) = delete;

private:
    int64_t& m_Field;
    int64_t m_Start;
};

// Clears the loop-active flag when the frame ends, also when an exception leaves it.
class LoopActiveScope
{
public:
    LoopActiveScope() { gLoopActive = true; }
    ~LoopActiveScope() { gLoopActive = false; }
    LoopActiveScope(const LoopActiveScope&) = delete;
    LoopActiveScope& operator=(const LoopActiveScope&) = delete;
};

void RunDelayedCalls(uint32_t mask)
{
    if (!IsManagerPresent(kDelayedCallManager))
        return;
    ScopedPhaseTimer timer(gFrameTimingStats.delayedCallTime);
    GetDelayedCallManager().Update(mask);
}

void RunFixedStep(int stepIndex)
{
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    if (stepIndex == 0)
        Call(hooks.FirstFixedStep);
    if (IAudio* audio = GetAudioInterface())
        audio->FixedUpdate();
    {
        ScopedPhaseTimer timer(gFrameTimingStats.fixedBehaviourTime);
        Orvex::GetFixedBehaviourManager().Update();
    }
    {
        ScopedPhaseTimer timer(gFrameTimingStats.animationTime);
        Call(hooks.AnimatorFixedUpdate);
        Call(hooks.AnimationUpdate);
    }
    {
        ScopedPhaseTimer timer(gFrameTimingStats.physicsTime);
        Call(hooks.PhysicsFixedUpdate);
        Call(hooks.Physics2DFixedUpdate);
    }
    Call(hooks.AnimatorFixedUpdateFinish);
    RunDelayedCalls(kDelayedCallsInFixedStep);
}

void RunFixedSteps(TimeManager* time)
{
    int steps = 0;
    if (time != nullptr)
    {
        while (time->NextFixedStep())
        {
            RunFixedStep(steps);
            ++steps;
        }
    }
    gFrameTimingStats.fixedStepCount = steps;
}

void UpdateMouseInsideWindow(const InputManager* input)
{
    ScreenManager* screen = GetScreenManagerPtr();
    if (input == nullptr || screen == nullptr)
        return;
    const Vector2f& mouse = input->GetMousePosition();
    const bool inside = mouse.x >= 0.0f && mouse.x <= float(screen->GetWidth()) && mouse.y >= 0.0f &&
                        mouse.y <= float(screen->GetHeight());
    screen->SetCursorInWindow(inside);
}

void EndOfFrameCallbacks()
{
    RunDelayedCalls(kDelayedCallsEndOfFrame);
    Call(GetPlayerLoopCallbacks().EndOfFrame);
}

void (*gGameServiceFrameStep)() = nullptr;

GfxDevice* DeviceOrNull()
{
    return HasActiveGraphicsDevice() ? ActiveGraphicsDevice() : nullptr;
}

// Only a device that says it is lost holds the device-bound work back.
bool DeviceIsValid()
{
    GfxDevice* device = DeviceOrNull();
    return device == nullptr || device->IsValidState();
}

void PlayerPresentFrame()
{
    {
        Mutex::AutoLock lock(gPresentedStatsMutex);
        gPresentedStats = gFrameTimingStats;
    }
    if (GfxDevice* device = DeviceOrNull())
        device->PresentFrame();
    gFrameTimingStats = {};
}
} // namespace

void PlayerLoop(bool batchMode, bool renderingEnabled, PlayerLoopObserver* observer)
{
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    TimeManager* time = GetTimeManagerPtr();
    if (time != nullptr)
        time->Update();

    Call(hooks.EarlyFrameStart);
    Call(hooks.FrameStart);

    if (gLoopActive)
    {
        DebugLogMessage("PlayerLoop called recursively!", 0, "", 0, kLogModeError);
        return;
    }
    LoopActiveScope active;
    Call(hooks.FrameBegin);

    // A lost device skips the whole frame: no script runs and nothing is drawn.
    if (GfxDevice* device = DeviceOrNull();
        device != nullptr && !device->IsValidState() && !device->HandleInvalidState())
    {
        DebugLogMessage("Skipped frame because GfxDevice is in invalid state (device lost)", 0, "", 0, kLogModeLog);
        return;
    }

    if (ProceduralMaterialSystem* procedural = GetProceduralMaterialSystem())
        procedural->Update(false);
    Call(hooks.WebServicesUpdate);
    InputManager* input = GetInputManagerPtr();
    if (!batchMode)
        UpdateMouseInsideWindow(input);

    UpdateActiveWebStreams();
    GetPreloadManager().UpdatePreloading();
    if (renderingEnabled)
        GetRendererScene().NotifyBecameInvisible();
    if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
        pool->GarbageCollect(15);
    Call(hooks.TextCacheCleanup);
    Call(hooks.CanvasUpdateAll);

    if (input != nullptr && IsPlaying())
        input->UpdateAxes();

    RunDelayedCalls(kDelayedCallsStartOfFrame);

    if (time != nullptr && std::fabs(time->GetTimeScale()) <= kTimeStoppedTolerance)
        Call(hooks.TimeStoppedUpdate);

    DeliverPlatformEvents();
    RunFixedSteps(time);

    Call(hooks.PhysicsFrameUpdate);
    Call(hooks.Physics2DFrameUpdate);

    Call(hooks.DoGUIEvents);
    SendScriptMouseEvents();

    Call(hooks.BeforeBehaviourUpdate);
    Call(hooks.WindUpdate);
    {
        ScopedPhaseTimer timer(gFrameTimingStats.behaviourTime);
        Orvex::GetBehaviourManager().Update();
    }
    RunDelayedCalls(kDelayedCallsAfterUpdate);
    Call(hooks.AfterBehaviourUpdate);

    {
        ScopedPhaseTimer timer(gFrameTimingStats.animationTime);
        Call(hooks.AnimatorUpdate);
        Call(hooks.AnimationUpdate);
        Call(hooks.AnimatorUpdateFinish);
    }

    Call(hooks.ParticlesUpdate);
    {
        ScopedPhaseTimer timer(gFrameTimingStats.behaviourTime);
        Orvex::GetLateBehaviourManager().Update();
        Call(hooks.AfterLateUpdate);
        Call(hooks.LateUpdateEnd);
    }
    RunDelayedCalls(kDelayedCallsAfterUpdate);

    if (IAudio* audio = GetAudioInterface())
        audio->Update();
    Call(hooks.AfterAudioUpdate);
    if (renderingEnabled && DeviceIsValid())
        Call(hooks.ClothUpdate);

    Call(hooks.ParticlesFinishUpdate);
    FlushRendererUpdates();
    Call(hooks.GIUpdate);
    if (observer != nullptr)
        observer->OnPlayerLoopPoint();

    {
        // Timed also when nothing is skinned, so the test itself is counted.
        ScopedPhaseTimer timer(gFrameTimingStats.skinningTime);
        GfxDevice* device = renderingEnabled ? DeviceOrNull() : nullptr;
        if (device != nullptr && device->IsValidState())
            SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, nullptr);
    }

    DispatchQueuedMessages(GetMessageQueue());
    Orvex::GetUpdateManager().Update();
    if (observer != nullptr)
        observer->OnPlayerLoopPoint();
    if (renderingEnabled && DeviceIsValid())
        if (IAudio* audio = GetAudioInterface())
            audio->FrameEndHook();

    Call(hooks.CanvasPrepareMode1);
    Call(hooks.WillRenderCanvases);
    Call(hooks.CanvasRenderMode2);
    Call(hooks.CanvasRenderMode1);

    if (renderingEnabled)
    {
        // Batch runs render too, on the null device: it draws nothing, but the cameras' culls
        // and callbacks (renderer visibility, pre- and post-render, the GUI's repaint) are what
        // the game sees in any other run.
        // Timed up to the present, which hands the stats on and clears them.
        const int64_t renderStart = Ticks();
        RenderFrame();
        EndOfFrameCallbacks();
        gFrameTimingStats.renderTime += Ticks() - renderStart;
        if (GfxDevice* device = DeviceOrNull(); device != nullptr && device->IsInsideFrame())
            device->EndFrame();
        PlayerPresentFrame();
    }

    GetRendererScene().ClearIntermediateRenderers();
    Call(hooks.ClearGUIEvents);
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->ApplyResolutionRequest();

    if (input != nullptr)
        input->ResetFrameInput();
    Shader::ProcessPendingSupportChecks();

    GetMemoryManager().EndFrame(false);
    if (gGameServiceFrameStep != nullptr)
        gGameServiceFrameStep();
    if (GfxDevice* device = DeviceOrNull())
        device->ResetStats();
}

void RenderFrame()
{
    GfxDevice* device = DeviceOrNull();
    if (device != nullptr)
        while (!device->IsValidState())
            if (!device->HandleInvalidState())
            {
                LogString("Skipped rendering frame because GfxDevice is in invalid state (device lost)");
                return;
            }
    if (CameraManager* cameras = GetCameraManagerPtr())
    {
        cameras->RenderOffscreenCameras();
        cameras->RenderOnscreenCameras();
    }
    if (device != nullptr && !device->IsInsideFrame())
        device->BeginFrame();
    Call(GetPlayerLoopCallbacks().CanvasRenderOverlay);
    // The GUI's colours are meant as written: no sRGB conversion while it draws.
    const bool sRGBWrite = device != nullptr && device->GetSRGBWrite();
    if (device != nullptr)
        device->SetSRGBWrite(false);
    Call(GetPlayerLoopCallbacks().RepaintGUI);
    if (device != nullptr)
        device->SetSRGBWrite(sRGBWrite);
}

void SetGameServiceFrameStep(void (*step)())
{
    gGameServiceFrameStep = step;
}

FrameTimingStats& GetFrameTimingStats()
{
    return gFrameTimingStats;
}

FrameTimingStats GetPresentedFrameTimingStats()
{
    Mutex::AutoLock lock(gPresentedStatsMutex);
    return gPresentedStats;
}

int GetPlayerPause()
{
    return gPlayerPause;
}

void SetPlayerPause(int state)
{
    if (state == gPlayerPause)
        return;
    // A stop of rendering is not weakened to a plain pause.
    if (gPlayerPause == kPlayerPausedRenderingStopped && state == kPlayerPaused)
        return;
    if (!IsManagerPresent(kBuildSettings))
        return;
    if (IAudio* audio = GetAudioInterface())
        audio->SetGlobalPause(state != kPlayerRunning);
    if (TimeManager* time = GetTimeManagerPtr())
        time->RequestDefaultStep();
    // With rendering stopped the cursor is outside and may not be locked.
    if (state == kPlayerPausedRenderingStopped)
        if (ScreenManager* screen = GetScreenManagerPtr())
        {
            screen->SetCursorInWindow(false);
            screen->SetCursorLockAllowed(false);
        }
    gPlayerPause = state;
}

void SetPlayerPauseDirect(int state)
{
    gPlayerPause = state;
}

int GetTargetFrameRate()
{
    return gTargetFrameRate;
}

void SetTargetFrameRate(int rate)
{
    gTargetFrameRate = rate;
    if (gTargetFrameRateHandler != nullptr)
        gTargetFrameRateHandler(rate);
}

void SetTargetFrameRateHandler(void (*handler)(int rate))
{
    gTargetFrameRateHandler = handler;
}
