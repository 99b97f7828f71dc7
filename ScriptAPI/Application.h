#pragma once
// The application services of game code: the loaded level, player facts, opening a URL,
// the frame rate, running in the background, and the events through which scripts receive
// every message the engine logs.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptDelegate.h"
#include "Platform/ScriptingRuntime/ScriptString.h"

namespace OrvexEngine
{
enum class LogType : int32_t
{
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4,
};

enum class RuntimePlatform : int32_t
{
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    OSXWebPlayer = 3,
    OSXDashboardPlayer = 4,
    WindowsWebPlayer = 5,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    PS3 = 9,
    XBOX360 = 10,
    Android = 11,
    NaCl = 12,
    LinuxPlayer = 13,
    FlashPlayer = 15,
    WebGLPlayer = 17,
    MetroPlayerX86 = 18,
    WSAPlayerX86 = 18,
    MetroPlayerX64 = 19,
    WSAPlayerX64 = 19,
    MetroPlayerARM = 20,
    WSAPlayerARM = 20,
    WP8Player = 21,
    BlackBerryPlayer = 22,
    TizenPlayer = 23,
    PSP2 = 24,
    PS4 = 25,
    PSM = 26,
    XboxOne = 27,
    SamsungTVPlayer = 28,
};

class Application final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Application)
public:
    // (condition, stackTrace, type); handlers run in the order they were added.
    typedef ScriptDelegate<void(const ScriptString&, const ScriptString&, LogType)> LogCallback;

    static int32_t get_loadedLevel();
    static ScriptString get_loadedLevelName();
    // Replace the running scene once the next frame has loaded the level; a level that is
    // not in the build is logged and nothing is loaded.
    static void LoadLevel(int32_t index);
    static void LoadLevel(const ScriptString& name);
    // The load's AsyncOperation; null when the level is not in the build.
    static Ref<ScriptingObject> LoadLevelAsync(const ScriptString& levelName);
    static bool get_isPlaying();
    static bool get_isEditor();
    static RuntimePlatform get_platform();
    static void set_runInBackground(bool value);
    static ScriptString get_persistentDataPath();
    static ScriptString get_orvexVersion();
    static void OpenURL(const ScriptString& url);
    static void set_targetFrameRate(int32_t value);

    // Handlers of messages logged on the main thread.
    static void add_logMessageReceived(const LogCallback::Handler& value);
    static void remove_logMessageReceived(const LogCallback::Handler& value);
    // Handlers of messages logged on any thread, called on the logging thread.
    static void add_logMessageReceivedThreaded(const LogCallback::Handler& value);
    static void remove_logMessageReceivedThreaded(const LogCallback::Handler& value);
    // Replaces the handler this last registered; a null handler only removes it.
    static void RegisterLogCallback(const LogCallback::Handler& handler);

    // What the engine calls for each log message.
    static void CallLogCallback(const ScriptString& logString, const ScriptString& stackTrace, LogType type,
                                bool invokedOnMainThread);

    static LogCallback s_LogCallbackHandler;
    static LogCallback s_LogCallbackHandlerThreaded;
    static LogCallback::Handler s_RegisterLogCallbackDeprecated;

private:
    static Ref<ScriptingObject> LoadLevelAsync(const ScriptString& monoLevelName, int32_t index, bool additive,
                                               bool mustCompleteNextFrame);
    static void RegisterLogCallback(const LogCallback::Handler& handler, bool threaded);
    static void SetLogCallbackDefined(bool defined, bool threaded);
};
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::LogType)
ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::RuntimePlatform)
