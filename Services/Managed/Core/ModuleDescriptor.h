#pragma once
// A module type a manager can create: the name configurations use and the factory of the
// module's connector (module identifier first, module type second).
#include <functional>
#include <memory>
#include <string>

namespace kvinternal
{
class AbstractBackendConnector;

typedef std::function<std::shared_ptr<AbstractBackendConnector>(const std::string& moduleIdentifier,
                                                                 const std::string& moduleType)>
    factoryFunc;

struct ModuleDescriptor
{
    ModuleDescriptor(std::string moduleName, factoryFunc factory)
        : ModuleName(std::move(moduleName))
        , FactoryFunc(std::move(factory))
    {
    }
    std::string ModuleName;
    factoryFunc FactoryFunc;
};
} // namespace kvinternal
