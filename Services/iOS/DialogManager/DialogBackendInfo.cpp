#include "Services/iOS/DialogManager/DialogBackendInfo.h"
#include "Platform/Host/HostDeviceEffects.h"
#include "Platform/Host/HostMainQueue.h"
#include "Platform/Host/SystemLog.h"
#include "Services/iOS/Core/BackendDataReaders.h"
#include "Services/iOS/Core/FrameworkWrapper.h"
#include "Services/iOS/DialogManager/DialogManager.h"

std::shared_ptr<DialogBackendInfo> DialogBackendInfo::Create(const std::string& moduleIdentifier,
                                                             const BackendData* data)
{
    auto backend = std::make_shared<DialogBackendInfo>();
    backend->mModuleIdentifier = moduleIdentifier;
    backend->mEnableDebugLogs = FrameworkWrapper::GetBooleanProperty("info.debug.logs", data, false);
    struct Text
    {
        std::string* target;
        const char* key;
        const char* what;
    };
    const Text texts[] = {
        {&backend->mDialogTitle, "info.title", "dialog title"},
        {&backend->mDialogMessage, "info.message", "dialog message"},
        {&backend->mDialogBackButton, "info.back.button", "back button text"},
        {&backend->mDialogPolicyButton, "info.policy.button", "policy button text"},
        {&backend->mPolicyUrl, "info.policy.url", "policy url"},
    };
    bool headed = false;
    for (const Text& text : texts)
    {
        const std::optional<std::string> value = FrameworkWrapper::GetStringProperty(text.key, data);
        if (value)
        {
            *text.target = *value;
            continue;
        }
        if (!headed)
        {
            SystemLog("DialogBackendInfo(%s): init:", moduleIdentifier.c_str());
            SystemLog("    ERROR initializing the plugin");
            headed = true;
        }
        SystemLog("    Missing %s, use %s to set a %s", text.what, text.key, text.what);
    }
    return backend;
}

void DialogBackendInfo::Setup()
{
    mDialogMade = true;
    if (mEnableDebugLogs)
    {
        SystemLog("DialogBackendInfo(%s): init:", mModuleIdentifier.c_str());
        SystemLog("    Title: %s", mDialogTitle.c_str());
        SystemLog("    Message: %s", mDialogMessage.c_str());
        SystemLog("    Back Button: %s", mDialogBackButton.c_str());
        SystemLog("    Policy Button: %s", mDialogPolicyButton.c_str());
        SystemLog("    Policy URL: %s", mPolicyUrl.c_str());
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
}

void DialogBackendInfo::Dispose()
{
    if (mEnableDebugLogs)
    {
        SystemLog("DialogBackend-Info(%s): dispose()", mModuleIdentifier.c_str());
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
}

bool DialogBackendInfo::RequestDialog(int32_t requestType)
{
    if (mEnableDebugLogs)
    {
        SystemLog("DialogBackend-Info(%s): requestDialog()", mModuleIdentifier.c_str());
        SystemLog("    Request Type: %d", requestType);
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    if (!CheckShowDialog(requestType))
        return false;
    std::weak_ptr<DialogBackendInfo> self = weak_from_this();
    PostToHostMainQueue([self] {
        if (auto backend = self.lock())
            backend->Show();
    });
    return true;
}

void DialogBackendInfo::Show()
{
    // The alert view is made in set-up: before it, nothing can be shown.
    if (!mDialogMade)
        return;
    HostAlert alert;
    alert.title = mDialogTitle;
    alert.message = mDialogMessage;
    alert.buttons = {mDialogBackButton, mDialogPolicyButton};
    // The alert holds its delegate weakly.
    std::weak_ptr<DialogBackendInfo> self = weak_from_this();
    alert.onButton = [self](int index) {
        if (auto backend = self.lock())
            backend->AlertButtonClicked(index);
    };
    ShowHostAlert(std::move(alert));
}

bool DialogBackendInfo::CheckShowDialog(int32_t requestType)
{
    if (mEnableDebugLogs)
    {
        SystemLog("DialogBackend-Info(%s): checkShowDialog", mModuleIdentifier.c_str());
        SystemLog("    Request Type: %d", requestType);
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    return true;
}

void DialogBackendInfo::SendDialogButtonPressed(int32_t buttonNumber)
{
    if (mEnableDebugLogs)
    {
        SystemLog("DialogBackend-Info(%s): sendDialogButtonPressed", mModuleIdentifier.c_str());
        SystemLog("    Button: %d", buttonNumber);
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    if (buttonNumber == 1)
        OnPolicyButtonClicked();
    else if (buttonNumber == 0)
        OnCancelButtonClicked();
}

void DialogBackendInfo::AlertButtonClicked(int32_t buttonIndex)
{
    if (mEnableDebugLogs)
    {
        SystemLog("DialogBackend-Info(%s): alertView:clickedButtonAtIndex", mModuleIdentifier.c_str());
        SystemLog("    Button Index: %d", buttonIndex);
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    if (buttonIndex == 0)
        OnCancelButtonClicked();
    else if (buttonIndex == 1)
        OnPolicyButtonClicked();
}

void DialogBackendInfo::OnCancelButtonClicked()
{
    FireOnDialogButtonPressed(mModuleIdentifier, 1);
}

void DialogBackendInfo::OnPolicyButtonClicked()
{
    FireOnDialogButtonPressed(mModuleIdentifier, 0);
    FrameworkWrapper::OpenURL(mPolicyUrl);
}
