#include "Services/iOS/Core/BackendFactoryRegistry.h"
#include <map>

namespace
{
std::map<std::string, BackendFactory>& Factories()
{
    static std::map<std::string, BackendFactory> factories;
    return factories;
}
} // namespace

void RegisterBackendFactory(const std::string& className, BackendFactory factory)
{
    Factories()[className] = std::move(factory);
}

void UnregisterBackendFactory(const std::string& className)
{
    Factories().erase(className);
}

const BackendFactory* FindBackendFactory(const std::string& className)
{
    RegisterBuiltInBackendFactories();
    auto found = Factories().find(className);
    return found != Factories().end() ? &found->second : nullptr;
}
