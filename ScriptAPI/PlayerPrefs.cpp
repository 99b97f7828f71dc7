#include "ScriptAPI/PlayerPrefs.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Time.h"

namespace OrvexEngine
{
namespace
{
#define ORVEX_PREFS_CALL(name) "OrvexEngine.PlayerPrefs::" name

InternalCallBinding<bool(const ScriptString&, int32_t)> gTrySetInt(ORVEX_PREFS_CALL("TrySetInt(System.String,System.Int32)"));
InternalCallBinding<bool(const ScriptString&, float)> gTrySetFloat(ORVEX_PREFS_CALL("TrySetFloat(System.String,System.Single)"));
InternalCallBinding<bool(const ScriptString&, const ScriptString&)> gTrySetSetString(
    ORVEX_PREFS_CALL("TrySetSetString(System.String,System.String)"));
InternalCallBinding<int32_t(const ScriptString&, int32_t)> gGetInt(ORVEX_PREFS_CALL("GetInt(System.String,System.Int32)"));
InternalCallBinding<float(const ScriptString&, float)> gGetFloat(ORVEX_PREFS_CALL("GetFloat(System.String,System.Single)"));
InternalCallBinding<ScriptString(const ScriptString&, const ScriptString&)> gGetString(
    ORVEX_PREFS_CALL("GetString(System.String,System.String)"));
InternalCallBinding<bool(const ScriptString&)> gHasKey(ORVEX_PREFS_CALL("HasKey(System.String)"));
InternalCallBinding<void(const ScriptString&)> gDeleteKey(ORVEX_PREFS_CALL("DeleteKey(System.String)"));
InternalCallBinding<void()> gSave(ORVEX_PREFS_CALL("Save()"));

void ThrowUnlessStored(bool stored)
{
    if (!stored)
        throw PlayerPrefsException("Could not store preference value");
}
} // namespace

bool PlayerPrefs::TrySetInt(const ScriptString& key, int32_t value)
{
    return gTrySetInt(key, value);
}

bool PlayerPrefs::TrySetFloat(const ScriptString& key, float value)
{
    return gTrySetFloat(key, value);
}

bool PlayerPrefs::TrySetSetString(const ScriptString& key, const ScriptString& value)
{
    return gTrySetSetString(key, value);
}

void PlayerPrefs::SetInt(const ScriptString& key, int32_t value)
{
    ThrowUnlessStored(TrySetInt(key, value));
}

void PlayerPrefs::SetFloat(const ScriptString& key, float value)
{
    ThrowUnlessStored(TrySetFloat(key, value));
}

void PlayerPrefs::SetString(const ScriptString& key, const ScriptString& value)
{
    ThrowUnlessStored(TrySetSetString(key, value));
}

int32_t PlayerPrefs::GetInt(const ScriptString& key, int32_t defaultValue)
{
    return gGetInt(key, defaultValue);
}

float PlayerPrefs::GetFloat(const ScriptString& key, float defaultValue)
{
    return gGetFloat(key, defaultValue);
}

ScriptString PlayerPrefs::GetString(const ScriptString& key, const ScriptString& defaultValue)
{
    return gGetString(key, defaultValue);
}

ScriptString PlayerPrefs::GetString(const ScriptString& key)
{
    return GetString(key, ScriptString::Empty());
}

bool PlayerPrefs::HasKey(const ScriptString& key)
{
    return gHasKey(key);
}

void PlayerPrefs::DeleteKey(const ScriptString& key)
{
    gDeleteKey(key);
}

void PlayerPrefs::Save()
{
    gSave();
}

void DefineTimeAndPreferencesClasses()
{
    Time::StaticClass();
    PlayerPrefs::StaticClass();
    PlayerPrefsException::StaticClass();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::PlayerPrefs, "OrvexEngine.dll", "OrvexEngine", "PlayerPrefs", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
}

ORVEX_SCRIPT_CLASS(OrvexEngine::PlayerPrefsException, "OrvexEngine.dll", "OrvexEngine", "PlayerPrefsException", Exception,
                   kTypeAttributePublic)
{
}
