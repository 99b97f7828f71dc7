#pragma once
// Results of the game service that reach the scripting side from the frame loop: entries
// of a static method name and one integer argument, first in, first out, one per frame.
// Any thread may queue; the queue's recursive mutex is held while a delivered callback
// runs, so a callback may queue again on its own thread.
#include <cstddef>
#include <cstdint>

// The argument value of a method called without argument.
constexpr int32_t kGameCenterNoArgument = -1000;

// The name must be a constant text (it is kept, not copied).
void QueueGameCenterCallback(const char* method, int32_t argument = kGameCenterNoArgument);
// Called by the frame loop once per frame: delivers the first entry, if any.
void RunPendingGameCenterCallback();
size_t GetPendingGameCenterCallbackCount();
// Drops every entry (tests, and the end of the process).
void ClearGameCenterCallbacks();
