#include "Services/iOS/Core/ConfigurationDictionary.h"

namespace
{
std::unique_ptr<BackendData> gCurrent;
}

void InitConfigurationDictionary()
{
    gCurrent = std::make_unique<BackendData>();
}

void InsertInConfigurationDictionary(const std::string& key, const std::string& value)
{
    if (gCurrent != nullptr)
        (*gCurrent)[key] = value;
}

std::unique_ptr<BackendData> TakeConfigurationDictionary()
{
    return std::move(gCurrent);
}

bool HasConfigurationDictionary()
{
    return gCurrent != nullptr;
}
