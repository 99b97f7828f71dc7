#pragma once
// The weighted dialog module: shows nothing itself and spreads each request over the other
// dialog modules it names ("backend.0", "backend.1"...), each as often as its weight
// ("<module>.weight") says, in a shuffled rotation.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "Services/Managed/DialogManager/DialogManager.h"

namespace kvinternal
{
class DialogBackendMetaconfig : public DialogConnector, public kvutil::DialogManagerDelegate
{
public:
    DialogBackendMetaconfig(const std::string& moduleIdentifier, const std::string& moduleType)
        : DialogConnector(moduleIdentifier, moduleType, "")
    {
    }
    static void RegisterPlugin();
    static std::shared_ptr<AbstractBackendConnector> CreateBackend(const std::string& moduleIdentifier,
                                                                   const std::string& moduleType);

    bool Create() override;
    void Init() override {}
    void Dispose() override {}
    // At most mMaxAttempts modules are asked, never one twice; false when none would show,
    // or when no untried module is left.
    bool CheckShowDialog(int32_t requestType) override;
    bool RequestDialog(int32_t requestType) override;
    void SendDialogButtonPressed(int32_t buttonNumber) override;
    void OnDialogButtonPressed(const std::string& moduleId, int32_t buttonNumber) override;

    const std::vector<std::string>& GetBackendList() const { return mBackendList; }
    int32_t GetMaxAttempts() const { return mMaxAttempts; }
    const std::string& GetCurrentBackend() const { return mCurrentBackend; }

private:
    std::vector<std::string> mBackendList;
    std::vector<std::string> mFailedItems;
    std::string mCurrentBackend;
    int32_t mBackendIndex = 0;
    int32_t mMaxAttempts = 0;
};
} // namespace kvinternal
