#include "Runtime/Core/Utilities/Preferences.h"
#include <atomic>
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
std::atomic<PreferenceStore*> gStore{nullptr};

bool GetStoredString(const char* key, std::string& value)
{
    PreferenceStore* store = gStore.load();
    return key != nullptr && store != nullptr && store->GetString(key, value);
}
} // namespace

void SetPreferenceStore(PreferenceStore* store)
{
    gStore.store(store);
}

PreferenceStore* GetPreferenceStore()
{
    return gStore.load();
}

std::string GetStringPreference(const char* key)
{
    std::string value;
    if (!GetStoredString(key, value))
        return std::string();
    return value;
}

void SetStringPreference(const char* key, const char* value)
{
    if (key == nullptr)
        return;
    PreferenceStore* store = gStore.load();
    if (store == nullptr)
    {
        const std::string refusal =
            "The preference \"" + std::string(key) + "\" was not set: no preference store is installed";
        ErrorString(refusal.c_str());
        return;
    }
    store->SetString(key, value != nullptr ? value : "");
    // The engine's preferences are few and rarely set: put each on disk at once, so none
    // depends on a later save.
    std::string error;
    if (!store->Save(error))
        ErrorString(error.c_str());
}

bool GetBoolPreference(const char* key, bool defaultValue)
{
    std::string value;
    if (!GetStoredString(key, value))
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
