#pragma once
// Tells the game when its expansion file is available. No module is configured on this
// platform: the manager's "DummyModule" answers every check with "available", a drain later.
#include <cstdint>
#include <string>
#include "Services/Managed/Core/AbstractManager.h"

namespace kvinternal
{
class ExpansionFileConnector : public AbstractBackendConnector
{
public:
    using AbstractBackendConnector::AbstractBackendConnector;
    virtual void CheckForExpansionFiles() = 0;
};

class ExpansionFileConnectorObjC : public ExpansionFileConnector
{
public:
    ExpansionFileConnectorObjC(const std::string& moduleIdentifier, const std::string& moduleType,
                               const std::string& moduleClass);
    bool Create() override;
    void Init() override;
    void Dispose() override;
    void CheckForExpansionFiles() override;

    static int32_t sConnectorCount;

private:
    static void ConfigureStaticData();
    static void DisposeStaticData();
};

// Answers every check, a drain later, with "available".
class ExpansionFileBackendDummy : public ExpansionFileConnector
{
public:
    explicit ExpansionFileBackendDummy(const std::string& moduleIdentifier)
        : ExpansionFileConnector(moduleIdentifier, "dummy", "")
    {
    }
    bool Create() override { return true; }
    void Init() override {}
    void Dispose() override {}
    void CheckForExpansionFiles() override;
};
} // namespace kvinternal

namespace kvutil
{
class ExpansionFileManagerDelegate
{
public:
    virtual ~ExpansionFileManagerDelegate() {}
    virtual void OnExpansionFileAvailable(const std::string& moduleIdentifier) = 0;
};

class ExpansionFileManager
    : public kvinternal::AbstractManager<ExpansionFileManager, kvinternal::ExpansionFileConnector,
                                         ExpansionFileManagerDelegate>
{
    ORVEX_SCRIPT_CLASS_BODY(ExpansionFileManager)
public:
    typedef ExpansionFileManagerDelegate Delegate;
    enum CallbackMethods
    {
        CALLBACK_ON_EXPANSIONFILE_AVAILABLE = 0,
    };
    static constexpr const char* kNamespace = "kvutil";
    static constexpr const char* kClassName = "ExpansionFileManager";

    static void RegisterPlugin();
    std::shared_ptr<kvinternal::ExpansionFileConnector> CreateDummyConnector(const std::string& moduleIdentifier);
    void OnNativeMessageReceived(int32_t messageIdentifier, const std::string& moduleIdentifier,
                                 const kvinternal::MessageArguments& messageArguments,
                                 const kvinternal::MessageData& binaryData) override;

    void CheckForExpansionFiles(const std::string& moduleIdentifier = std::string());
};
} // namespace kvutil
