#pragma once
// The game's log facade: plain and warning lines are silent in this build; errors and
// exceptions reach the engine's log.
#include "Platform/ScriptingRuntime/Ref.h"

class ScriptValue;
class Exception;

namespace Game
{
class DebugQRT
{
public:
    static void Log(const ScriptValue& message);
    static void LogWarning(const ScriptValue& message);
    static void LogError(const ScriptValue& message);
    static void LogException(const Ref<Exception>& exception);
};
} // namespace Game
