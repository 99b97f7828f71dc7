#pragma once
// The rate-me dialog: asks the player to rate the game, with a rate-now and a later button
// and a schedule of reminders. The state (rated, reminder index, next reminder time) is one
// per application, kept in the user-defaults store.
#include <memory>
#include <string>
#include <vector>
#include "Services/iOS/Core/BackendData.h"
#include "Services/iOS/DialogManager/DialogBackend.h"

class DialogBackendRateMe : public DialogBackend, public std::enable_shared_from_this<DialogBackendRateMe>
{
public:
    // Null, after the log lines, without its texts or a store address.
    static std::shared_ptr<DialogBackendRateMe> Create(const std::string& moduleIdentifier, const BackendData* data);

    void Setup() override;
    void Dispose() override;
    bool RequestDialog(int32_t requestType) override;
    bool CheckShowDialog(int32_t requestType) override;
    void SendDialogButtonPressed(int32_t buttonNumber) override;
    // The alert's button: 0 later, 1 rate now.
    void AlertButtonClicked(int32_t buttonIndex);

    const std::vector<long long>& GetTimeouts() const { return mTimeouts; }
    const std::string& GetRateMeUrl() const { return mRateMeUrl; }
    double GetNextNotificationTime() const { return mNextNotificationTime; }

private:
    void LoadPreferencesData(const BackendData* data);
    void UpdateNextNotificationTime();
    void SavePreferencesData();
    void OnCancelButtonClicked();
    void OnRateMeButtonClicked();
    void Show();

    std::string mModuleIdentifier;
    bool mEnableDebugLogs = false;
    std::string mDialogTitle;
    std::string mDialogMessage;
    std::string mRateNowButton;
    std::string mRateLaterButton;
    std::string mRateMeUrl;
    std::vector<long long> mTimeouts;
    bool mDialogMade = false;
    bool mHasRated = false;
    int32_t mTimeoutIndex = -1;
    double mNextNotificationTime = 0.0;
};
