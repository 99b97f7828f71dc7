#include "Services/Managed/Game/VirtualCurrencyController.h"
#include "Game/Effects/Audio.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "Services/Managed/Game/ControllerHolder.h"
#include "Services/Managed/Game/SpinnerDisplayLoading.h"
#include "Services/Managed/VirtualCurrencyManager/VirtualCurrencyManager.h"

namespace Game
{
namespace
{
using kvutil::VirtualCurrencyManager;

void Debug(const std::string& text)
{
    DebugQRT::Log(ScriptValue(ScriptString(text)));
}

class Forwarder : public kvutil::VirtualCurrencyManagerDelegate
{
public:
    explicit Forwarder(VirtualCurrencyController* controller)
        : m_Controller(controller)
    {
    }
    void OnCurrencyUpdate(const std::string& id, int32_t delta) override
    {
        if (Alive())
            m_Controller->OnCurrencyUpdate(id, delta);
    }
    void OnStampedCurrencyUpdate(const std::string& id, int32_t delta, const std::string& issued) override
    {
        if (Alive())
            m_Controller->OnStampedCurrencyUpdate(id, delta, issued);
    }
    void OnOfferwallClosed(const std::string& id) override
    {
        if (Alive())
            m_Controller->OnOfferwallClosed(id);
    }

private:
    bool Alive() const
    {
        return VirtualCurrencyController::instance.Get() == m_Controller && VirtualCurrencyController::instance;
    }
    VirtualCurrencyController* m_Controller;
};
} // namespace

Ref<VirtualCurrencyController> VirtualCurrencyController::instance;
int32_t VirtualCurrencyController::weightSponsorpay = 1;
int32_t VirtualCurrencyController::weightSupersonic = 1;
VirtualCurrencyEvent VirtualCurrencyController::OnInterstitialsOver;
VirtualCurrencyEvent VirtualCurrencyController::OnInterstitialArrived;
VirtualCurrencyEvent VirtualCurrencyController::OnInterstitialFailedToLoad;

void VirtualCurrencyController::Init()
{
    if (instance)
        return;
    instance = Ref<VirtualCurrencyController>(this);
    InitVirtualCurrencyManager();
    VirtualCurrencyManager::Instance()->RequestCurrencyUpdate(kModule);
}

void VirtualCurrencyController::InitVirtualCurrencyManager()
{
    VirtualCurrencyManager& manager = *VirtualCurrencyManager::Instance();
    manager.SetBackendData(kModule, "Sponsorpay.weight", std::to_string(weightSponsorpay));
    manager.SetBackendData(kModule, "SuperSonic.weight", std::to_string(weightSupersonic));
    if (m_Delegate == nullptr)
        m_Delegate = std::make_shared<Forwarder>(this);
    manager.AddDelegate(m_Delegate);
    manager.Init();
}

void VirtualCurrencyController::OpenOfferwall()
{
    Audio::MuteAll(true);
    if (!instance)
        GameController::InitVirtualCurrencyController();
    VirtualCurrencyManager::Instance()->RequestOffers(kModule);
}

void VirtualCurrencyController::SetDownloadedOfferwallValues(const std::vector<std::pair<std::string, int32_t>>& inf_obj)
{
    for (const auto& [key, value] : inf_obj)
    {
        VirtualCurrencyManager::Instance()->SetBackendData(kModule, key + ".weight", std::to_string(value));
        Debug("Setting Offerwall Info: " + key + ", " + std::to_string(value));
    }
    GameController::InitVirtualCurrencyController();
}

void VirtualCurrencyController::OnCurrencyUpdate(const std::string&, int32_t deltaCoins)
{
    Debug("Currency Update: Gained " + std::to_string(deltaCoins) + " Coins");
    if (deltaCoins < 0)
    {
        OrvexEngine::Debug::LogError(ScriptValue(
            ScriptString("A currency update of " + std::to_string(deltaCoins) + " coins was refused")));
        return;
    }
    GameController::AddCoinReward(deltaCoins);
}

void VirtualCurrencyController::OnStampedCurrencyUpdate(const std::string&, int32_t deltaCoins,
                                                        const std::string& issued)
{
    Debug("Currency Update: Gained " + std::to_string(deltaCoins) + " Coins");
    if (deltaCoins <= 0)
    {
        OrvexEngine::Debug::LogError(ScriptValue(
            ScriptString("A currency update of " + std::to_string(deltaCoins) + " coins was refused")));
        return;
    }
    // Saved with its stamp first; only then may the server forget it. A stamp saved before
    // (a redelivery, or a claim lost in a crash) is confirmed again and not credited.
    if (GameController::AddStampedCoinReward(deltaCoins, issued))
        VirtualCurrencyManager::ConfirmCurrencyUpdate(issued);
}

void VirtualCurrencyController::OnOfferwallClosed(const std::string&)
{
    SpinnerDisplayLoading::SetSpinnerEnabled(false);
    Debug("Offerwall Closed");
    Audio::CheckAndUnmuteAudio();
}

void VirtualCurrencyController::Start()
{
    if (instance)
        return;
    Ref<VirtualCurrencyController> controller =
        ControllerComponent<VirtualCurrencyController>("VirtualCurrencyController");
    if (controller)
        controller->Init();
}

void VirtualCurrencyController::ResetStatics()
{
    instance = nullptr;
    weightSponsorpay = 1;
    weightSupersonic = 1;
    OnInterstitialsOver = VirtualCurrencyEvent();
    OnInterstitialArrived = VirtualCurrencyEvent();
    OnInterstitialFailedToLoad = VirtualCurrencyEvent();
}
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::VirtualCurrencyController, kGameImageName, "", "VirtualCurrencyController",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
}
