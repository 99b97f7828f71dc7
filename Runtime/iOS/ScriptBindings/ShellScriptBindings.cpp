#include "Runtime/iOS/ScriptBindings/ShellScriptBindings.h"
#include "Runtime/iOS/ScriptBindings/ApplicationURLNatives.h"
#include "Runtime/iOS/ScriptBindings/GameCenterNatives.h"
#include "Runtime/iOS/ScriptBindings/InputNatives.h"
#include "Runtime/iOS/ScriptBindings/MatchmakingNatives.h"
#include "Runtime/iOS/ScriptBindings/PlayerPrefsNatives.h"
#include "Runtime/iOS/ScriptBindings/ScreenNatives.h"
#include "Runtime/iOS/ScriptBindings/TouchScreenKeyboardNatives.h"
#include "Runtime/iOS/ScriptBindings/WWWNatives.h"

void RegisterShellScriptBindings()
{
    RegisterInputNatives();
    RegisterPlayerPrefsNatives();
    RegisterApplicationURLNatives();
    RegisterScreenNatives();
    InstallDisplayListCallbacks();
    RegisterWWWNatives();
    RegisterTouchScreenKeyboardNatives();
    RegisterGameCenterNatives();
    RegisterMatchmakingNatives();
}
