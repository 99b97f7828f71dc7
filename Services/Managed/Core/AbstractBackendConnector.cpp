#include "Services/Managed/Core/AbstractBackendConnector.h"
#include "Services/Managed/Core/NativeEntryPoints.h"

namespace kvinternal
{
void AbstractBackendConnector::FrameworkWrapper_initDictionary()
{
    ::FrameworkWrapper_initDictionary();
}

void AbstractBackendConnector::FrameworkWrapper_insertInDictionary(const std::string& key, const std::string& value)
{
    ::FrameworkWrapper_insertInDictionary(key.c_str(), value.c_str());
}
} // namespace kvinternal
