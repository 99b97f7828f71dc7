#pragma once
// The info dialog: a message about the game, a back button and a button that opens the
// privacy policy.
#include <memory>
#include <string>
#include "Services/iOS/Core/BackendData.h"
#include "Services/iOS/DialogManager/DialogBackend.h"

class DialogBackendInfo : public DialogBackend, public std::enable_shared_from_this<DialogBackendInfo>
{
public:
    // Missing texts are logged; the back end is made all the same.
    static std::shared_ptr<DialogBackendInfo> Create(const std::string& moduleIdentifier, const BackendData* data);

    void Setup() override;
    void Dispose() override;
    bool RequestDialog(int32_t requestType) override;
    bool CheckShowDialog(int32_t requestType) override;
    void SendDialogButtonPressed(int32_t buttonNumber) override;
    // The alert's button: 0 back, 1 policy.
    void AlertButtonClicked(int32_t buttonIndex);

private:
    void OnCancelButtonClicked();
    void OnPolicyButtonClicked();
    void Show();

    std::string mModuleIdentifier;
    bool mEnableDebugLogs = false;
    std::string mDialogTitle;
    std::string mDialogMessage;
    std::string mDialogBackButton;
    std::string mDialogPolicyButton;
    std::string mPolicyUrl;
    bool mDialogMade = false;
};
