#include "Services/iOS/AnalyticsManager/AnalyticsBackendGoogle.h"
#include "Services/iOS/Core/BackendFactoryRegistry.h"
#include "Services/iOS/DialogManager/DialogBackendInfo.h"
#include "Services/iOS/DialogManager/DialogBackendRateMe.h"
#include "Services/iOS/InterstitialManager/InterstitialBackendAdColony.h"
#include "Services/iOS/InterstitialManager/InterstitialBackendAdmob.h"
#include "Services/iOS/InterstitialManager/InterstitialBackendSupersonic.h"
#include "Services/iOS/MoreGamesManager/MoreGamesBackendRichMoreGames.h"
#include "Services/iOS/SocialGamingManager/SocialGamingBackendGameCenter.h"
#include "Services/iOS/VirtualCurrencyManager/VirtualCurrencyBackendSponsorpay.h"
#include "Services/iOS/VirtualCurrencyManager/VirtualCurrencyBackendSupersonic.h"

// The back-end classes that ship, under the class names the module configurations give.
void RegisterBuiltInBackendFactories()
{
    static const bool registered = [] {
        RegisterBackendFactory("AnalyticsBackendGoogle", &AnalyticsBackendGoogle::Create);
        RegisterBackendFactory("DialogBackendInfo", &DialogBackendInfo::Create);
        RegisterBackendFactory("DialogBackendRateMe", &DialogBackendRateMe::Create);
        RegisterBackendFactory("InterstitialBackendAdColony", &InterstitialBackendAdColony::Create);
        RegisterBackendFactory("InterstitialBackendAdmob", &InterstitialBackendAdmob::Create);
        RegisterBackendFactory("InterstitialBackendSupersonic", &InterstitialBackendSupersonic::Create);
        RegisterBackendFactory("MoreGamesBackendRichMoreGames", &MoreGamesBackendRichMoreGames::Create);
        RegisterBackendFactory("SocialGamingBackendGameCenter", &SocialGamingBackendGameCenter::Create);
        RegisterBackendFactory("VirtualCurrencyBackendSponsorpay", &VirtualCurrencyBackendSponsorpay::Create);
        RegisterBackendFactory("VirtualCurrencyBackendSupersonic", &VirtualCurrencyBackendSupersonic::Create);
        return true;
    }();
    (void)registered;
}
