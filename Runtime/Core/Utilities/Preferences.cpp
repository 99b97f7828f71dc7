#include "Runtime/Core/Utilities/Preferences.h"
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Host/UserDefaults.h"
#include "Runtime/Core/Logging/LogAssert.h"

std::string GetStringPreference(const char* key)
{
    std::string value;
    if (key == nullptr || !GetStandardUserDefaults().GetString(key, &value))
        return std::string();
    return value;
}

void SetStringPreference(const char* key, const char* value)
{
    if (key == nullptr)
        return;
    UserDefaults& store = GetStandardUserDefaults();
    store.SetString(key, value != nullptr ? value : "");
    // The engine's preferences are few and rarely set: put each on disk at once, so none
    // depends on a later save. A store without a file keeps them in memory.
    std::string error;
    if (!store.GetFilePath().empty() && !store.Synchronize(&error))
        ErrorString(error.c_str());
}

bool GetBoolPreference(const char* key, bool defaultValue)
{
    std::string value;
    if (key == nullptr || !GetStandardUserDefaults().GetString(key, &value))
        return defaultValue;
    if (value == "yes")
        return true;
    if (value == "no")
        return false;
    return defaultValue;
}

void SetBoolPreference(const char* key, bool value)
{
    SetStringPreference(key, value ? "yes" : "no");
}
