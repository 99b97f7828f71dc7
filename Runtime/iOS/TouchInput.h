#pragma once
// The engine's per-frame touch state. Platform touch events update a live table of 128
// slots whenever they arrive; once per frame, before the engine frame, UpdateInputForFrame
// settles the phases, copies the live table into the frame table that every reader uses,
// advances the input frame counter and drives the emulated mouse and the game controllers.
// Main thread only.
#include <cstdint>
#include <vector>
#include "Platform/Host/HostTouch.h"
#include "Runtime/iOS/Touch.h"

enum
{
    kMaxTouchCount = 128,
};

// Touch modes of SetViewTouchMode.
enum ViewTouchMode
{
    kViewTouchIgnore = 0,
    kViewTouchRedirect = 1,
};

// One began, moved, ended or cancelled callback of the rendering view: the touches of the
// callback, in order, and every touch the platform still tracks.
void ProcessTouches(const std::vector<HostTouchRef>& touches, const std::vector<HostTouchRef>& allTouches);
// Once per frame before the engine frame, while the player is not paused.
void UpdateInputForFrame();

// Touches of the frame just finished: still down, or ended or cancelled in it.
unsigned GetFrameTouchCount();
// Copies the index-th touch of the frame (in finger order); false when there are fewer.
bool GetFrameTouch(unsigned index, Touch& touch);
// Touches of the frame table that are neither ended nor cancelled.
unsigned GetActiveTouchCount();

// Both tables empty; every slot's finger ID is its index.
void ResetTouches();
// Input frame counter 1, touches and accelerometer events reset. When graphics start.
void ResetInputState();
// Touches and accelerometer events reset, device-orientation notifications stopped.
void ShutdownInputState();
// The input frame counter (1 after ResetInputState).
uint32_t GetInputFrameCount();

// Mode kViewTouchIgnore drops the view's touches; kViewTouchRedirect measures them in the
// rendering view; any other mode clears the view's mode.
void SetViewTouchMode(const HostViewRef& view, int mode);
void ForgetViewTouchMode(const HostView* view);

// A point in a view (points, origin top left) in screen pixels (origin bottom left).
Vector2f ViewPointToScreen(float x, float y, const HostView* view);

// Back to the state at process start: platform touches and views released, the emulated
// mouse's memory of the previous frame cleared.
void ReleaseTouchInput();
