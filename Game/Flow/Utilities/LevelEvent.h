#pragma once
// Handlers without arguments that game code raises at level events.
#include "Platform/ScriptingRuntime/ScriptDelegate.h"

namespace Game
{
typedef ScriptDelegate<void()> LevelEvent;

// The handler that does nothing: events start with it so raising them is always safe.
inline void IgnoreEvent() {}
inline LevelEvent::Handler NoEventHandler() { return LevelEvent::Of<&IgnoreEvent>(); }
} // namespace Game
