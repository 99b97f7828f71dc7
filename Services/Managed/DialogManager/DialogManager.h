#pragma once
// The dialog manager: the info and rate-me dialogs and the weighted module that spreads
// requests over them. Button presses reach the module's delegates a drain later.
#include <cstdint>
#include <string>
#include "Services/Managed/Core/AbstractManager.h"

namespace kvutil
{
class DialogManagerDelegate
{
public:
    virtual ~DialogManagerDelegate() {}
    virtual void OnDialogButtonPressed(const std::string& moduleId, int32_t buttonNumber) = 0;
};
} // namespace kvutil

namespace kvinternal
{
class DialogConnector : public AbstractBackendConnector
{
public:
    using AbstractBackendConnector::AbstractBackendConnector;
    virtual bool RequestDialog(int32_t requestType) = 0;
    virtual bool CheckShowDialog(int32_t requestType) = 0;
    virtual void SendDialogButtonPressed(int32_t buttonNumber) = 0;
};

class DialogConnectorObjC : public DialogConnector
{
public:
    DialogConnectorObjC(const std::string& moduleIdentifier, const std::string& moduleType,
                        const std::string& moduleClass);
    bool Create() override;
    void Init() override;
    void Dispose() override;
    bool RequestDialog(int32_t requestType) override;
    bool CheckShowDialog(int32_t requestType) override;
    void SendDialogButtonPressed(int32_t buttonNumber) override;

    static int32_t sConnectorCount;

private:
    static void ConfigureStaticData();
    static void DisposeStaticData();
};

class DialogBackendDummy : public DialogConnector
{
public:
    explicit DialogBackendDummy(const std::string& moduleIdentifier)
        : DialogConnector(moduleIdentifier, "dummy", "")
    {
    }
    bool Create() override { return true; }
    void Init() override {}
    void Dispose() override {}
    bool RequestDialog(int32_t) override { return false; }
    bool CheckShowDialog(int32_t) override { return false; }
    void SendDialogButtonPressed(int32_t) override {}
};
} // namespace kvinternal

namespace kvutil
{
class DialogManager : public kvinternal::AbstractManager<DialogManager, kvinternal::DialogConnector, DialogManagerDelegate>
{
    ORVEX_SCRIPT_CLASS_BODY(DialogManager)
public:
    typedef DialogManagerDelegate Delegate;
    enum RequestType
    {
        DIALOG_REQUEST_TYPE_DEFAULT = 0,
        DIALOG_REQUEST_TYPE_CUSTOM = 1,
        DIALOG_REQUEST_TYPE_FORCED = 2,
    };
    enum CallbackMethods
    {
        CALLBACK_FIRE_ON_DIALOG_BUTTON_PRESSED = 0,
    };
    static constexpr const char* kNamespace = "kvutil";
    static constexpr const char* kClassName = "DialogManager";

    static void RegisterPlugin();
    std::shared_ptr<kvinternal::DialogConnector> CreateDummyConnector(const std::string& moduleIdentifier);
    void OnNativeMessageReceived(int32_t messageIdentifier, const std::string& moduleIdentifier,
                                 const kvinternal::MessageArguments& messageArguments,
                                 const kvinternal::MessageData& binaryData) override;

    bool RequestDialog(int32_t requestType, const std::string& moduleIdentifier = std::string());
    bool CheckShowDialog(int32_t requestType, const std::string& moduleIdentifier = std::string());
    void SendDialogButtonPressed(int32_t buttonNumber, const std::string& moduleIdentifier = std::string());
};
} // namespace kvutil
