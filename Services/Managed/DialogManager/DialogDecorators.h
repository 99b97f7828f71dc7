#pragma once
// The managed decorators of the native info and rate-me modules: on Create they complete the
// module's settings (default texts, and the rate-me state an older installation kept in the
// player preferences), then everything passes to the wrapped connector.
#include <memory>
#include <string>
#include "Services/Managed/DialogManager/DialogManager.h"

namespace kvinternal
{
class DecoratedDialog : public DialogConnector
{
public:
    explicit DecoratedDialog(std::shared_ptr<DialogConnector> wrapped);
    void Init() override { connector->Init(); }
    void Dispose() override { connector->Dispose(); }
    bool RequestDialog(int32_t requestType) override { return connector->RequestDialog(requestType); }
    bool CheckShowDialog(int32_t requestType) override { return connector->CheckShowDialog(requestType); }
    void SendDialogButtonPressed(int32_t buttonNumber) override { connector->SendDialogButtonPressed(buttonNumber); }

protected:
    // Sets the key only when the module has no value for it.
    void SetWhenAbsent(const std::string& key, const std::string& value);
    std::shared_ptr<DialogConnector> connector;
};

class InfoDialog : public DecoratedDialog
{
public:
    static constexpr const char* BACKEND_KEY_TITLE = "info.title";
    static constexpr const char* BACKEND_KEY_MESSAGE = "info.message";
    static constexpr const char* BACKEND_KEY_BACK_BUTTON = "info.back.button";
    static constexpr const char* BACKEND_KEY_POLICY_BUTTON = "info.policy.button";
    static constexpr const char* BACKEND_KEY_POLICY_URL = "info.policy.url";
    static constexpr const char* BACKEND_KEY_CUSOM_TEXT = "info.custom.text";
    static constexpr const char* BACKEND_KEY_USE_WEBVIEW = "info.use.webview";

    using DecoratedDialog::DecoratedDialog;
    bool Create() override;
    // The defaults are filled once per run (tests start a run afresh).
    static void ResetDefaults();
};

class RateMeDialog : public DecoratedDialog
{
public:
    static constexpr const char* BACKEND_KEY_TITLE = "rateme.title";
    static constexpr const char* BACKEND_KEY_MESSAGE = "rateme.message";
    static constexpr const char* BACKEND_KEY_RATE_NOW_BUTTON = "rateme.rate.button";
    static constexpr const char* BACKEND_KEY_RATE_LATER_BUTTON = "rateme.later.button";
    static constexpr const char* BACKEND_KEY_APPLICATION_ID = "rateme.application.identifier";
    static constexpr const char* BACKEND_KEY_RATE_URL = "rateme.url";
    static constexpr const char* BACKEND_KEY_RATE_TIMEOUT = "rateme.timeout.";
    static constexpr const char* BACKEND_KEY_PROPERTY_HAS_RATED = "rateme.has.rated";
    static constexpr const char* BACKEND_KEY_PROPERTY_TIMEOUT_INDEX = "rateme.timeout.index";
    static constexpr const char* BACKEND_KEY_PROPERTY_NEXT_NOTIFICATION_TIME = "rateme.next.notification.time";

    using DecoratedDialog::DecoratedDialog;
    bool Create() override;
    static void ResetDefaults();

private:
    void CarryOverPreferences();
};
} // namespace kvinternal
