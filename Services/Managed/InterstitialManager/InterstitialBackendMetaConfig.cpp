#include "Services/Managed/InterstitialManager/InterstitialBackendMetaConfig.h"
#include <algorithm>
#include "Services/Managed/Core/NativeMessageHandler.h"
#include "Services/Managed/Core/Utility.h"
#include "Services/Managed/Core/WeightedRotation.h"

namespace kvinternal
{
bool InterstitialBackendMetaConfig::Create()
{
    kvutil::InterstitialManager& manager = *kvutil::InterstitialManager::Instance();
    const SettingsMap data = manager.GetBackendData(ModuleIdentifier);
    std::vector<std::string> names;
    std::vector<int32_t> weights;
    for (int n = 0;; ++n)
    {
        const std::string* name = data.Find("backend." + std::to_string(n));
        if (name == nullptr || name->empty())
            break;
        if (manager.GetModuleType(*name) != "dummy")
        {
            names.push_back(*name);
            weights.push_back(kvutil::Utility::GetIntegerProperty(*name + ".weight", data, 0));
        }
        manager.AddDelegate(std::dynamic_pointer_cast<kvutil::InterstitialManagerDelegate>(shared_from_this()), *name);
    }
    mBackendIndex = 0;
    mBackendList = BuildWeightedRotation(names, weights);
    if (mBackendList.empty())
        return false;
    mCurrentBackend = mBackendList.front();
    mIsRequestPending = false;
    mMaxAttempts = names.size() <= 1 ? static_cast<int32_t>(names.size()) : 2;
    mCurrentAttempts = 0;
    return true;
}

bool InterstitialBackendMetaConfig::selectNextPlatform()
{
    ++mBackendIndex;
    if (mBackendIndex >= static_cast<int32_t>(mBackendList.size()))
        mBackendIndex = 0;
    for (size_t i = static_cast<size_t>(mBackendIndex); i < mBackendList.size(); ++i)
    {
        mCurrentBackend = mBackendList[i];
        if (std::find(mFailedItems.begin(), mFailedItems.end(), *mCurrentBackend) == mFailedItems.end())
            return true;
    }
    mCurrentBackend.reset();
    return false;
}

void InterstitialBackendMetaConfig::ForwardRequest()
{
    kvutil::InterstitialManager& manager = *kvutil::InterstitialManager::Instance();
    // An entry naming no module would never answer and keep the rotation pending for good.
    if (manager.GetModule(*mCurrentBackend) == nullptr)
    {
        OnFailedToReceiveInterstitial(*mCurrentBackend, kvutil::InterstitialManager::ERROR_NO_FILL);
        return;
    }
    manager.RequestInterstitial(*mCurrentBackend);
}

void InterstitialBackendMetaConfig::RequestInterstitial()
{
    if (mIsRequestPending)
        return;
    mFailedItems.clear();
    mCurrentAttempts = 0;
    mIsRequestPending = false;
    if (selectNextPlatform())
    {
        mIsRequestPending = true;
        ForwardRequest();
    }
    else
        Raise(kvutil::InterstitialManager::CALLBACK_FAILED_INTERSTITIAL, kvutil::InterstitialManager::ERROR_NO_FILL);
}

bool InterstitialBackendMetaConfig::IsInterstitialReady()
{
    if (!mCurrentBackend || mCurrentBackend->empty())
        return false;
    return kvutil::InterstitialManager::Instance()->IsInterstitialReady(*mCurrentBackend);
}

void InterstitialBackendMetaConfig::ShowInterstitial()
{
    if (!mCurrentBackend || mCurrentBackend->empty())
    {
        Raise(kvutil::InterstitialManager::CALLBACK_DISMISS_INTERSTITIAL, std::nullopt);
        return;
    }
    kvutil::InterstitialManager::Instance()->ShowInterstitial(*mCurrentBackend);
}

void InterstitialBackendMetaConfig::Raise(int32_t callback, std::optional<int32_t> argument) const
{
    NativeMessageHandler::FireNativeCallback(
        kvutil::InterstitialManager::Instance()->GetReceiverId(), callback, ModuleIdentifier,
        argument ? MakeArguments({std::to_string(*argument)}) : MessageArguments(std::nullopt));
}

void InterstitialBackendMetaConfig::OnInterstitialReceived(const std::string&)
{
    mIsRequestPending = false;
    Raise(kvutil::InterstitialManager::CALLBACK_DEFAULT_INTERSTITIAL_RECEIVED, std::nullopt);
}

void InterstitialBackendMetaConfig::OnRewardedInterstitialReceived(const std::string&, int32_t reward)
{
    mIsRequestPending = false;
    Raise(kvutil::InterstitialManager::CALLBACK_REWARDED_INTERSTITIAL_RECEIVED, reward);
}

void InterstitialBackendMetaConfig::OnRewardedInterstitialFinished(const std::string&, int32_t reward)
{
    Raise(kvutil::InterstitialManager::CALLBACK_REWARDED_INTERSTITIAL_FINISHED, reward);
}

void InterstitialBackendMetaConfig::OnFailedToReceiveInterstitial(const std::string&, int32_t errorCode)
{
    ++mCurrentAttempts;
    if (mCurrentAttempts < mMaxAttempts && mCurrentBackend)
    {
        mFailedItems.push_back(*mCurrentBackend);
        if (selectNextPlatform())
        {
            ForwardRequest();
            return;
        }
    }
    mIsRequestPending = false;
    Raise(kvutil::InterstitialManager::CALLBACK_FAILED_INTERSTITIAL, errorCode);
}

void InterstitialBackendMetaConfig::OnPresentInterstitial(const std::string&)
{
    Raise(kvutil::InterstitialManager::CALLBACK_PRESENT_INTERSTITIAL, std::nullopt);
}

void InterstitialBackendMetaConfig::OnInterstitialDismissed(const std::string&)
{
    Raise(kvutil::InterstitialManager::CALLBACK_DISMISS_INTERSTITIAL, std::nullopt);
}

void InterstitialBackendMetaConfig::OnLeaveApplication(const std::string&)
{
    Raise(kvutil::InterstitialManager::CALLBACK_LEAVE_APPLICATION, std::nullopt);
}
} // namespace kvinternal
