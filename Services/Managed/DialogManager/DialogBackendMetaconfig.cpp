#include "Services/Managed/DialogManager/DialogBackendMetaconfig.h"
#include <algorithm>
#include <random>
#include "Services/Managed/Core/NativeMessageHandler.h"
#include "Services/Managed/Core/Utility.h"

namespace kvinternal
{
bool DialogBackendMetaconfig::Create()
{
    kvutil::DialogManager& manager = *kvutil::DialogManager::Instance();
    const SettingsMap data = manager.GetBackendData(ModuleIdentifier);
    std::vector<std::string> names;
    std::vector<int32_t> weights;
    for (int n = 0;; ++n)
    {
        const std::string* name = data.Find("backend." + std::to_string(n));
        if (name == nullptr || name->empty())
            break;
        if (manager.GetConfiguredModuleType(*name) != "dummy")
        {
            names.push_back(*name);
            weights.push_back(kvutil::Utility::GetIntegerProperty(*name + ".weight", data, 0));
        }
        manager.AddDelegate(std::dynamic_pointer_cast<kvutil::DialogManagerDelegate>(shared_from_this()), *name);
    }
    mBackendList.clear();
    for (size_t i = 0; i < names.size(); ++i)
        for (int32_t w = 0; w < weights[i]; ++w)
            mBackendList.push_back(names[i]);
    mBackendIndex = 0;
    if (mBackendList.empty())
        return false;
    std::mt19937 random{std::random_device{}()};
    for (size_t n = mBackendList.size(); n > 1;)
    {
        const size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(random);
        --n;
        std::swap(mBackendList[k], mBackendList[n]);
    }
    mCurrentBackend = mBackendList.front();
    mMaxAttempts = names.size() <= 1 ? static_cast<int32_t>(names.size()) : 2;
    return true;
}

bool DialogBackendMetaconfig::CheckShowDialog(int32_t requestType)
{
    mFailedItems.clear();
    for (int32_t attempts = mMaxAttempts; attempts > 0; --attempts)
    {
        // One pass round the rotation at most: when every entry was tried, none is left.
        bool found = false;
        for (size_t step = 0; step < mBackendList.size(); ++step)
        {
            mCurrentBackend = mBackendList[static_cast<size_t>(mBackendIndex)];
            mBackendIndex = (mBackendIndex + 1) % static_cast<int32_t>(mBackendList.size());
            if (std::find(mFailedItems.begin(), mFailedItems.end(), mCurrentBackend) == mFailedItems.end())
            {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
        if (kvutil::DialogManager::Instance()->CheckShowDialog(requestType, mCurrentBackend))
            return true;
        mFailedItems.push_back(mCurrentBackend);
    }
    return false;
}

bool DialogBackendMetaconfig::RequestDialog(int32_t requestType)
{
    if (!CheckShowDialog(requestType))
        return false;
    return kvutil::DialogManager::Instance()->RequestDialog(kvutil::DialogManager::DIALOG_REQUEST_TYPE_FORCED,
                                                            mCurrentBackend);
}

void DialogBackendMetaconfig::SendDialogButtonPressed(int32_t buttonNumber)
{
    kvutil::DialogManager::Instance()->SendDialogButtonPressed(buttonNumber, mCurrentBackend);
}

void DialogBackendMetaconfig::OnDialogButtonPressed(const std::string&, int32_t buttonNumber)
{
    NativeMessageHandler::FireNativeCallback(kvutil::DialogManager::Instance()->GetReceiverId(),
                                             kvutil::DialogManager::CALLBACK_FIRE_ON_DIALOG_BUTTON_PRESSED,
                                             ModuleIdentifier, MakeArguments({std::to_string(buttonNumber)}));
}
} // namespace kvinternal
