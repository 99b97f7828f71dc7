#pragma once
// Opens the level leaderboards and, after sign-in, takes the player's own scores back into
// the save data: a better online time replaces the local one, and the last answer runs the
// pass that unlocks the levels that follow.
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Behaviour.h"

namespace Game
{
struct LeaderBoardScoreData;
struct ScoreEntry;

class HighscoreController : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(HighscoreController)
public:
    void Awake();
    void Start();
    void Destroy();

    static void ShowHighscore(int32_t chapter, int32_t level);
    static void SyncAllLeaderboards();
    void SearchInLeaderboadAndSnyc(const std::vector<ScoreEntry>& scores, const std::string& leaderboardId);
    void SyncPlayerScores(const LeaderBoardScoreData& data);
    static int32_t GotCups(int32_t chapter, int32_t level, int32_t score);
    static ScriptString getLbID(int32_t chapter, int32_t level);

    void CreateGooglePlayHighscoreList();
    static ScriptString GetHighscoreID(int32_t chapter);
    static void ReportHighscoreAndroid(int32_t chapter);
    static void SendScoreToGP(const ScriptString& id, int32_t score);

    static Ref<HighscoreController> instance;
    static bool updateHighscorePanels;
    static std::map<int32_t, std::string> googlePlayIDsDictionary;
    int32_t maxChapter = 0;
    int32_t maxLevel = 0;

private:
    void SyncLeaderboard();
};
} // namespace Game
