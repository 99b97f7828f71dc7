#include "Game/Flow/Utilities/DebugQRT.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "ScriptAPI/Debug.h"

namespace Game
{
void DebugQRT::Log(const ScriptValue&) {}
void DebugQRT::LogWarning(const ScriptValue&) {}
void DebugQRT::LogError(const ScriptValue& message) { OrvexEngine::Debug::LogError(message); }
void DebugQRT::LogException(const Ref<Exception>& exception) { OrvexEngine::Debug::LogException(exception); }
} // namespace Game
