#pragma once
// One frame of the engine: time, input, fixed steps, script callbacks, animation, late
// updates, queued messages, rendering and the end of the frame, in one fixed order. The
// shell calls PlayerLoop once per display refresh. Main thread only; not re-entrant.
#include <cstdint>
#include "Runtime/Player/PlayerLoopCallbacks.h"

// Phase times of the frames since the last present, in ticks of the platform clock.
struct FrameTimingStats
{
    int64_t fixedBehaviourTime;
    int64_t physicsTime;
    int64_t behaviourTime;
    int64_t delayedCallTime;
    int64_t skinningTime;
    int64_t animationTime;
    int64_t renderTime;
    // Fixed steps of the last frame.
    int32_t fixedStepCount;
};

// Told twice per frame: after the particle and GI updates, and after the queued messages
// and the UpdateManager list.
class PlayerLoopObserver
{
public:
    virtual ~PlayerLoopObserver() = default;
    virtual void OnPlayerLoopPoint() = 0;
};

enum PlayerPauseState
{
    kPlayerRunning = 0,
    kPlayerPaused = 1,
    kPlayerPausedRenderingStopped = 2,
};

// batchMode: there is no window for the mouse to be in. renderingEnabled: the frame renders,
// ends and presents on the active device, which in batch runs is the null device.
void PlayerLoop(bool batchMode, bool renderingEnabled, PlayerLoopObserver* observer);
// Renders the frame without ending or presenting it.
void RenderFrame();

FrameTimingStats& GetFrameTimingStats();
// The stats of the last frame handed to the device's present, for the present to report:
// safe to read on the device's thread while the main thread times the next frame.
FrameTimingStats GetPresentedFrameTimingStats();
// The game service bridge's once-a-frame delivery of a pending callback, near the frame's
// end; null: none.
void SetGameServiceFrameStep(void (*step)());

int GetPlayerPause();
void SetPlayerPause(int state);
// Sets the state as it stands, without the checks and notifications of SetPlayerPause.
void SetPlayerPauseDirect(int state);

// -1 until a script sets it.
int GetTargetFrameRate();
// Stores the rate and tells the shell's frame timer through the handler.
void SetTargetFrameRate(int rate);
// The shell's frame-rate change, which retimes its frame timer; null: none.
void SetTargetFrameRateHandler(void (*handler)(int rate));
