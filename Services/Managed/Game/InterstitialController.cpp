#include "Services/Managed/Game/InterstitialController.h"
#include "Game/Effects/Audio.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "ScriptAPI/GameObject.h"
#include "Services/Managed/Game/ControllerHolder.h"
#include "Services/Managed/InterstitialManager/InterstitialManager.h"

namespace Game
{
namespace
{
using kvutil::InterstitialManager;

void Debug(const std::string& text)
{
    DebugQRT::Log(ScriptValue(ScriptString(text)));
}

void Raise(InterstitialEvent& event)
{
    if (!event.IsEmpty())
        event();
}

void Raise(RewardedInterstitialRecievedEvent& event, int32_t reward)
{
    if (!event.IsEmpty())
        event(reward);
}

// The manager holds its delegates shared; the component is a script object: this forwards.
class Forwarder : public kvutil::InterstitialManagerDelegate
{
public:
    explicit Forwarder(InterstitialController* controller)
        : m_Controller(controller)
    {
    }
    void OnInterstitialReceived(const std::string& id) override
    {
        if (Alive())
            m_Controller->OnInterstitialReceived(id);
    }
    void OnRewardedInterstitialReceived(const std::string& id, int32_t reward) override
    {
        if (Alive())
            m_Controller->OnRewardedInterstitialReceived(id, reward);
    }
    void OnRewardedInterstitialFinished(const std::string& id, int32_t reward) override
    {
        if (Alive())
            m_Controller->OnRewardedInterstitialFinished(id, reward);
    }
    void OnFailedToReceiveInterstitial(const std::string& id, int32_t code) override
    {
        if (Alive())
            m_Controller->OnFailedToReceiveInterstitial(id, code);
    }
    void OnPresentInterstitial(const std::string& id) override
    {
        if (Alive())
            m_Controller->OnPresentInterstitial(id);
    }
    void OnInterstitialDismissed(const std::string& id) override
    {
        if (Alive())
            m_Controller->OnInterstitialDismissed(id);
    }
    void OnLeaveApplication(const std::string& id) override
    {
        if (Alive())
            m_Controller->OnLeaveApplication(id);
    }

private:
    bool Alive() const { return InterstitialController::instance.Get() == m_Controller && InterstitialController::instance; }
    InterstitialController* m_Controller;
};

// A reward comes only from the rewarded module asked, and only a positive one.
bool IsRewardedModule(const std::string& id)
{
    return id == InterstitialController::MODULEID_REWARDED_VIDEO_INTERSTITIAL;
}
} // namespace

Ref<InterstitialController> InterstitialController::instance;
int32_t InterstitialController::showAfterLevelValue = 2;
int32_t InterstitialController::levelsPlayedSinceLastInterstitial = 2;
bool InterstitialController::interstitialCanBeShownInNextLoadingScreen = false;
bool InterstitialController::useInterstitialsOnThisPlatform = false;
InterstitialEvent InterstitialController::OnInterstitialsOver;
InterstitialEvent InterstitialController::OnInterstitialArrived;
InterstitialEvent InterstitialController::OnInterstitialFailedToLoad;
InterstitialEvent InterstitialController::OnVideoInterstitialLeftApplication;
RewardedInterstitialRecievedEvent InterstitialController::OnVideoInterstitialReady;

bool isInited::get_normalInterstitials()
{
    return static_cast<bool>(InterstitialController::instance);
}

bool InterstitialController::get_timeToShowInterstitial()
{
    if (GameController::adsAway)
        return false;
    if (showAfterLevelValue <= 0)
        return false;
    if (levelsPlayedSinceLastInterstitial < showAfterLevelValue)
        return false;
    return interstitialCanBeShownInNextLoadingScreen;
}

bool InterstitialController::get_readyToShowInterstitial()
{
    return InterstitialManager::Instance()->IsInterstitialReady(MODULEID_DEFAULT_INTERSTITIAL) &&
           get_timeToShowInterstitial();
}

bool InterstitialController::get_readyToShowRewardedInterstitial()
{
    return InterstitialManager::Instance()->IsInterstitialReady(MODULEID_REWARDED_VIDEO_INTERSTITIAL);
}

bool InterstitialController::get_isInterstitialPresent()
{
    return instance && instance->mIsInterstitialPresent;
}

void InterstitialController::RequestInterstitial()
{
    if (!isInited::get_normalInterstitials())
    {
        Debug("DEBUG_INTER: Not initialised on Request, Normal Interstitial");
        GameController::InitInterstitialController();
    }
    Debug("DEBUG_INTER: RequestInterstitial for Loading Screen");
    InterstitialManager::Instance()->RequestInterstitial(MODULEID_DEFAULT_INTERSTITIAL);
}

void InterstitialController::ShowInterstitial()
{
    if (!get_readyToShowInterstitial())
        return;
    levelsPlayedSinceLastInterstitial = 0;
    InterstitialManager::Instance()->ShowInterstitial(MODULEID_DEFAULT_INTERSTITIAL);
}

void InterstitialController::RequestRewardedInterstitial()
{
    if (!isInited::get_normalInterstitials())
    {
        Debug("DEBUG_INTER: Not initialised on Request, Rewarded Interstitial");
        GameController::InitInterstitialController();
    }
    Debug("DEBUG_INTER Requesting Rewarded Interstitial");
    InterstitialManager::Instance()->RequestInterstitial(MODULEID_REWARDED_VIDEO_INTERSTITIAL);
}

void InterstitialController::ShowRewardedInterstitial()
{
    if (!get_readyToShowRewardedInterstitial())
        return;
    Audio::MuteAll(true);
    Debug("DEBUG_INTER Show Rewarded Interstitial");
    InterstitialManager::Instance()->ShowInterstitial(MODULEID_REWARDED_VIDEO_INTERSTITIAL);
}

void InterstitialController::SetDownloadedInterstitialValues(
    const std::vector<std::pair<std::string, int32_t>>& inf_obj)
{
    for (const auto& [key, value] : inf_obj)
    {
        InterstitialManager::Instance()->SetBackendData(MODULEID_DEFAULT_INTERSTITIAL, key + ".weight",
                                                        std::to_string(value));
        Debug("Setting Offerwall Info: " + key + ", " + std::to_string(value));
    }
    GameController::InitInterstitialController();
}

void InterstitialController::SetupBackend()
{
    if (!instance)
        return;
    InterstitialManager& manager = *InterstitialManager::Instance();
    if (instance->m_Delegate == nullptr)
        instance->m_Delegate = std::make_shared<Forwarder>(instance.Get());
    manager.AddDelegate(instance->m_Delegate);
    manager.Init();
}

void InterstitialController::Init()
{
    if (instance)
        return;
    instance = Ref<InterstitialController>(this);
    SetupBackend();
}

void InterstitialController::InitDefaults()
{
    InterstitialManager& manager = *InterstitialManager::Instance();
    manager.CreateModule(MODULEID_DEFAULT_INTERSTITIAL, "metaconfig", kvutil::Platform::ALL);
    manager.SetBackendData(MODULEID_DEFAULT_INTERSTITIAL, "backend.0", "Admob");
    manager.SetBackendData(MODULEID_DEFAULT_INTERSTITIAL, "backend.1", "ChartBoost");
    manager.SetBackendData(MODULEID_DEFAULT_INTERSTITIAL, "backend.2", "AdColonyNormalModule");
    manager.SetBackendData(MODULEID_DEFAULT_INTERSTITIAL, "Admob.weight", "1");
    manager.SetBackendData(MODULEID_DEFAULT_INTERSTITIAL, "ChartBoost.weight", "1");
    manager.SetBackendData(MODULEID_DEFAULT_INTERSTITIAL, "AdColonyNormalModule.weight", "1");
}

void InterstitialController::OnInterstitialReceived(const std::string& id)
{
    Debug("DEBUG_INTER OnInterstitialReceived, ModuleID: " + id);
    if (id == MODULEID_DEFAULT_INTERSTITIAL)
        Raise(OnInterstitialArrived);
    else if (IsRewardedModule(id))
        Raise(OnVideoInterstitialReady, 20);
}

void InterstitialController::OnRewardedInterstitialReceived(const std::string& id, int32_t reward)
{
    Debug("DEBUG_INTER OnRewardedInterstitialReceived, ModuleID: " + id);
    Debug("Reward: " + std::to_string(reward));
    if (IsRewardedModule(id))
        Raise(OnVideoInterstitialReady, reward);
}

void InterstitialController::OnRewardedInterstitialFinished(const std::string& id, int32_t reward)
{
    Debug("DEBUG_INTER OnRewardedInterstitialFinished, ModuleID: " + id);
    Debug("Reward: " + std::to_string(reward));
    // Extra time is paid only for the video the game asked for; coins of other networks go
    // to the purse through the virtual currency, never into level time.
    if (!IsRewardedModule(id) || reward <= 0)
        return;
    GameController::AddTimeReward(reward);
}

void InterstitialController::OnFailedToReceiveInterstitial(const std::string& id, int32_t errorCode)
{
    Debug("DEBUG_INTER Failed to recieve Interstitial, ModuleID: " + id);
    Debug("Interstitial Error code: " + std::to_string(errorCode));
    if (id == MODULEID_DEFAULT_INTERSTITIAL)
        Raise(OnInterstitialFailedToLoad);
}

void InterstitialController::OnPresentInterstitial(const std::string& id)
{
    Debug("DEBUG_INTER Interstitial Present, ModuleID: " + id);
    mIsInterstitialPresent = true;
}

void InterstitialController::OnInterstitialDismissed(const std::string& id)
{
    Debug("DEBUG_INTER Interstitial Dismissed, ModuleID: " + id);
    mIsInterstitialPresent = false;
    if (id == MODULEID_DEFAULT_INTERSTITIAL)
        Raise(OnInterstitialsOver);
    Audio::CheckAndUnmuteAudio();
}

void InterstitialController::OnLeaveApplication(const std::string& id)
{
    Debug("DEBUG_INTER Interstitial Leave Application, ModuleID: " + id);
}

void InterstitialController::Start()
{
    if (instance)
        return;
    Ref<InterstitialController> controller = ControllerComponent<InterstitialController>("InterstitialController");
    if (controller)
        controller->Init();
}

void InterstitialController::ResetStatics()
{
    instance = nullptr;
    showAfterLevelValue = 2;
    levelsPlayedSinceLastInterstitial = 2;
    interstitialCanBeShownInNextLoadingScreen = false;
    useInterstitialsOnThisPlatform = false;
    OnInterstitialsOver = InterstitialEvent();
    OnInterstitialArrived = InterstitialEvent();
    OnInterstitialFailedToLoad = InterstitialEvent();
    OnVideoInterstitialLeftApplication = InterstitialEvent();
    OnVideoInterstitialReady = RewardedInterstitialRecievedEvent();
}
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::InterstitialController, kGameImageName, "", "InterstitialController",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
}
