#pragma once
// The banner ad manager: requests a banner for a module, shows or hides it, tells its size,
// and tells the module's delegates what became of it. A network failure while the banner
// should show and none has arrived yet asks again 40 seconds later, once.
#include <cstdint>
#include <map>
#include <string>
#include "ScriptAPI/Math/Vector2.h"
#include "Services/Managed/Core/AbstractManager.h"

namespace kvutil
{
class AdManagerDelegate
{
public:
    virtual ~AdManagerDelegate() {}
    virtual void OnAdReceived(const std::string& moduleIdentifier) = 0;
    virtual void OnAdFailed(const std::string& moduleIdentifier, int32_t errorCode) = 0;
    virtual void OnPresentAd(const std::string& moduleIdentifier) = 0;
    virtual void OnAdDismissed(const std::string& moduleIdentifier) = 0;
    virtual void OnLeaveApplication(const std::string& moduleIdentifier) = 0;
};
} // namespace kvutil

namespace kvinternal
{
class AdConnector : public AbstractBackendConnector
{
public:
    using AbstractBackendConnector::AbstractBackendConnector;
    enum CallbackMethods
    {
        CALLBACK_FIRE_ON_AD_RECEIVED = 0,
        CALLBACK_FIRE_ON_AD_FAILED = 1,
        CALLBACK_FIRE_ON_PRESENT_AD = 2,
        CALLBACK_FIRE_ON_AD_DISMISSED = 3,
        CALLBACK_FIRE_ON_LEAVE_APPLICATION = 4,
    };
    virtual void RequestAd() = 0;
    virtual void SetAdVisibility(bool visible) { mAdVisible = visible; }
    virtual bool GetAdVisibility() { return mAdVisible; }
    virtual OrvexEngine::Vector2 GetAdDimension() = 0;

    bool HasReceivedAd = false;

protected:
    bool mAdVisible = false;
};

class AdConnectorObjC : public AdConnector
{
public:
    AdConnectorObjC(const std::string& moduleIdentifier, const std::string& moduleType, const std::string& moduleClass);
    bool Create() override;
    void Init() override;
    void Dispose() override;
    void RequestAd() override;
    void SetAdVisibility(bool visible) override;
    OrvexEngine::Vector2 GetAdDimension() override;

    static int32_t sConnectorCount;
};

class AdBackendDummy : public AdConnector
{
public:
    explicit AdBackendDummy(const std::string& moduleIdentifier)
        : AdConnector(moduleIdentifier, "dummy", "")
    {
    }
    bool Create() override { return true; }
    void Init() override {}
    void Dispose() override {}
    // No fill, a drain later.
    void RequestAd() override;
    void SetAdVisibility(bool) override {}
    bool GetAdVisibility() override { return false; }
    OrvexEngine::Vector2 GetAdDimension() override { return OrvexEngine::Vector2{0.0f, 0.0f}; }
};
} // namespace kvinternal

namespace kvutil
{
class AdManager : public kvinternal::AbstractManager<AdManager, kvinternal::AdConnector, AdManagerDelegate>
{
    ORVEX_SCRIPT_CLASS_BODY(AdManager)
public:
    typedef AdManagerDelegate Delegate;
    enum Error
    {
        ERROR_NO_IDENTIFIER = 0,
        ERROR_NETWORK = 1,
        ERROR_NO_FILL = 2,
        ERROR_INVALID_REQUEST = 3,
        ERROR_UNKNOWN = 4,
    };
    static constexpr const char* kNamespace = "kvutil";
    static constexpr const char* kClassName = "AdManager";

    static void RegisterPlugin();
    std::shared_ptr<kvinternal::AdConnector> CreateDummyConnector(const std::string& moduleIdentifier);
    void OnNativeMessageReceived(int32_t messageIdentifier, const std::string& moduleIdentifier,
                                 const kvinternal::MessageArguments& messageArguments,
                                 const kvinternal::MessageData& binaryData) override;

    void RequestAd(const std::string& moduleIdentifier = std::string());
    void SetAdVisibility(bool visible, const std::string& moduleIdentifier = std::string());
    bool GetAdVisibility(const std::string& moduleIdentifier = std::string());
    OrvexEngine::Vector2 GetAdDimension(const std::string& moduleIdentifier = std::string());

    // The re-request: waits 40 s, then asks again if still scheduled.
    ScriptCoroutine RequestAdFix(ScriptString moduleIdentifier);
    bool IsAdFixScheduled(const std::string& moduleIdentifier) const { return mScheduledAdFix.count(moduleIdentifier) != 0; }

private:
    void ScheduleAdFix(const std::string& moduleIdentifier);
    void UnscheduleAdFix(const std::string& moduleIdentifier);
    // The connector when the manager is initialised and the module exists; else null.
    std::shared_ptr<kvinternal::AdConnector> Find(const std::string& moduleIdentifier) const;

    std::map<std::string, Ref<OrvexEngine::Coroutine>> mScheduledAdFix;
};
} // namespace kvutil
