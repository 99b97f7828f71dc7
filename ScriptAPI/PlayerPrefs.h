#pragma once
// The small persistent key/value store of game code: integers, floats and strings by key.
// A value is read back only by the getter of its own type; the others give their default.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptString.h"

namespace OrvexEngine
{
// A preference write the store refused.
ORVEX_DECLARE_SCRIPT_EXCEPTION(PlayerPrefsException, Exception)

class PlayerPrefs final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(PlayerPrefs)
public:
    // Raise PlayerPrefsException "Could not store preference value" when the store refuses.
    static void SetInt(const ScriptString& key, int32_t value);
    static void SetFloat(const ScriptString& key, float value);
    static void SetString(const ScriptString& key, const ScriptString& value);

    static int32_t GetInt(const ScriptString& key, int32_t defaultValue = 0);
    static float GetFloat(const ScriptString& key, float defaultValue = 0.0f);
    static ScriptString GetString(const ScriptString& key, const ScriptString& defaultValue);
    static ScriptString GetString(const ScriptString& key);
    static bool HasKey(const ScriptString& key);
    static void DeleteKey(const ScriptString& key);
    // Writes the store to disk now.
    static void Save();

private:
    static bool TrySetInt(const ScriptString& key, int32_t value);
    static bool TrySetFloat(const ScriptString& key, float value);
    static bool TrySetSetString(const ScriptString& key, const ScriptString& value);
};

void DefineTimeAndPreferencesClasses();
} // namespace OrvexEngine
