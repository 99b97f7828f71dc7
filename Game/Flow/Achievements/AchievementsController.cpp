#include "Game/Flow/Achievements/AchievementsController.h"
#include <algorithm>
#include <cmath>
#include "Game/Flow/Achievements/AchievementTable.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/FlowSettings.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/SocialPlatforms/Social.h"
#include "ScriptAPI/SocialPlatforms/SocialInterfaces.h"

namespace Game
{
namespace
{
using OrvexEngine::RuntimePlatform;
using OrvexEngine::SocialPlatforms::IAchievement;
using OrvexEngine::Action;

template <class T> Action<T> Calling(const typename Action<T>::Handler& handler)
{
    Action<T> action;
    action += handler;
    return action;
}

constexpr int32_t kXbox360 = 10;
constexpr int32_t kXboxOne = 27;

int32_t Platform() { return int32_t(OrvexEngine::Application::get_platform()); }

bool RoundedWhenMerged(const std::string& key)
{
    static const char* const keys[] = {"neat", "nice", "great", "awesome", "super",
                                       "wow", "impressive", "sensational", "heroic", "epic"};
    return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; });
}

void IgnoreReport(bool) {}
void IgnoreLoaded(ScriptArray<Ref<IAchievement>>) {}

void WriteSave()
{
    if (GameController::instance)
        GameController::instance->WriteSaveGame();
}
} // namespace

Ref<AchievementsController> AchievementsController::instance;
bool AchievementsController::updateAchievementPanels = false;

void AchievementsController::Awake()
{
    if (instance)
        return;
    instance = this;
    OrvexEngine::Social::get_localUser()->Authenticate(
        Calling<bool>(Action<bool>::Of<&AchievementsController::ProcessAuthentication>(this)));
    if (GameController::instance)
        achievementsInSaveGame = &GameController::instance->get_AchievementData();
}

void AchievementsController::Destroy()
{
    if (instance.Get() == this)
        instance = nullptr;
}

void AchievementsController::ProcessAuthentication(bool success)
{
    if (success)
        OrvexEngine::Social::LoadAchievements(
            Calling<ScriptArray<Ref<IAchievement>>>(Action<ScriptArray<Ref<IAchievement>>>::Of<&IgnoreLoaded>()));
}

const AchievementSaveData* AchievementsController::GetAchievement(const ScriptString& key) const
{
    if (achievementsInSaveGame == nullptr)
        return nullptr;
    for (const AchievementSaveData& record : *achievementsInSaveGame)
        if (record.ID && *record.ID == key.View())
            return &record;
    return nullptr;
}

void AchievementsController::ShowAchievements()
{
    if (GameServicesLink::current != nullptr)
        GameServicesLink::current->ShowAchievements();
    if (MenusLink::current != nullptr)
        MenusLink::current->SetButtonsAllowed(false);
}

void AchievementsController::SaveAchievementsToSaveGame()
{
    if (!instance || !GameController::instance || instance->achievementsInSaveGame == nullptr)
        return;
    GameController::instance->set_AchievementData(*instance->achievementsInSaveGame);
    GameController::instance->WriteSaveGame();
}

void AchievementsController::UpdateLocalAchievementProgress(const ScriptString& key, float add) { UpdateLocal(key, add, false); }

void AchievementsController::UpdateLocalAchievementProgressDirect(const ScriptString& key, float value)
{
    UpdateLocal(key, value, true);
}

void AchievementsController::UpdateLocal(const ScriptString& key, float amount, bool direct)
{
    if (achievementsInSaveGame == nullptr)
    {
        DebugQRT::LogError(ScriptString("NullReference in Achievmentscontroller"));
        DebugQRT::LogException(NewScriptObject<NullReferenceException>());
        return;
    }
    auto found = std::find_if(achievementsInSaveGame->begin(), achievementsInSaveGame->end(),
                              [&](const AchievementSaveData& r) { return r.ID && *r.ID == key.View(); });
    if (found == achievementsInSaveGame->end())
        return;
    AchievementSaveData& record = *found;
    // A completed achievement takes no further progress and is not reported again.
    if (record.Progress >= record.Goal)
        return;
    record.Progress = direct ? amount : record.Progress + amount;
    std::string id(key.View());
    if (std::find(editedAchievements.begin(), editedAchievements.end(), id) == editedAchievements.end())
        editedAchievements.push_back(id);
    if (record.Progress >= record.Goal)
    {
        record.Progress = record.Goal;
        AddAchievmentProgress(*record.ID, record.Progress, record.Goal);
        if (MenusLink::current != nullptr)
            MenusLink::current->DisplayAchievement(record);
        // Written at once: the game controller's own record is this one.
        if (GameController::instance)
            GameController::instance->WriteSaveGame();
    }
}

void AchievementsController::UpdateWorldAndUniverseChampion(int32_t cups)
{
    if (cups <= 210)
    {
        UpdateLocalAchievementProgressDirect("worldchampion", float(cups));
        if (cups == 210)
            UpdateLocalAchievementProgressDirect("worldchampion", 210.0f);
        UpdateLocalAchievementProgressDirect("universechampion", float(cups));
    }
    else if (cups <= 300)
    {
        UpdateLocalAchievementProgressDirect("worldchampion", 210.0f);
        UpdateLocalAchievementProgressDirect("universechampion", float(cups));
    }
}

void AchievementsController::AddAchievmentProgress(const std::string& key, float progress, float goal)
{
    std::string identifier = GetAchievemntID(key);
    if (identifier.empty())
        return;
    OrvexEngine::Social::ReportProgress(ScriptString(identifier), double(GetPercent(progress, goal)),
                                        Calling<bool>(Action<bool>::Of<&IgnoreReport>()));
}

