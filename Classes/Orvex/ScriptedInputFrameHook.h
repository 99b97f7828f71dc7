#pragma once
// A program that drives the player from inside (the level bot) hears of every frame step
// right after the recorded input's events of that step were applied, at the same point and
// time stamp, so that touches it applies there are taken in as a file's would be.
#include <cstdint>

typedef void (*ScriptedInputFrameHook)(uint32_t frame, double timestamp);

// Null removes the hook. Main thread only.
void SetScriptedInputFrameHook(ScriptedInputFrameHook hook);
void RunScriptedInputFrameHook(uint32_t frame, double timestamp);
