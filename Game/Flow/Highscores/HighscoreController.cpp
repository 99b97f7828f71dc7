#include "Game/Flow/Highscores/HighscoreController.h"
#include <charconv>
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Highscores/LeaderBoardScoreData.h"
#include "Game/Flow/Level/CupTimes.h"
#include "Game/Flow/SaveData/SaveDataRecords.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Mathf.h"

namespace Game
{
namespace
{
constexpr int32_t kLevelsRequested = 10;
const char* const kBoardPrefix = "qrt_lvl_";

bool ReadNumber(std::string_view text, int32_t* value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// "qrt_lvl_<chapter>_<level>" of a level the cup table knows.
bool ReadLevelBoard(const std::string& id, int32_t* chapter, int32_t* level)
{
    std::string_view text(id);
    if (text.substr(0, 8) != kBoardPrefix)
        return false;
    text.remove_prefix(8);
    size_t split = text.find('_');
    if (split == std::string_view::npos || !ReadNumber(text.substr(0, split), chapter) ||
        !ReadNumber(text.substr(split + 1), level))
        return false;
    return CupTimeScript::GetAllLevelTimes(*chapter, *level).chapter != 0;
}

int32_t LastRequestedChapter()
{
    return GameController::instance ? GameController::instance->get_maxChapters() : 0;
}
} // namespace

Ref<HighscoreController> HighscoreController::instance;
bool HighscoreController::updateHighscorePanels = false;
std::map<int32_t, std::string> HighscoreController::googlePlayIDsDictionary;

void HighscoreController::Awake()
{
    if (!instance)
        instance = this;
}

void HighscoreController::Start()
{
    maxChapter = CupTimeScript::GetHighestCHAPTER();
    maxLevel = CupTimeScript::GetHighestLEVEL();
}

void HighscoreController::Destroy()
{
    if (instance.Get() == this)
        instance = nullptr;
}

ScriptString HighscoreController::getLbID(int32_t chapter, int32_t level)
{
    return ScriptString(kBoardPrefix + std::to_string(chapter) + "_" + std::to_string(level));
}

void HighscoreController::ShowHighscore(int32_t chapter, int32_t level)
{
    std::string id = chapter != 0 && level != 0 ? std::string(getLbID(chapter, level).View()) : std::string();
    if (GameServicesLink::current != nullptr)
        GameServicesLink::current->ShowLeaderboard(id, LeaderboardContext::USER_ONLY, LeaderboardTimescope::COMPLETE);
    if (MenusLink::current != nullptr)
        MenusLink::current->SetButtonsAllowed(false);
}

void HighscoreController::SyncAllLeaderboards()
{
    if (instance)
        instance->SyncLeaderboard();
}

void HighscoreController::SyncLeaderboard()
{
    if (GameController::instance)
        GameController::instance->syncAvaillable = false;
    for (int32_t chapter = 1; chapter <= LastRequestedChapter(); ++chapter)
        for (int32_t level = 1; level <= kLevelsRequested; ++level)
        {
            OrvexEngine::Debug::Log(ScriptString("Requesting Score for Chapter: " + std::to_string(chapter) +
                                                 ", level: " + std::to_string(level)));
            if (GameServicesLink::current != nullptr)
                GameServicesLink::current->RequestScores(std::string(getLbID(chapter, level).View()),
                                                         LeaderboardContext::USER_ONLY, LeaderboardTimescope::COMPLETE,
                                                         true);
        }
    updateHighscorePanels = true;
}

void HighscoreController::SearchInLeaderboadAndSnyc(const std::vector<ScoreEntry>& scores, const std::string& leaderboardId)
{
    OrvexEngine::Debug::Log(
        ScriptString("START SYNC " + leaderboardId + " SCORELIST COUNT : " + std::to_string(scores.size())));
    // Only the signed-in player's own entry is taken over: a board answers with others too.
    std::string player = GameServicesLink::current != nullptr ? GameServicesLink::current->LocalPlayerIdentifier() : "";
    for (const ScoreEntry& entry : scores)
        if (!player.empty() && entry.Player.PlayerIdentifier == player)
        {
            SyncPlayerScores(LeaderBoardScoreData(leaderboardId, entry.Score, entry.Player.PlayerIdentifier));
            break;
        }
    // The last board the sync asks for, whatever its answer holds.
    if (leaderboardId == getLbID(LastRequestedChapter(), kLevelsRequested).View() && GameController::instance)
    {
        DebugQRT::Log(ScriptString("----------------------"));
        GameController::instance->UnlockAfterhighscoreSync(maxChapter);
        DebugQRT::Log(ScriptString("----------------------"));
    }
}

void HighscoreController::SyncPlayerScores(const LeaderBoardScoreData& data)
{
    int32_t chapter = 0, level = 0;
    std::optional<int32_t> online = data.GetIntScore();
    Ref<GameController> controller = GameController::instance;
    if (!controller || !online || *online <= 0 || !ReadLevelBoard(data.leaderBoardId, &chapter, &level))
        return;
    int32_t local = OrvexEngine::Mathf::RoundToInt(controller->GetTime(chapter, level) * 100.0f);
    float seconds = float(*online) / 100.0f;
    if (local == 0)
        controller->SaveLevel(chapter, level, GotCups(chapter, level, *online), seconds);
    else if (*online > local)
        // More time left is better; cups stay as the level earned them.
        controller->SetScoreTime(chapter, level, seconds);
}

int32_t HighscoreController::GotCups(int32_t chapter, int32_t level, int32_t score)
{
    CupTimes times = CupTimeScript::GetAllLevelTimes(chapter, level);
    if (score >= times.cup3time * 100)
        return 3;
    if (score >= times.cup2time * 100)
        return 2;
    if (score >= times.cup1time * 100)
        return 1;
    return 0;
}

void HighscoreController::CreateGooglePlayHighscoreList()
{
    // Placeholders of the 18-character identifiers that the service issues.
    for (int32_t chapter = 1; chapter <= 10; ++chapter)
    {
        std::string number = std::to_string(chapter);
        googlePlayIDsDictionary[chapter] = "CgkIorvexLBD" + std::string(6 - number.size(), '0') + number;
    }
}

ScriptString HighscoreController::GetHighscoreID(int32_t chapter)
{
    auto found = googlePlayIDsDictionary.find(chapter);
    return ScriptString(found != googlePlayIDsDictionary.end() ? found->second : std::string());
}

void HighscoreController::ReportHighscoreAndroid(int32_t chapter)
{
    if (!instance || !GameController::instance)
        return;
    if (const ChapterScoreData* score = GameController::instance->GetChapterSet(chapter))
        SendScoreToGP(ScriptString(std::to_string(chapter)), score->score);
}

void HighscoreController::SendScoreToGP(const ScriptString& id, int32_t score)
{
    if (GameServicesLink::current != nullptr)
        GameServicesLink::current->SendScore(std::string(id.View()), score, "GooglePlay");
}
} // namespace Game

using Game::HighscoreController;
ORVEX_SCRIPT_CLASS(HighscoreController, kGameImageName, "", "HighscoreController", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Destroy);
    ORVEX_METHOD(ShowHighscore);
    ORVEX_METHOD(SyncAllLeaderboards);
    ORVEX_METHOD(GotCups);
    ORVEX_METHOD(getLbID);
}
