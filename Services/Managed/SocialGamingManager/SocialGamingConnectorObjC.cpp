#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/Managed/SocialGamingManager/SocialGamingConnector.h"
#include "Services/Managed/SocialGamingManager/SocialGamingManager.h"
#include "Services/iOS/SocialGamingManager/SocialGamingEntryPoints.h"

namespace kvinternal
{
namespace
{
const char* Text(const std::string& text)
{
    return text.c_str();
}

int32_t Size(const SocialGamingBytes& bytes)
{
    return bytes ? static_cast<int32_t>(bytes->size()) : 0;
}

const uint8_t* Bytes(const SocialGamingBytes& bytes)
{
    return bytes && !bytes->empty() ? bytes->data() : nullptr;
}
} // namespace

int32_t SocialGamingConnectorObjC::sConnectorCount = 0;

SocialGamingConnectorObjC::SocialGamingConnectorObjC(const std::string& moduleIdentifier,
                                                     const std::string& moduleType, const std::string& moduleClass)
    : SocialGamingConnector(moduleIdentifier, moduleType, moduleClass)
{
    ConfigureStaticData();
}

void SocialGamingConnectorObjC::ConfigureStaticData()
{
    if (sConnectorCount == 0)
        SocialGamingManager_configure(kvutil::SocialGamingManager::Instance()->GetReceiverId());
    ++sConnectorCount;
}

void SocialGamingConnectorObjC::DisposeStaticData()
{
    --sConnectorCount;
}

bool SocialGamingConnectorObjC::Create()
{
    FrameworkWrapper_initDictionary();
    for (const auto& setting : kvutil::SocialGamingManager::Instance()->GetBackendData(ModuleIdentifier))
        FrameworkWrapper_insertInDictionary(setting.first, setting.second);
    return SocialGamingManager_createModule(Text(ModuleIdentifier), Text(ModuleClass));
}

void SocialGamingConnectorObjC::Init()
{
    SocialGamingManager_initModule(Text(ModuleIdentifier));
}

void SocialGamingConnectorObjC::Dispose()
{
    SocialGamingManager_disposeModule(Text(ModuleIdentifier));
    DisposeStaticData();
}

void SocialGamingConnectorObjC::Login()
{
    SocialGamingManager_login(Text(ModuleIdentifier));
}

void SocialGamingConnectorObjC::Logout()
{
    SocialGamingManager_logout(Text(ModuleIdentifier));
}

void SocialGamingConnectorObjC::RequestImage(const std::string& objectIdentifier, int32_t requestType,
                                             const std::string& imageUrl)
{
    SocialGamingManager_requestImage(Text(ModuleIdentifier), Text(objectIdentifier), requestType, Text(imageUrl));
}

void SocialGamingConnectorObjC::SendScore(const std::string& leaderboardIdentifier, int64_t score)
{
    SocialGamingManager_sendScore(Text(ModuleIdentifier), Text(leaderboardIdentifier), score);
}

void SocialGamingConnectorObjC::RequestScores(const std::string& leaderboardIdentifier, int32_t context,
                                              int32_t timescope, bool includePlayer)
{
    SocialGamingManager_requestScores(Text(ModuleIdentifier), Text(leaderboardIdentifier), context, timescope,
                                      includePlayer ? 1 : 0);
}

void SocialGamingConnectorObjC::ShowLeaderboard(const std::string& leaderboardIdentifier, int32_t context,
                                                int32_t timescope)
{
    SocialGamingManager_showLeaderboard(Text(ModuleIdentifier), Text(leaderboardIdentifier), context, timescope);
}

void SocialGamingConnectorObjC::RequestAchievements()
{
    SocialGamingManager_requestAchievements(Text(ModuleIdentifier));
}

void SocialGamingConnectorObjC::UnlockAchievement(const std::string& achievementIdentifier, bool forceSend)
{
    SocialGamingManager_unlockAchievement(Text(ModuleIdentifier), Text(achievementIdentifier), forceSend ? 1 : 0);
}

void SocialGamingConnectorObjC::SetAchievementProgress(const std::string& achievementIdentifier, int32_t steps,
                                                       int32_t totalSteps, bool forceSend)
{
    SocialGamingManager_setAchievementProgress(Text(ModuleIdentifier), Text(achievementIdentifier), steps, totalSteps,
                                               forceSend ? 1 : 0);
}

void SocialGamingConnectorObjC::ShowAchievements()
{
    SocialGamingManager_showAchievements(Text(ModuleIdentifier));
}

void SocialGamingConnectorObjC::ShowRequests()
{
    SocialGamingManager_showRequests(Text(ModuleIdentifier));
}

void SocialGamingConnectorObjC::SendRequest(int32_t requestType, const SocialGamingBytes& requestData,
                                            const SocialGamingBytes& iconData, const std::string& description)
{
    SocialGamingManager_sendRequest(Text(ModuleIdentifier), requestType, Size(requestData), Bytes(requestData),
                                    Size(iconData), Bytes(iconData), Text(description));
}

void SocialGamingConnectorObjC::LoadRequests(bool queryInbox)
{
    SocialGamingManager_getRequests(Text(ModuleIdentifier), queryInbox ? 1 : 0);
}

void SocialGamingConnectorObjC::AcceptRequest(const std::string& requestIdentifier)
{
    SocialGamingManager_acceptRequest(Text(ModuleIdentifier), Text(requestIdentifier));
}

void SocialGamingConnectorObjC::DismissRequest(const std::string& requestIdentifier)
{
    SocialGamingManager_dismissRequest(Text(ModuleIdentifier), Text(requestIdentifier));
}

void SocialGamingConnectorObjC::ShowQuests(const std::string& questIdentifier)
{
    SocialGamingManager_showQuests(Text(ModuleIdentifier), Text(questIdentifier));
}

void SocialGamingConnectorObjC::LoadQuests()
{
    SocialGamingManager_loadQuests(Text(ModuleIdentifier));
}

void SocialGamingConnectorObjC::AcceptQuest(const std::string& questId)
{
    SocialGamingManager_acceptQuest(Text(ModuleIdentifier), Text(questId));
}

void SocialGamingConnectorObjC::ClaimQuest(const std::string& questId, const std::string& milestoneId)
{
    SocialGamingManager_claimQuest(Text(ModuleIdentifier), Text(questId), Text(milestoneId));
}

void SocialGamingConnectorObjC::SendQuestEvent(const std::string& eventId, int32_t increment)
{
    SocialGamingManager_sendQuestEvent(Text(ModuleIdentifier), Text(eventId), increment);
}

void SocialGamingBackendGamecenter::RegisterPlugin()
{
    kvutil::PluginRegistry::RegisterModuleType(std::make_shared<ModuleDescriptor>("gamecenter", &CreateBackend),
                                               std::type_index(typeid(kvutil::SocialGamingManager)));
    kvutil::PluginRegistry::RegisterPlugin(kvutil::PluginDescriptor("SocialGamingBackend-Gamecenter", "2.0.0", ""));
}

std::shared_ptr<AbstractBackendConnector> SocialGamingBackendGamecenter::CreateBackend(
    const std::string& moduleIdentifier, const std::string& moduleType)
{
    return std::make_shared<SocialGamingConnectorObjC>(moduleIdentifier, moduleType,
                                                       "SocialGamingBackendGameCenter");
}
} // namespace kvinternal
