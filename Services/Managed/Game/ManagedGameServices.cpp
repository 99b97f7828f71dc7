#include "Services/Managed/Game/ManagedGameServices.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "ScriptAPI/GameObject.h"
#include "Services/Managed/AdManager/AdManager.h"
#include "Services/Managed/AnalyticsManager/AnalyticsManager.h"
#include "Services/Managed/Core/Language.h"
#include "Services/Managed/DialogManager/DialogManager.h"
#include "Services/Managed/Game/BackendInit.h"
#include "Services/Managed/Game/ControllerHolder.h"
#include "Services/Managed/Game/LoadFromWebController.h"
#include "Services/Managed/Game/SocialGamingController.h"
#include "Services/Managed/Game/VendorStandInSettings.h"
#include "Services/Managed/SocialGamingManager/SocialGamingManager.h"

namespace Game
{
namespace
{
kvutil::EventParameters ToEventParameters(const GameServicesLink::Parameters& parameters)
{
    kvutil::EventParameters converted;
    for (const auto& entry : parameters)
        converted.Set(entry.first, entry.second);
    return converted;
}

kvutil::SocialGamingManager* InitializedSocial()
{
    kvutil::SocialGamingManager* manager = kvutil::SocialGamingManager::Instance();
    return manager->GetIsInitialized() ? manager : nullptr;
}
} // namespace

int32_t ManagedGameServices::ToManagerContext(LeaderboardContext context)
{
    switch (context)
    {
    case LeaderboardContext::USER_ONLY:
        return static_cast<int32_t>(::LeaderboardContext::USER_ONLY);
    }
    return static_cast<int32_t>(::LeaderboardContext::USER_ONLY);
}

int32_t ManagedGameServices::ToManagerTimescope(LeaderboardTimescope scope)
{
    switch (scope)
    {
    case LeaderboardTimescope::COMPLETE:
        return static_cast<int32_t>(::LeaderboardTimescope::COMPLETE);
    }
    return static_cast<int32_t>(::LeaderboardTimescope::COMPLETE);
}

void ManagedGameServices::LogEvent(const std::string& name, const Parameters& parameters, const std::string& module)
{
    kvutil::AnalyticsManager& analytics = *kvutil::AnalyticsManager::Instance();
    if (parameters.empty())
        analytics.LogEvent(name, module);
    else
        analytics.LogEventWithParameters(name, ToEventParameters(parameters), module);
}

void ManagedGameServices::LogTimedEvent(const std::string& name, const Parameters& parameters,
                                        const std::string& module)
{
    kvutil::AnalyticsManager& analytics = *kvutil::AnalyticsManager::Instance();
    if (parameters.empty())
        analytics.LogTimedEvent(name, module);
    else
        analytics.LogTimedEventWithParameters(name, ToEventParameters(parameters), module);
}

void ManagedGameServices::EndTimedEvent(const std::string& name, const std::string& module)
{
    kvutil::AnalyticsManager::Instance()->EndTimedEvent(name, module);
}

void ManagedGameServices::InitAds() { kvutil::AdManager::Instance()->Init(); }

void ManagedGameServices::DisposeAds()
{
    if (kvutil::AdManager::HasInstance())
        kvutil::AdManager::DestroyInstance();
}

void ManagedGameServices::RequestAd()
{
    if (kvutil::AdManager::HasInstance() && kvutil::AdManager::Instance()->GetIsInitialized())
        kvutil::AdManager::Instance()->RequestAd();
}

void ManagedGameServices::SetAdVisibility(bool visible)
{
    if (kvutil::AdManager::HasInstance() && kvutil::AdManager::Instance()->GetIsInitialized())
        kvutil::AdManager::Instance()->SetAdVisibility(visible);
}

bool ManagedGameServices::GetAdVisibility() const
{
    return kvutil::AdManager::HasInstance() && kvutil::AdManager::Instance()->GetIsInitialized() &&
           kvutil::AdManager::Instance()->GetAdVisibility();
}

// The default module's banner height in pixels; 0 without a banner (the dummy answers zero).
float ManagedGameServices::GetAdHeight() const
{
    if (!kvutil::AdManager::HasInstance() || !kvutil::AdManager::Instance()->GetIsInitialized())
        return 0.0f;
    return kvutil::AdManager::Instance()->GetAdDimension().y;
}

void ManagedGameServices::RequestDialog(int32_t kind, const std::string& module)
{
    kvutil::DialogManager::Instance()->RequestDialog(kind, module);
}

void ManagedGameServices::ShowAchievements()
{
    if (kvutil::SocialGamingManager* social = InitializedSocial())
        social->ShowAchievements();
}

void ManagedGameServices::ShowLeaderboard(const std::string& id, LeaderboardContext context,
                                          LeaderboardTimescope scope)
{
    if (kvutil::SocialGamingManager* social = InitializedSocial())
        social->ShowLeaderboard(id, static_cast<::LeaderboardContext>(ToManagerContext(context)),
                                static_cast<::LeaderboardTimescope>(ToManagerTimescope(scope)));
}

void ManagedGameServices::RequestScores(const std::string& id, LeaderboardContext context,
                                        LeaderboardTimescope scope, bool includePlayer)
{
    if (kvutil::SocialGamingManager* social = InitializedSocial())
        social->RequestScores(id, static_cast<::LeaderboardContext>(ToManagerContext(context)),
                              static_cast<::LeaderboardTimescope>(ToManagerTimescope(scope)), includePlayer);
}

void ManagedGameServices::SendScore(const std::string& id, int64_t score, const std::string& module)
{
    kvutil::SocialGamingManager* social = InitializedSocial();
    if (social == nullptr)
        return;
    // The flow names the module of another platform; this one has a single module.
    const bool known = social->GetModule(module) != nullptr;
    social->SendScore(id, score, known ? module : std::string());
}

std::string ManagedGameServices::LocalPlayerIdentifier() const
{
    kvutil::SocialGamingManager* social = InitializedSocial();
    if (social == nullptr)
        return std::string();
    PlayerProfilePtr player = social->GetActivePlayer();
    return player != nullptr ? player->PlayerIdentifier : std::string();
}

void ManagedGameServices::StartServices(const std::string& languagePath)
{
    kvutil::Language::Load(languagePath, nullptr);
    if (!GameController::instance)
    {
        DebugQRT::LogError(ScriptValue(ScriptString("Services started without a game controller")));
        return;
    }
    ApplyVendorStandInSettings();
    BackendInit::Init(*GameController::instance);
    if (Ref<LoadFromWebController> loader = ControllerComponent<LoadFromWebController>("LoadFromWebController"))
        loader->Init();
    if (Ref<SocialGamingController> social = ControllerComponent<SocialGamingController>("SocialGamingController"))
        social->Init();
    LoadFromWebController::StartLoadInformationFromWeb(LoadFromWebController::DownloadableContent);
}

ManagedGameServices& ManagedGameServices::Shared()
{
    static ManagedGameServices services;
    return services;
}
} // namespace Game
