#include "Runtime/iOS/ScriptBindings/PlayerPrefsNatives.h"
#include <string>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Runtime/iOS/PlayerPrefs.h"

namespace
{
// A null string counts as empty.
std::string Text(const ScriptString& text)
{
    return std::string(text.View());
}

bool TrySetInt(const ScriptString& key, int32_t value)
{
    return PlayerPrefs::SetInt(Text(key), value);
}

bool TrySetFloat(const ScriptString& key, float value)
{
    return PlayerPrefs::SetFloat(Text(key), value);
}

bool TrySetSetString(const ScriptString& key, const ScriptString& value)
{
    return PlayerPrefs::SetString(Text(key), Text(value));
}

int32_t GetInt(const ScriptString& key, int32_t defaultValue)
{
    return PlayerPrefs::GetInt(Text(key), defaultValue);
}

float GetFloat(const ScriptString& key, float defaultValue)
{
    return PlayerPrefs::GetFloat(Text(key), defaultValue);
}

ScriptString GetString(const ScriptString& key, const ScriptString& defaultValue)
{
    return ScriptString(std::string_view(PlayerPrefs::GetString(Text(key), Text(defaultValue))));
}

bool HasKey(const ScriptString& key)
{
    return PlayerPrefs::HasKey(Text(key));
}

void DeleteKey(const ScriptString& key)
{
    PlayerPrefs::DeleteKey(Text(key));
}

// A failed write is logged by the store.
void Save()
{
    PlayerPrefs::Sync();
}
} // namespace

void RegisterPlayerPrefsNatives()
{
    RegisterInternalCall("OrvexEngine.PlayerPrefs::TrySetInt", &TrySetInt);
    RegisterInternalCall("OrvexEngine.PlayerPrefs::TrySetFloat", &TrySetFloat);
    RegisterInternalCall("OrvexEngine.PlayerPrefs::TrySetSetString", &TrySetSetString);
    RegisterInternalCall("OrvexEngine.PlayerPrefs::GetInt", &GetInt);
    RegisterInternalCall("OrvexEngine.PlayerPrefs::GetFloat", &GetFloat);
    RegisterInternalCall("OrvexEngine.PlayerPrefs::GetString", &GetString);
    RegisterInternalCall("OrvexEngine.PlayerPrefs::HasKey", &HasKey);
    RegisterInternalCall("OrvexEngine.PlayerPrefs::DeleteKey", &DeleteKey);
    RegisterInternalCall("OrvexEngine.PlayerPrefs::Save", &Save);
}
