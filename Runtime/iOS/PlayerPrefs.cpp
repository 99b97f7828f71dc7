#include "Runtime/iOS/PlayerPrefs.h"
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Host/UserDefaults.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace PlayerPrefs
{
bool SetInt(const std::string& key, int32_t value)
{
    return GetStandardUserDefaults().SetInteger(key, value);
}

bool SetFloat(const std::string& key, float value)
{
    return GetStandardUserDefaults().SetFloat(key, value);
}

bool SetString(const std::string& key, const std::string& value)
{
    return GetStandardUserDefaults().SetString(key, value);
}

int32_t GetInt(const std::string& key, int32_t defaultValue)
{
    int32_t value = defaultValue;
    return GetStandardUserDefaults().GetInteger(key, &value) ? value : defaultValue;
}

float GetFloat(const std::string& key, float defaultValue)
{
    float value = defaultValue;
    return GetStandardUserDefaults().GetFloat(key, &value) ? value : defaultValue;
}

std::string GetString(const std::string& key, const std::string& defaultValue)
{
    std::string value;
    return GetStandardUserDefaults().GetString(key, &value) ? value : defaultValue;
}

bool HasKey(const std::string& key)
{
    return GetStandardUserDefaults().HasKey(key);
}

void DeleteKey(const std::string& key)
{
    GetStandardUserDefaults().RemoveKey(key);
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
