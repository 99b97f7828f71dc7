#pragma once
// Coins from offer walls: opens the wall the coin shop asks for, asks for coins earned at
// start, and puts every update into the purse. Server coins come with their issue stamp and
// are credited once: saved with the stamp, then confirmed so the server stops sending them.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptDelegate.h"
#include "ScriptAPI/Behaviour.h"

namespace kvutil
{
class VirtualCurrencyManagerDelegate;
}

namespace Game
{
typedef ScriptDelegate<void()> VirtualCurrencyEvent;

class VirtualCurrencyController : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(VirtualCurrencyController)
public:
    static constexpr const char* kModule = "DefaultVirtualCurrency";

    static Ref<VirtualCurrencyController> instance;
    static int32_t weightSponsorpay;
    static int32_t weightSupersonic;
    // Declared for the shop; never raised here.
    static VirtualCurrencyEvent OnInterstitialsOver;
    static VirtualCurrencyEvent OnInterstitialArrived;
    static VirtualCurrencyEvent OnInterstitialFailedToLoad;

    void Init();
    void InitVirtualCurrencyManager();
    static void OpenOfferwall();
    static void SetDownloadedOfferwallValues(const std::vector<std::pair<std::string, int32_t>>& inf_obj);

    void OnCurrencyUpdate(const std::string& moduleIdentifier, int32_t deltaCoins);
    void OnStampedCurrencyUpdate(const std::string& moduleIdentifier, int32_t deltaCoins, const std::string& issued);
    void OnOfferwallClosed(const std::string& moduleIdentifier);

    // Starts the controller of the game controller's object (made there when missing); the
    // game controller's starter.
    static void Start();
    static void ResetStatics();

private:
    std::shared_ptr<kvutil::VirtualCurrencyManagerDelegate> m_Delegate;
};
} // namespace Game
