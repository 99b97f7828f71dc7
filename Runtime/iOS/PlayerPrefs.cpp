#include "Runtime/iOS/PlayerPrefs.h"
#include <algorithm>
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Host/UserDefaults.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace PlayerPrefs
{
std::string StoredKey(const std::string& key)
{
    std::string stored = key;
    std::replace(stored.begin(), stored.end(), '@', '_');
    return stored;
}

bool SetInt(const std::string& key, int32_t value)
{
    GetStandardUserDefaults().SetInteger(StoredKey(key), value);
    return true;
}

bool SetFloat(const std::string& key, float value)
{
    GetStandardUserDefaults().SetFloat(StoredKey(key), value);
    return true;
}

bool SetString(const std::string& key, const std::string& value)
{
    GetStandardUserDefaults().SetString(StoredKey(key), value);
    return true;
}

int32_t GetInt(const std::string& key, int32_t defaultValue)
{
    int32_t value = defaultValue;
    return GetStandardUserDefaults().GetInteger(StoredKey(key), &value) ? value : defaultValue;
}

float GetFloat(const std::string& key, float defaultValue)
{
    float value = defaultValue;
    return GetStandardUserDefaults().GetFloat(StoredKey(key), &value) ? value : defaultValue;
}

std::string GetString(const std::string& key, const std::string& defaultValue)
{
    std::string value;
    return GetStandardUserDefaults().GetString(StoredKey(key), &value) ? value : defaultValue;
}

bool HasKey(const std::string& key)
{
    return GetStandardUserDefaults().HasKey(StoredKey(key));
}

void DeleteKey(const std::string& key)
{
    GetStandardUserDefaults().RemoveKey(StoredKey(key));
}

bool Sync()
{
    UserDefaults& defaults = GetStandardUserDefaults();
    if (defaults.GetFilePath().empty())
        return true;
    std::string error;
    if (defaults.Synchronize(&error))
        return true;
    ErrorString(("The player preferences could not be written: " + error).c_str());
    return false;
}
} // namespace PlayerPrefs