void AchievementsController::UpdateWithOnlineAchievements()
{
    if (achievementsInSaveGame != nullptr)
        for (const std::string& key : editedAchievements)
            for (const AchievementSaveData& record : *achievementsInSaveGame)
                if (record.ID && *record.ID == key)
                    AddAchievmentProgress(key, record.Progress, record.Goal);
    SaveAchievementsToSaveGame();
    editedAchievements.clear();
}

void AchievementsController::SyncOfflineWithOnlineAchievements()
{
    if (!instance || instance->achievementsInSaveGame == nullptr)
        return;
    for (const AchievementSaveData& record : *instance->achievementsInSaveGame)
        if (record.ID)
            instance->AddAchievmentProgress(*record.ID, record.Progress, record.Goal);
}

void AchievementsController::SyncOnlineAchievementsWithLocal()
{
    if (!instance)
        return;
    Ref<AchievementsController> self = instance;
    OrvexEngine::Social::LoadAchievements(Calling<ScriptArray<Ref<IAchievement>>>(
        Action<ScriptArray<Ref<IAchievement>>>::OfCallable([self](ScriptArray<Ref<IAchievement>> achievements) {
            for (int32_t i = 0; i < achievements.Length(); ++i)
                self->AddOnlineAchievementToLocal(achievements.Get(i));
        })));
    WriteSave();
    updateAchievementPanels = true;
    DebugQRT::Log(ScriptString("updateAchievementPanels True"));
}

void AchievementsController::AddOnlineAchievementToLocal(const Ref<IAchievement>& achievement)
{
    if (!achievement || achievementsInSaveGame == nullptr)
        return;
    std::string key = KeyOf(std::string(achievement->get_id().View()));
    for (AchievementSaveData& record : *achievementsInSaveGame)
    {
        if (!record.ID || *record.ID != key)
            continue;
        if (achievement->get_completed())
        {
            record.Progress = record.Goal;
            continue;
        }
        float progress = float(achievement->get_percentCompleted() * record.Goal / 100.0);
        if (progress > record.Progress)
        {
            record.Progress = progress;
            if (key == "99problems")
                record.Progress = std::trunc(record.Progress);
            else if (RoundedWhenMerged(key))
                record.Progress = std::nearbyint(record.Progress);
        }
    }
}

void AchievementsController::SyncAchievments(const std::vector<Achievement>& list)
{
    if (achievementsInSaveGame != nullptr)
        for (const Achievement& remote : list)
            for (AchievementSaveData& record : *achievementsInSaveGame)
            {
                if (!record.ID || *record.ID != remote.AchievementIdentifier)
                    continue;
                if (remote.IsUnlocked)
                    record.Progress = record.Goal;
                else if (float(remote.Progress) < record.Progress)
                    AddAchievmentProgress(remote.AchievementIdentifier, std::trunc(record.Progress), std::trunc(record.Goal));
                else
                    record.Progress = float(remote.Progress);
            }
    WriteSave();
}

std::string AchievementsController::GetAchievemntID(const std::string& key) const
{
    int32_t platform = Platform();
    if (platform == kXbox360 || platform == kXboxOne)
        return GetAchievementIDXbox(key);
    if (platform == int32_t(RuntimePlatform::IPhonePlayer))
        return GetAchievementIDiOS(key);
    if (platform == int32_t(RuntimePlatform::Android))
        return GetAchievementIDANDRIOD(key);
    return std::string();
}

std::string AchievementsController::KeyOf(const std::string& identifier) const
{
    int32_t platform = Platform();
    if (platform == int32_t(RuntimePlatform::IPhonePlayer))
        return iOSGetAchievementName(identifier);
    if (platform == int32_t(RuntimePlatform::Android))
        return ANDRIODGetAchievementName(identifier);
    return XboxGetAchievementName(identifier);
}

std::string AchievementsController::GetAchievementIDiOS(const std::string& key) { return FlowSettings::achievementPrefix + key; }

std::string AchievementsController::iOSGetAchievementName(const std::string& identifier)
{
    size_t dot = identifier.find_last_of('.');
    return dot == std::string::npos ? identifier : identifier.substr(dot + 1);
}

std::string AchievementsController::GetAchievementIDANDRIOD(const std::string& key) const
{
    auto found = googlePlayIDsDictionary.find(key);
    return found != googlePlayIDsDictionary.end() ? found->second : std::string();
}

std::string AchievementsController::ANDRIODGetAchievementName(const std::string& identifier) const
{
    for (const auto& [key, id] : googlePlayIDsDictionary)
        if (id == identifier)
            return key;
    return std::string();
}

void AchievementsController::CreateGooglePlayAchievmentList()
{
    // Placeholders of the 18-character identifiers that the service issues.
    for (size_t i = 0; i < kAchievementCount; ++i)
    {
        std::string number = std::to_string(i + 1);
        googlePlayIDsDictionary[kAchievementTable[i].key] =
            "CgkIorvexACH" + std::string(6 - number.size(), '0') + number;
    }
}
} // namespace Game

using Game::AchievementsController;
ORVEX_SCRIPT_CLASS(AchievementsController, kGameImageName, "", "AchievementsController", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Destroy);
    ORVEX_METHOD(ShowAchievements);
    ORVEX_METHOD(SaveAchievementsToSaveGame);
    ORVEX_METHOD(UpdateLocalAchievementProgress);
    ORVEX_METHOD(UpdateLocalAchievementProgressDirect);
    ORVEX_METHOD(UpdateWorldAndUniverseChampion);
    ORVEX_METHOD(UpdateWithOnlineAchievements);
    ORVEX_METHOD(SyncOfflineWithOnlineAchievements);
    ORVEX_METHOD(SyncOnlineAchievementsWithLocal);
}
