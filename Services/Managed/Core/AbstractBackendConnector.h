#pragma once
// The base of every connector: one module of a manager, served through the native back end
// of ModuleClass, or by a dummy (ModuleClass empty) or a spreading back end ("metaconfig").
#include <memory>
#include <string>

namespace kvinternal
{
class AbstractBackendConnector : public std::enable_shared_from_this<AbstractBackendConnector>
{
public:
    AbstractBackendConnector(std::string moduleIdentifier, std::string moduleType, std::string moduleClass)
        : ModuleIdentifier(std::move(moduleIdentifier))
        , ModuleType(std::move(moduleType))
        , ModuleClass(std::move(moduleClass))
    {
    }
    virtual ~AbstractBackendConnector() {}
    virtual bool Create() = 0;
    virtual void Init() = 0;
    virtual void Dispose() = 0;

    // The managed faces of the shared configuration dictionary's entry points.
    static void FrameworkWrapper_initDictionary();
    static void FrameworkWrapper_insertInDictionary(const std::string& key, const std::string& value);

    std::string ModuleIdentifier;
    std::string ModuleType;
    std::string ModuleClass;
};
} // namespace kvinternal
