#pragma once
// Adds achievement progress when gameplay events happen, shows and reports a completed
// achievement, and merges the game service's achievement state into the local records,
// which stay the reference.
#include <map>
#include <string>
#include <vector>
#include "Game/Flow/SaveData/SaveDataRecords.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine::SocialPlatforms
{
class IAchievement;
}

namespace Game
{
struct Achievement;

class AchievementsController : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(AchievementsController)
public:
    void Awake();
    void Start() {}
    void Destroy();

    const AchievementSaveData* GetAchievement(const ScriptString& key) const;
    static void ShowAchievements();
    static void SaveAchievementsToSaveGame();
    void UpdateLocalAchievementProgress(const ScriptString& key, float add);
    void UpdateLocalAchievementProgressDirect(const ScriptString& key, float value);
    void UpdateWorldAndUniverseChampion(int32_t cups);
    void UpdateWithOnlineAchievements();
    static void SyncOfflineWithOnlineAchievements();
    static void SyncOnlineAchievementsWithLocal();
    void SyncAchievments(const std::vector<Achievement>& list);

    static float GetPercent(float progress, float goal) { return progress / goal * 100.0f; }
    // The key's identifier on the running platform's game service; "" where there is none.
    std::string GetAchievemntID(const std::string& key) const;
    static std::string GetAchievementIDiOS(const std::string& key);
    static std::string iOSGetAchievementName(const std::string& identifier);
    std::string GetAchievementIDANDRIOD(const std::string& key) const;
    std::string ANDRIODGetAchievementName(const std::string& identifier) const;
    static std::string GetAchievementIDXbox(const std::string& key) { return key; }
    static std::string XboxGetAchievementName(const std::string& identifier) { return identifier; }
    void CreateGooglePlayAchievmentList();
    void AddAchievmentProgress(const std::string& key, float progress, float goal);
    void AddOnlineAchievementToLocal(const Ref<OrvexEngine::SocialPlatforms::IAchievement>& achievement);

    static Ref<AchievementsController> instance;
    static bool updateAchievementPanels;
    std::map<std::string, std::string> googlePlayIDsDictionary;
    // The game controller's list itself.
    std::vector<AchievementSaveData>* achievementsInSaveGame = nullptr;
    std::vector<std::string> editedAchievements;

private:
    void ProcessAuthentication(bool success);
    void UpdateLocal(const ScriptString& key, float amount, bool direct);
    std::string KeyOf(const std::string& identifier) const;
};
} // namespace Game
