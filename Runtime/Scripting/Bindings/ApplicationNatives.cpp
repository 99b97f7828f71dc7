#include "Runtime/Scripting/Bindings/ApplicationNatives.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptInvocation.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Logging/LogCallbacks.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/DataPaths.h"
#include "Runtime/Mono/HostScriptClasses.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Player/LoadSceneOperation.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Scripting/Bindings/BehaviourNatives.h"
#include "ScriptAPI/YieldInstructions.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"
#include "Runtime/Serialize/EngineInitialization.h"

namespace
{
int32_t GetLoadedLevel()
{
    return GetLoadedLevelIndex();
}

ScriptString GetLoadedLevelNameNative()
{
    return ScriptString(std::string_view(GetLoadedLevelName()));
}

// Queues the load with the preload manager; the script's AsyncOperation holds the operation.
Ref<ScriptingObject> LoadLevelAsync(const ScriptString& monoLevelName, int32_t index, bool additive,
                                    bool mustCompleteNextFrame)
{
    const std::string name(monoLevelName.View());
    std::string levelPath, sharedPath;
    int sceneIndex = -1;
    if (!GetLevelPathForLoad(name, index, levelPath, sharedPath, sceneIndex))
        return nullptr;
    LoadSceneOperation* operation =
        CreateLoadSceneOperation(levelPath, sharedPath, sceneIndex,
                                 additive ? LoadSceneOperation::kLoadSceneAdditive : LoadSceneOperation::kLoadSceneSingle,
                                 mustCompleteNextFrame);
    return WrapAsyncOperation(operation);
}

bool GetIsPlaying()
{
    return IsPlaying();
}

bool GetIsEditor()
{
    return false;
}

int32_t GetPlatform()
{
    return GetRuntimePlatform();
}

// The setting's setter stores a change and resumes the player when it becomes true.
void SetRunInBackground(bool value)
{
    GetPlayerSettings().SetRunInBackground(value);
}

ScriptString GetPersistentDataPathNative()
{
    return ScriptString(std::string_view(GetPersistentDataPath()));
}

ScriptString GetOrvexVersion()
{
    return ScriptString("5.1.0p1");
}

void SetTargetFrameRateNative(int32_t value)
{
    SetTargetFrameRate(value);
}

// Called by the logger for each message; on the main thread only unless a threaded handler
// asked for every thread. The logger does not re-enter it for messages its handlers log.
void ForwardLogMessageToScripts(const char* message, const char* stackTrace, int logType)
{
    if (GetScriptingManagerPtr() == nullptr || GetManagedDomain() == nullptr)
        return;
    ManagedClass application = FindManagedClassInScriptImages("OrvexEngine", "Application");
    ManagedMethod call = application != nullptr ? ManagedClassFindMethodWithFlags(application, "CallLogCallback", 4, 0) : nullptr;
    if (call == nullptr)
        return;
    const ScriptValue arguments[] = {
        ScriptValue(message != nullptr ? message : ""),
        ScriptValue(stackTrace != nullptr ? stackTrace : ""),
        ScriptValue(static_cast<int32_t>(logType)),
        ScriptValue(Thread::GetCurrentThreadID() == Thread::GetMainThreadID()),
    };
    InvokeScriptMethodCatching(*call, nullptr, arguments, 4, nullptr);
}

void SetLogCallbackDefined(bool defined, bool threaded)
{
    SetLogCallback(defined ? &ForwardLogMessageToScripts : nullptr, threaded);
}
} // namespace

void RegisterApplicationNatives()
{
    RegisterInternalCall("OrvexEngine.Application::get_loadedLevel", &GetLoadedLevel);
    RegisterInternalCall("OrvexEngine.Application::get_loadedLevelName", &GetLoadedLevelNameNative);
    RegisterInternalCall("OrvexEngine.Application::LoadLevelAsync", &LoadLevelAsync);
    RegisterInternalCall("OrvexEngine.Application::get_isPlaying", &GetIsPlaying);
    RegisterInternalCall("OrvexEngine.Application::get_isEditor", &GetIsEditor);
    RegisterInternalCall("OrvexEngine.Application::get_platform", &GetPlatform);
    RegisterInternalCall("OrvexEngine.Application::set_runInBackground", &SetRunInBackground);
    RegisterInternalCall("OrvexEngine.Application::get_persistentDataPath", &GetPersistentDataPathNative);
    RegisterInternalCall("OrvexEngine.Application::get_orvexVersion", &GetOrvexVersion);
    RegisterInternalCall("OrvexEngine.Application::set_targetFrameRate", &SetTargetFrameRateNative);
    RegisterInternalCall("OrvexEngine.Application::SetLogCallbackDefined", &SetLogCallbackDefined);
}
