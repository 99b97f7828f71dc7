#include "ScriptAPI/Application.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
#define ORVEX_APPLICATION_CALL(name) "OrvexEngine.Application::" name

InternalCallBinding<int32_t()> gLoadedLevel(ORVEX_APPLICATION_CALL("get_loadedLevel()"));
InternalCallBinding<ScriptString()> gLoadedLevelName(ORVEX_APPLICATION_CALL("get_loadedLevelName()"));
InternalCallBinding<Ref<ScriptingObject>(const ScriptString&, int32_t, bool, bool)> gLoadLevelAsync(
    ORVEX_APPLICATION_CALL("LoadLevelAsync(System.String,System.Int32,System.Boolean,System.Boolean)"));
InternalCallBinding<bool()> gIsPlaying(ORVEX_APPLICATION_CALL("get_isPlaying()"));
InternalCallBinding<bool()> gIsEditor(ORVEX_APPLICATION_CALL("get_isEditor()"));
InternalCallBinding<int32_t()> gPlatform(ORVEX_APPLICATION_CALL("get_platform()"));
InternalCallBinding<void(bool)> gSetRunInBackground(ORVEX_APPLICATION_CALL("set_runInBackground(System.Boolean)"));
InternalCallBinding<ScriptString()> gPersistentDataPath(ORVEX_APPLICATION_CALL("get_persistentDataPath()"));
InternalCallBinding<ScriptString()> gOrvexVersion(ORVEX_APPLICATION_CALL("get_orvexVersion()"));
InternalCallBinding<void(const ScriptString&)> gOpenURL(ORVEX_APPLICATION_CALL("OpenURL(System.String)"));
InternalCallBinding<void(int32_t)> gSetTargetFrameRate(ORVEX_APPLICATION_CALL("set_targetFrameRate(System.Int32)"));
InternalCallBinding<void(bool, bool)> gSetLogCallbackDefined(
    ORVEX_APPLICATION_CALL("SetLogCallbackDefined(System.Boolean,System.Boolean)"));

bool IsNull(const Application::LogCallback::Handler& handler)
{
    return handler == Application::LogCallback::Handler();
}
} // namespace

Application::LogCallback Application::s_LogCallbackHandler;
Application::LogCallback Application::s_LogCallbackHandlerThreaded;
Application::LogCallback::Handler Application::s_RegisterLogCallbackDeprecated;

int32_t Application::get_loadedLevel()
{
    return gLoadedLevel();
}

ScriptString Application::get_loadedLevelName()
{
    return gLoadedLevelName();
}

Ref<ScriptingObject> Application::LoadLevelAsync(const ScriptString& monoLevelName, int32_t index, bool additive,
                                                 bool mustCompleteNextFrame)
{
    return gLoadLevelAsync(monoLevelName, index, additive, mustCompleteNextFrame);
}

void Application::LoadLevel(int32_t index)
{
    LoadLevelAsync(nullptr, index, false, true);
}

void Application::LoadLevel(const ScriptString& name)
{
    LoadLevelAsync(name, -1, false, true);
}

Ref<ScriptingObject> Application::LoadLevelAsync(const ScriptString& levelName)
{
    return LoadLevelAsync(levelName, -1, false, false);
}

bool Application::get_isPlaying()
{
    return gIsPlaying();
}

bool Application::get_isEditor()
{
    return gIsEditor();
}

RuntimePlatform Application::get_platform()
{
    return static_cast<RuntimePlatform>(gPlatform());
}

void Application::set_runInBackground(bool value)
{
    gSetRunInBackground(value);
}

ScriptString Application::get_persistentDataPath()
{
    return gPersistentDataPath();
}

ScriptString Application::get_orvexVersion()
{
    return gOrvexVersion();
}

void Application::OpenURL(const ScriptString& url)
{
    gOpenURL(url);
}

void Application::set_targetFrameRate(int32_t value)
{
    gSetTargetFrameRate(value);
}

void Application::SetLogCallbackDefined(bool defined, bool threaded)
{
    gSetLogCallbackDefined(defined, threaded);
}

void Application::add_logMessageReceived(const LogCallback::Handler& value)
{
    s_LogCallbackHandler += value;
    SetLogCallbackDefined(true, !s_LogCallbackHandlerThreaded.IsEmpty());
}

void Application::remove_logMessageReceived(const LogCallback::Handler& value)
{
    s_LogCallbackHandler -= value;
}

void Application::add_logMessageReceivedThreaded(const LogCallback::Handler& value)
{
    s_LogCallbackHandlerThreaded += value;
    SetLogCallbackDefined(true, true);
}

void Application::remove_logMessageReceivedThreaded(const LogCallback::Handler& value)
{
    s_LogCallbackHandlerThreaded -= value;
}

void Application::CallLogCallback(const ScriptString& logString, const ScriptString& stackTrace, LogType type,
                                  bool invokedOnMainThread)
{
    if (invokedOnMainThread && !s_LogCallbackHandler.IsEmpty())
        s_LogCallbackHandler(logString, stackTrace, type);
    if (!s_LogCallbackHandlerThreaded.IsEmpty())
        s_LogCallbackHandlerThreaded(logString, stackTrace, type);
}

void Application::RegisterLogCallback(const LogCallback::Handler& handler)
{
    RegisterLogCallback(handler, false);
}

void Application::RegisterLogCallback(const LogCallback::Handler& handler, bool threaded)
{
    if (!IsNull(s_RegisterLogCallbackDeprecated))
    {
        remove_logMessageReceived(s_RegisterLogCallbackDeprecated);
        remove_logMessageReceivedThreaded(s_RegisterLogCallbackDeprecated);
    }
    s_RegisterLogCallbackDeprecated = handler;
    if (IsNull(handler))
        return;
    if (threaded)
        add_logMessageReceivedThreaded(handler);
    else
        add_logMessageReceived(handler);
}
} // namespace OrvexEngine

ORVEX_SCRIPT_ENUM(OrvexEngine::LogType, "OrvexEngine.dll", "OrvexEngine", "LogType")
ORVEX_SCRIPT_ENUM(OrvexEngine::RuntimePlatform, "OrvexEngine.dll", "OrvexEngine", "RuntimePlatform")

ORVEX_SCRIPT_CLASS(OrvexEngine::Application, "OrvexEngine.dll", "OrvexEngine", "Application", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(CallLogCallback);
}
