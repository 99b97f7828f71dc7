#include "Game/Flow/GameController.h"
#include <algorithm>
#include <limits>
#include "Game/Flow/Achievements/AchievementTable.h"
#include "Game/Flow/Achievements/AchievementsController.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/FlowSettings.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Flow/SaveData/SaveDataController.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Flow/Utilities/LevelEvent.h"
#include "Game/Flow/Utilities/PersistentData.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Input/CameraAdCheck.h"
#include "Game/Input/NormalCamera.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
constexpr int32_t kMaxChapters = 10;
constexpr int32_t kAnalyticsPopup = 6;
const char* const kRateMeModule = "MyRateMe";
// Achievements that a level whose time ran out no longer advances.
const char* const kTimedAchievements[] = {"99problems", "mindthegap", "fightbullies", "ownrules", "luckystrike"};

void Raise(OnResizeEvent& event)
{
    // A multicast list without handlers raises nothing.
    if (!event.IsEmpty())
        event();
}

GameServicesLink* Services() { return GameServicesLink::current; }
} // namespace

Ref<GameController> GameController::instance;
Outfit GameController::myTeamOutfit = Outfit::DEFAULT;
int32_t GameController::scrollToItemCoinShop = -1;
Outfit GameController::enemyTeamOutfit = Outfit::DEFAULT;
float GameController::soundTimer = 0.0f;
bool GameController::isAndroidTvBuild = false;
bool GameController::adsAway = false;
bool GameController::canUseVibrationOnThisAndroidVersion = false;
bool GameController::askedForGpgsThisRound = false;
OnAdsDisableEvent GameController::OnAdsDisable;
OnResizeEvent GameController::OnResize;
OnResizeEvent GameController::OnResizePlayersInMenu;

const std::vector<std::pair<Outfit, int32_t>>& GameController::outfitPrices()
{
    static const std::vector<std::pair<Outfit, int32_t>> prices = {
        {Outfit::DEFAULT, 0},
        {Outfit::SECOND, 1000},
        {Outfit::HAWAII, 3000},
        {Outfit::SUIT, 4000},
        {Outfit::BUNNY, 6000},
        {Outfit::OKTOBERFEST, 9000},
        {Outfit::HELLOWEEN_JACKOLANTERN, 7500},
        {Outfit::HELLOWEEN_MUMMY, 7500},
        {Outfit::HELLOWEEN_SKELETON, 7500},
    };
    return prices;
}

void GameController::ResetStatics()
{
    instance = nullptr;
    myTeamOutfit = enemyTeamOutfit = Outfit::DEFAULT;
    scrollToItemCoinShop = -1;
    soundTimer = 0.0f;
    isAndroidTvBuild = adsAway = canUseVibrationOnThisAndroidVersion = askedForGpgsThisRound = false;
    OnAdsDisable = OnAdsDisableEvent();
    OnResize = OnResizeEvent();
    OnResizePlayersInMenu = OnResizeEvent();
}

// ---- start-up and frames ----

void GameController::Awake()
{
    if (instance)
    {
        OrvexEngine::Object::Destroy(get_gameObject());
        return;
    }
    instance = this;
    OrvexEngine::Object::DontDestroyOnLoad(get_gameObject());
    DebugQRT::Log(ScriptString("GAMECONTROLLER"));

    oldWidthInPix = OrvexEngine::Screen::get_width();
    oldHeightInPix = OrvexEngine::Screen::get_height();
    currentGameStateGetter = GameState::MENU;
    maxChapters = kMaxChapters;
    OrvexEngine::Application::set_runInBackground(false);
    StopAllCoroutines();

    saveGamePath = SoccerUtilities::GetSaveGamePath();
    LoadSaveGame();

    chapterCups.assign(size_t(maxChapters), 0);
    UpdateCupVars();

    // One report of outfits bought before analytics counted them.
    if (Settings().analyticsEnabled && Settings().analyticsConversionRate == 0)
    {
        for (const TeamSaveData& team : currentSaveDataContainer->teamData)
            for (const CostumeSaveData& costume : team.boughtCostumes)
                if (costume.id != 0)
                    SoccerUtilities::AnalyticsLogJerseyBoughtEvent(Outfit(costume.id));
        Settings().analyticsConversionRate = 1;
        WriteSaveGame();
    }

    InstantiateOnStart();
    SetTargetFrameRates();
    if (Services() != nullptr)
        Services()->StartServices("Data/Languages/Strings");
    LevelControllerLink::shuffleOpponentTeam = true;
    syncAvaillable = true;
    InitButtonHolders();

    set_appStartCount(get_appStartCount() + 1);
    WriteSaveGame();
}

void GameController::InstantiateOnStart()
{
    for (int32_t i = 0; !instantiatedOnStart.IsNull() && i < instantiatedOnStart.Length(); ++i)
        if (instantiatedOnStart.Get(i))
            OrvexEngine::Object::Instantiate(instantiatedOnStart.Get(i));
    Ref<OrvexEngine::Transform> self = get_transform();
    OrvexEngine::Vector3 at = self->get_position();
    std::vector<Ref<OrvexEngine::Transform>> children;
    for (int32_t i = 0; !instantiatedOnStartAsChild.IsNull() && i < instantiatedOnStartAsChild.Length(); ++i)
    {
        Ref<OrvexEngine::GameObject> prefab = instantiatedOnStartAsChild.Get(i);
        Ref<OrvexEngine::Transform> child;
        if (prefab)
        {
            Ref<OrvexEngine::GameObject> made = CastObject<OrvexEngine::GameObject>(
                OrvexEngine::Object::Instantiate(prefab, at, OrvexEngine::Quaternion::get_identity()));
            if (made)
            {
                child = made->get_transform();
                child->set_parent(self);
            }
        }
        children.push_back(child);
    }
    if (children.size() > 3 && children[3])
        children[3]->set_position(OrvexEngine::Vector3(at.x, at.y, -8.62f));
    if (children.size() > 2 && children[2])
        children[2]->set_position(OrvexEngine::Vector3(-10000.0f, 0.0f, 0.0f));
}

void GameController::Update()
{
    if (soundTimer <= 0.5f)
        soundTimer += OrvexEngine::Time::get_unscaledDeltaTime();
    else
        PersistentData::soundAllowed = true;
}

void GameController::LateUpdate() { CheckGameResize(); }

void GameController::CheckGameResize()
{
    if (MenusLink::current != nullptr && MenusLink::current->get_currentlySnapped())
        return;
    if (OrvexEngine::Screen::get_width() != oldWidthInPix || OrvexEngine::Screen::get_height() != oldHeightInPix)
        ResizeGame();
}

void GameController::ResizeGame()
{
    if (isApplicationOutOfFocus)
        return;
    oldWidthInPix = OrvexEngine::Screen::get_width();
    oldHeightInPix = OrvexEngine::Screen::get_height();
    if (currentGameStateGetter == GameState::INGAME)
        NormalCamera::ApplyNewScreenBorders();
    if (!adsAway)
    {
        if (Services() != nullptr)
            Services()->DisposeAds();
        InitAd();
    }
    Raise(OnResize);
}

void GameController::OnApplicationFocus(bool focusStatus) { isApplicationOutOfFocus = focusStatus; }

void GameController::OnLevelWasLoaded(int32_t level)
{
    currentGameStateGetter = GameState::MENU;
    if (MenusLink::current != nullptr)
        MenusLink::current->SetOverlayEnabled(false);
    if (LevelSceneLink::current != nullptr)
        LevelSceneLink::current->ClearSoundHelper();
    if (overrideLevelChanged)
        levelChanged = true;
    else if (level == PersistentData::lastLoadedLevel)
    {
        levelChanged = false;
        LevelControllerLink::shuffleOpponentTeam = false;
        Invoke("ShowAdsAfterLoadingScreen", 1.0f);
    }
    else
    {
        levelChanged = true;
        if (OrvexEngine::Application::get_loadedLevelName().View() != "LoadingScreen")
        {
            Invoke("ShowAdsAfterLoadingScreen", 1.0f);
            PersistentData::lastLoadedLevel = level;
        }
        LevelControllerLink::shuffleOpponentTeam = true;
    }
    overrideLevelChanged = false;
    InitButtonHolders();
}

// ---- save data ----

void GameController::LoadSaveGame()
{
    currentSaveDataContainer = SaveDataController::get_Instance().Load(std::string(saveGamePath.View()));
    if (!currentSaveDataContainer)
        currentSaveDataContainer.emplace();
    UnlockLevel(1, 1, true);
    if (!currentSaveDataContainer->playerSaveData)
    {
        PlayerSaveData& player = currentSaveDataContainer->playerSaveData.emplace();
        player.coins = 0;
        player.team = 1;
    }
    if (currentSaveDataContainer->settingsSaveData)
    {
        const SettingsSaveData& settings = *currentSaveDataContainer->settingsSaveData;
        musicEnabled = settings.musicEnabled;
        soundEnabled = settings.soundEnabled;
        vibrationEnabled = settings.vibrationEnabled;
        adsAway = settings.adsAway;
    }
    else
    {
        SettingsSaveData& settings = currentSaveDataContainer->settingsSaveData.emplace();
        settings.musicEnabled = settings.soundEnabled = settings.vibrationEnabled = true;
        adsAway = false;
        musicEnabled = soundEnabled = vibrationEnabled = true;
    }
    if (useAchievements)
        for (size_t i = 0; i < kAchievementCount; ++i)
            UpdateAchievement(kAchievementTable[i].key, 0.0f, kAchievementTable[i].goal, false);
    WriteSaveGame();
}

void GameController::WriteSaveGame()
{
    if (currentSaveDataContainer)
        SaveDataController::get_Instance().Save(&*currentSaveDataContainer, std::string(saveGamePath.View()));
}

PlayerSaveData& GameController::Player()
{
    if (!currentSaveDataContainer)
        currentSaveDataContainer.emplace();
    if (!currentSaveDataContainer->playerSaveData)
        currentSaveDataContainer->playerSaveData.emplace();
    return *currentSaveDataContainer->playerSaveData;
}

const PlayerSaveData& GameController::Player() const { return const_cast<GameController*>(this)->Player(); }

SettingsSaveData& GameController::Settings()
{
    if (!currentSaveDataContainer)
        currentSaveDataContainer.emplace();
    if (!currentSaveDataContainer->settingsSaveData)
        currentSaveDataContainer->settingsSaveData.emplace();
    return *currentSaveDataContainer->settingsSaveData;
}

const SettingsSaveData& GameController::Settings() const { return const_cast<GameController*>(this)->Settings(); }

// ---- coins and outfits ----

void (*GameController::beforeStampedCoinSave)() = nullptr;
void (*GameController::interstitialControllerStarter)() = nullptr;
void (*GameController::virtualCurrencyControllerStarter)() = nullptr;

namespace
{
// The purse holds what an int holds: a reward beyond saturates instead of wrapping.
int32_t SaturatedSum(int32_t coins, int32_t reward)
{
    const int64_t sum = int64_t(coins) + int64_t(reward);
    return int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
} // namespace

void GameController::AddCoinReward(int32_t reward)
{
    if (reward == 0 || !instance)
        return;
    instance->set_PlayerCoins(SaturatedSum(instance->get_PlayerCoins(), reward));
    instance->WriteSaveGame();
}

bool GameController::AddStampedCoinReward(int32_t reward, const std::string& issued)
{
    if (!instance || issued.empty())
        return false;
    if (!instance->currentSaveDataContainer)
        instance->currentSaveDataContainer.emplace();
    std::vector<RewardStampSaveData>& stamps = instance->currentSaveDataContainer->rewardStamps;
    for (const RewardStampSaveData& stamp : stamps)
        if (stamp.issued && *stamp.issued == issued)
            return true;
    if (reward <= 0)
        return false;
    instance->set_PlayerCoins(SaturatedSum(instance->get_PlayerCoins(), reward));
    stamps.push_back(RewardStampSaveData{issued});
    if (stamps.size() > kKeptRewardStamps)
        stamps.erase(stamps.begin(), stamps.end() - long(kKeptRewardStamps));
    if (beforeStampedCoinSave != nullptr)
        beforeStampedCoinSave();
    instance->WriteSaveGame();
    return true;
}

void GameController::InitInterstitialController()
{
    if (interstitialControllerStarter != nullptr)
        interstitialControllerStarter();
}

void GameController::InitVirtualCurrencyController()
{
    if (virtualCurrencyControllerStarter != nullptr)
        virtualCurrencyControllerStarter();
}

int32_t GameController::GetOutFitPrice(Outfit outfit)
{
    for (const auto& [entry, price] : outfitPrices())
        if (entry == outfit)
            return price;
    DebugQRT::LogError(ScriptString(std::string("No price for '") + OutfitName(outfit) + "' found."));
    return 0;
}

int32_t GameController::GetOutfitCount() { return int32_t(outfitPrices().size()); }

void GameController::UnlockOutfit(int32_t team, int32_t outfit)
{
    std::vector<TeamSaveData>& teams = currentSaveDataContainer->teamData;
    auto found = std::find_if(teams.begin(), teams.end(), [&](const TeamSaveData& t) { return t.ID == team; });
    if (found == teams.end())
    {
        teams.emplace_back(team);
        found = teams.end() - 1;
    }
    found->boughtCostumes.emplace_back(outfit);
    WriteSaveGame();
}

bool GameController::IsOutfitUnlocked(int32_t team, int32_t outfit) const
{
    // The second kit is bought per team; every other outfit for all teams at once.
    int32_t owner = outfit == int32_t(Outfit::SECOND) ? team : 0;
    for (const TeamSaveData& record : currentSaveDataContainer->teamData)
        if (record.ID == owner)
            return std::any_of(record.boughtCostumes.begin(), record.boughtCostumes.end(),
                               [&](const CostumeSaveData& c) { return c.id == outfit; });
    return false;
}

void GameController::ShowShopTeaser(const ScriptString& nextLevel)
{
    levelAfterShopScreen = nextLevel;
    for (int32_t outfit = 0; outfit < GetOutfitCount(); ++outfit)
    {
        // A free outfit is worn without being bought (a fresh save owns none), so it is never
        // something to sell.
        if (GetOutFitPrice(Outfit(outfit)) == 0)
            continue;
        int32_t team = outfit == 1 ? get_currentTeam() : 0;
        if (!IsOutfitUnlocked(team, outfit))
        {
            DebugQRT::Log(ScriptString("Loading shop screen"));
            SoccerUtilities::LoadLevel("ShopPopupScreen", true);
            return;
        }
    }
    DebugQRT::Log(ScriptString("Loading level after lock screen directly"));
    SoccerUtilities::LoadLevel(levelAfterShopScreen, true);
}

void GameController::FacebookLikedUs()
{
    if (Services() != nullptr)
        Services()->LogEvent("LIKE_US_ON_FACEBOOK_BUTTON_PRESSED", {}, "");
    bool alreadyLiked = instance && instance->get_GetLikedUsStatus();
    if (FlowSettings::likeUsAddress.empty())
        DebugQRT::LogError(ScriptString("No like-us address is set"));
    else
        OrvexEngine::Application::OpenURL(ScriptString(FlowSettings::likeUsAddress));
    // The reward is paid once: a second press only opens the page again. The flag and the
    // coins reach the file in one write, so neither is kept without the other.
    if (!instance || alreadyLiked)
        return;
    instance->Settings().likedUs = true;
    instance->set_PlayerCoins(instance->get_PlayerCoins() + 100);
    instance->WriteSaveGame();
}

void GameController::SetScrollToItemCoinShop(int32_t item)
{
    if (item == 1 || item == 2)
        scrollToItemCoinShop = item;
}

void GameController::SetLikedUs(bool liked)
{
    Settings().likedUs = liked;
    WriteSaveGame();
}

// ---- balls ----

bool GameController::WasBallAlreadyUsed(int32_t ballId)
{
    if (!instance)
        return false;
    for (const BallUsedForFreeSaveData& ball : instance->currentSaveDataContainer->ballUsedList)
        if (ball.ID == ballId)
            return ball.isUsed;
    return false;
}

void GameController::SetBallUsedForFree(int32_t ballId)
{
    if (!instance)
        return;
    std::vector<BallUsedForFreeSaveData>& balls = instance->currentSaveDataContainer->ballUsedList;
    auto found = std::find_if(balls.begin(), balls.end(), [&](const BallUsedForFreeSaveData& b) { return b.ID == ballId; });
    if (found != balls.end())
        found->isUsed = true;
    else
        balls.emplace_back(ballId, true);
    // Written either way, so a used ball stays used after a restart.
    instance->WriteSaveGame();
}

// ---- levels ----

LevelSaveData* GameController::FindLevel(int32_t chapter, int32_t id)
{
    for (LevelSaveData& level : currentSaveDataContainer->levelSaveData)
        if (level.chapter == chapter && level.id == id)
            return &level;
    return nullptr;
}

const LevelSaveData* GameController::FindLevel(int32_t chapter, int32_t id) const
{
    return const_cast<GameController*>(this)->FindLevel(chapter, id);
}

void GameController::UnlockLevel(int32_t chapter, int32_t id, bool writeSaveGame)
{
    if (CheckLevelUnlockStatus(chapter, id))
        return;
    currentSaveDataContainer->levelSaveData.push_back(LevelSaveData{chapter, id, 0, 0.0f});
    if (writeSaveGame)
        WriteSaveGame();
}

void GameController::UnlockNextLevel()
{
    if (currentLevel < maxLevels)
        UnlockLevel(currentChapter, currentLevel + 1, true);
}

bool GameController::CheckLevelUnlockStatus(int32_t chapter, int32_t id) const { return FindLevel(chapter, id) != nullptr; }
bool GameController::CheckChapterUnlockStatus(int32_t chapter) const { return FindLevel(chapter, 1) != nullptr; }

int32_t GameController::GetLastUnlockedLevel(int32_t chapter) const
{
    for (int32_t level = 1; level <= maxLevels; ++level)
        if (!CheckLevelUnlockStatus(chapter, level))
            return level - 1;
    return -1;
}

int32_t GameController::GetLastUnlockedChapter() const
{
    if (maxChapters < 1)
        return maxChapters;
    for (int32_t chapter = 1; chapter <= maxChapters; ++chapter)
        if (!CheckChapterUnlockStatus(chapter))
            return chapter - 1;
    return maxChapters;
}

bool GameController::IsLevelCompleted(int32_t chapter, int32_t level) const
{
    const LevelSaveData* record = FindLevel(chapter, level);
    return record != nullptr && record->time != 0.0f;
}

void GameController::SaveLevel(int32_t chapter, int32_t id, int32_t cups, float time)
{
    std::vector<LevelSaveData>& levels = currentSaveDataContainer->levelSaveData;
    auto found = std::find_if(levels.begin(), levels.end(),
                              [&](const LevelSaveData& l) { return l.chapter == chapter && l.id == id; });
    if (found != levels.end())
        levels.erase(found);
    levels.push_back(LevelSaveData{chapter, id, cups, time});
    WriteSaveGame();
    UpdateCupVars();
}

void GameController::RemoveSavedLevel(int32_t chapter, int32_t id)
{
    std::vector<LevelSaveData>& levels = currentSaveDataContainer->levelSaveData;
    auto found = std::find_if(levels.begin(), levels.end(),
                              [&](const LevelSaveData& l) { return l.chapter == chapter && l.id == id; });
    if (found != levels.end())
        levels.erase(found);
}

void GameController::DeleteAllLocalHighscores() { currentSaveDataContainer->levelSaveData.clear(); }

void GameController::SetScoreTime(int32_t chapter, int32_t id, float time)
{
    if (LevelSaveData* record = FindLevel(chapter, id))
        record->time = time;
    WriteSaveGame();
}

float GameController::GetTime(int32_t chapter, int32_t id) const
{
    const LevelSaveData* record = FindLevel(chapter, id);
    return record != nullptr ? record->time : 0.0f;
}

int32_t GameController::GetCups(int32_t chapter, int32_t id) const
{
    const LevelSaveData* record = FindLevel(chapter, id);
    return record != nullptr ? record->cups : 0;
}

int32_t GameController::GetChapterCups(int32_t chapter) const
{
    int32_t cups = 0;
    for (int32_t level = 0; level <= 10; ++level)
        cups += GetCups(chapter, level);
    return cups;
}

int32_t GameController::GetAllCups() const
{
    int32_t cups = 0;
    for (int32_t chapter = 0; chapter <= maxChapters; ++chapter)
        for (int32_t level = 0; level <= maxLevels; ++level)
            cups += GetCups(chapter, level);
    return cups;
}

void GameController::UpdateCupVars()
{
    allCups = GetAllCups();
    for (size_t i = 0; i < chapterCups.size(); ++i)
        chapterCups[i] = GetChapterCups(int32_t(i) + 1);
}

void GameController::UnlockAfterhighscoreSync(int32_t maxChapter)
{
    for (int32_t chapter = 1; chapter <= maxChapter; ++chapter)
    {
        int32_t last = GetLastUnlockedLevel(chapter);
        if (last >= 1)
            SaveLevel(chapter, last + 1, 0, 0.0f);
        else if (last == -1 && chapter < maxChapter && !CheckChapterUnlockStatus(chapter + 1))
            SaveLevel(chapter + 1, 1, 0, 0.0f);
    }
    WriteSaveGame();
}

const ChapterScoreData* GameController::GetChapterSet(int32_t chapter) const
{
    for (const ChapterScoreData& score : currentSaveDataContainer->chapterScoreData)
        if (score.chapter == chapter)
            return &score;
    return nullptr;
}

int32_t GameController::ChapterAllScore(int32_t chapter) const
{
    int32_t score = 0;
    for (int32_t level = 1; level <= maxLevels; ++level)
        score += OrvexEngine::Mathf::RoundToInt(GetTime(chapter, level) * 100.0f);
    return score;
}

void GameController::UpdateScoresInSaveGame(bool write)
{
    for (int32_t chapter = 1; chapter <= maxChapters; ++chapter)
        if (ChapterScoreData* record = const_cast<ChapterScoreData*>(GetChapterSet(chapter)))
            record->score = std::max(record->score, ChapterAllScore(chapter));
    if (write)
        WriteSaveGame();
}

void GameController::UpdateScoresInChapterX(int32_t chapter, bool write)
{
    if (ChapterScoreData* record = const_cast<ChapterScoreData*>(GetChapterSet(chapter)))
        record->score = ChapterAllScore(chapter);
    if (write)
        WriteSaveGame();
}

// ---- achievements ----

AchievementSaveData* GameController::FindAchievement(std::string_view id)
{
    for (AchievementSaveData& record : currentSaveDataContainer->achievementList)
        if (record.ID && *record.ID == id)
            return &record;
    return nullptr;
}

const AchievementSaveData* GameController::FindAchievement(std::string_view id) const
{
    return const_cast<GameController*>(this)->FindAchievement(id);
}

void GameController::UpdateAchievement(const ScriptString& id, float progress, float goal, bool writeSaveGame)
{
    std::string_view key = id.View();
    if (currentGameStateGetter == GameState::INGAME && LevelInformation::instance &&
        LevelInformation::instance->GetCurrentGametimeAsFloat() <= 0.0f)
        for (const char* timed : kTimedAchievements)
            if (key == timed)
                return;
    AchievementSaveData* changed = nullptr;
    for (AchievementSaveData& record : currentSaveDataContainer->achievementList)
        if (record.ID && *record.ID == key && (record.Progress < progress || record.Goal != goal))
        {
            changed = &record;
            break;
        }
    if (changed != nullptr)
    {
        if (key == "worldchampion" && changed->Progress == changed->Goal)
            changed->Progress = goal;
        if (progress > changed->Progress)
            changed->Progress = progress;
        changed->Goal = goal;
        if (changed->Progress > goal)
            changed->Progress = goal;
    }
    else if (FindAchievement(key) == nullptr)
        currentSaveDataContainer->achievementList.emplace_back(std::string(key), progress, goal);
    if (writeSaveGame)
        WriteSaveGame();
}

float GameController::GetAchievementProgress(const ScriptString& id) const
{
    const AchievementSaveData* record = FindAchievement(id.View());
    return record != nullptr ? record->Progress : 0.0f;
}

float GameController::GetAchievementGoal(const ScriptString& id) const
{
    const AchievementSaveData* record = FindAchievement(id.View());
    return record != nullptr ? record->Goal : 0.0f;
}

void GameController::SaveAchievementProgress(const ScriptString& id, float progress)
{
    if (!instance)
        return;
    AchievementSaveData* record = instance->FindAchievement(id.View());
    if (record == nullptr || record->Progress == progress)
        return;
    record->Progress = progress;
    instance->WriteSaveGame();
}

int32_t GameController::GetUnlockedAchievementsCount() const
{
    return int32_t(std::count_if(currentSaveDataContainer->achievementList.begin(),
                                 currentSaveDataContainer->achievementList.end(),
                                 [](const AchievementSaveData& a) { return a.Progress == a.Goal; }));
}

void GameController::UpdateLocalAchievementProgress(const ScriptString& key, float add)
{
    if (instance && instance->useAchievements && AchievementsController::instance)
        AchievementsController::instance->UpdateLocalAchievementProgress(key, add);
}

void GameController::UpdateLocalAchievementProgressDirect(const ScriptString& key, float value)
{
    if (instance && instance->useAchievements && AchievementsController::instance)
        AchievementsController::instance->UpdateLocalAchievementProgressDirect(key, value);
}

void GameController::SaveAchievementsToSaveGame()
{
    if (instance && instance->useAchievements)
        AchievementsController::SaveAchievementsToSaveGame();
}

// ---- settings ----

void GameController::SetMusicEnabled(bool enabled)
{
    musicEnabled = Settings().musicEnabled = enabled;
    WriteSaveGame();
}

void GameController::SetSoundEnabled(bool enabled)
{
    soundEnabled = Settings().soundEnabled = enabled;
    WriteSaveGame();
}

void GameController::SetVibrationEnabled(bool enabled)
{
    vibrationEnabled = Settings().vibrationEnabled = enabled;
    WriteSaveGame();
}

void GameController::SetAdsAway(bool state, bool writeSavegame)
{
    if (!state)
        return;
    SetAdsVisible(false, false);
    if (Services() != nullptr)
        Services()->DisposeAds();
    adsAway = true;
    Settings().adsAway = true;
    if (writeSavegame)
        WriteSaveGame();
    if (!OnAdsDisable.IsEmpty())
        OnAdsDisable();
}

void GameController::RequestAnalyticsPermission()
{
    if (!Settings().askedForAnalytics && MenusLink::current != nullptr)
        MenusLink::current->ShowPopup(kAnalyticsPopup);
}

// ---- pause, rewards, ads, screen, dialogs ----

void GameController::StopTimeAndDisableElements()
{
    if (LevelControllerLink::current != nullptr)
        LevelControllerLink::current->SetState(LevelState::PAUSE);
}

void GameController::ReleaseTimeAndEnableElements()
{
    if (LevelControllerLink::current != nullptr)
        LevelControllerLink::current->SetLastState();
}

void GameController::AddTimeReward(int32_t percent)
{
    LevelControllerLink* level = LevelControllerLink::current;
    if (percent == 0 || level == nullptr)
        return;
    // Whole numbers: in floats 5 s at +30 % came to 6.4999 and rounded down.
    const int64_t scaled = int64_t(level->get_maxPlayTime()) * (int64_t(percent) + 100);
    const int64_t rounded = scaled >= 0 ? (scaled + 50) / 100 : -((-scaled + 50) / 100);
    const int64_t lowest = std::numeric_limits<int32_t>::min();
    const int64_t highest = std::numeric_limits<int32_t>::max();
    const int32_t seconds = int32_t(std::clamp(rounded, lowest, highest));
    level->set_maxPlayTime(seconds);
    if (LevelInformation::instance)
        LevelInformation::instance->SetGameTime(float(seconds));
}

void GameController::InitAd()
{
    if (Services() == nullptr)
        return;
    Services()->InitAds();
    if (!Services()->GetAdVisibility())
    {
        Services()->RequestAd();
        SetAdsVisible(true, true);
    }
}

void GameController::SetAdsVisible(bool visible, bool resize)
{
    if (Services() != nullptr)
        Services()->SetAdVisibility(visible);
    if (!resize || !instance)
        return;
    instance->adHeight = Services() != nullptr ? Services()->GetAdHeight() : 0.0f;
    instance->CheckAllCamsForAds();
    Raise(OnResize);
    NormalCamera::ApplyNewScreenBorders();
}

void GameController::ShowAdsAfterLoadingScreen()
{
    if (!adsAway)
        SetAdsVisible(true, false);
}

void GameController::QueryLoadAdsAfterLoadingScreen() { Invoke("ShowAdsAfterLoadingScreen", 1.0f); }

void GameController::CheckAllCamsForAds()
{
    CameraAdCheck::CheckAllCamsForAds(false);
}

void GameController::SetDeactivateAdsOnSnapView(bool deactivate)
{
    SetAdsVisible(!deactivate, false);
    CameraAdCheck::CheckAllCamsForAds(deactivate);
}

void GameController::CallResizePlayersInMenu()
{
    DebugQRT::Log(ScriptString("Resize Players in Menu"));
    Raise(OnResizePlayersInMenu);
}

void GameController::InitButtonHolders()
{
    if (MenusLink::current != nullptr)
        MenusLink::current->InitButtonHolders();
}

void GameController::SetTargetFrameRates()
{
    OrvexEngine::RuntimePlatform platform = OrvexEngine::Application::get_platform();
    bool phone = platform == OrvexEngine::RuntimePlatform::IPhonePlayer || platform == OrvexEngine::RuntimePlatform::Android;
    OrvexEngine::Application::set_targetFrameRate(phone ? 60 : 300);
}

bool GameController::onDefaultRequestClicked()
{
    if (Services() != nullptr)
        Services()->RequestDialog(0, kRateMeModule);
    return true;
}

void GameController::onCustomRequestClicked()
{
    if (Services() != nullptr)
        Services()->RequestDialog(1, kRateMeModule);
}

bool GameController::onForceRequestClicked()
{
    if (Services() != nullptr)
        Services()->RequestDialog(2, kRateMeModule);
    return true;
}

void GameController::OnDialogButtonPressed(const ScriptString& moduleId, int32_t)
{
    if (MenusLink::current != nullptr)
        MenusLink::current->SetButtonsAllowed(true);
    if (moduleId.View() == kRateMeModule && currentGameStateGetter == GameState::INGAME)
        ReleaseTimeAndEnableElements();
}

void GameController::OnPlayButtonClicked(const ScriptString&)
{
    if (OrvexEngine::Application::get_loadedLevelName().View() == "MoreGames")
        OrvexEngine::Application::LoadLevel(OrvexEngine::Application::get_loadedLevel() + 1);
}

// ---- properties ----

GameState GameController::get_currentGameState() { return instance ? instance->currentGameStateGetter : GameState::MENU; }
void GameController::set_currentGameState(GameState state)
{
    if (instance)
        instance->currentGameStateGetter = state;
}
int32_t GameController::get_currentTeam() const { return Player().team; }
void GameController::set_currentTeam(int32_t team) { Player().team = team; }
int32_t GameController::get_PlayerCoins() const { return Player().coins; }
void GameController::set_PlayerCoins(int32_t coins) { Player().coins = coins; }
bool GameController::get_AnalyticsUsedGamePad() const { return Player().usedGamepad; }
void GameController::set_AnalyticsUsedGamePad(bool used) { Player().usedGamepad = used; }
int32_t GameController::get_appStartCount() const { return Settings().appStartCount; }
void GameController::set_appStartCount(int32_t count) { Settings().appStartCount = count; }
std::vector<AchievementSaveData>& GameController::get_AchievementData() { return currentSaveDataContainer->achievementList; }
void GameController::set_AchievementData(const std::vector<AchievementSaveData>& list)
{
    if (&list != &currentSaveDataContainer->achievementList)
        currentSaveDataContainer->achievementList = list;
}
bool GameController::get_GetLikedUsStatus() const { return Settings().likedUs; }
bool GameController::GetAskedForAnalytics() const { return Settings().askedForAnalytics; }
bool GameController::GetAnalyticsEnabled() const { return Settings().analyticsEnabled; }
void GameController::SetAnalyticsEnabled(bool enabled) { Settings().analyticsEnabled = enabled; }
void GameController::SetAnalyticsAsked(bool asked) { Settings().askedForAnalytics = asked; }
} // namespace Game

using Game::GameController;
ORVEX_SCRIPT_CLASS(GameController, kGameImageName, "", "GameController", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(LateUpdate);
    ORVEX_METHOD(OnLevelWasLoaded);
    ORVEX_METHOD(OnApplicationFocus);
    ORVEX_METHOD(OnDisable);
    ORVEX_METHOD(LoadSaveGame);
    ORVEX_METHOD(WriteSaveGame);
    ORVEX_METHOD(SavePlayerCoins);
    ORVEX_METHOD(SavePlayerTeam);
    ORVEX_METHOD(AddCoinReward);
    ORVEX_METHOD(GetOutFitPrice);
    ORVEX_METHOD(GetOutfitCount);
    ORVEX_METHOD(UnlockOutfit);
    ORVEX_METHOD(IsOutfitUnlocked);
    ORVEX_METHOD(ShowShopTeaser);
    ORVEX_METHOD(FacebookLikedUs);
    ORVEX_METHOD(SetScrollToItemCoinShop);
    ORVEX_METHOD(GetScrollToItemCoinShop);
    ORVEX_METHOD(SetLikedUs);
    ORVEX_METHOD(WasBallAlreadyUsed);
    ORVEX_METHOD(SetBallUsedForFree);
    ORVEX_METHOD(UnlockLevel);
    ORVEX_METHOD(UnlockNextLevel);
    ORVEX_METHOD(CheckLevelUnlockStatus);
    ORVEX_METHOD(CheckChapterUnlockStatus);
    ORVEX_METHOD(GetLastUnlockedLevel);
    ORVEX_METHOD(GetLastUnlockedChapter);
    ORVEX_METHOD(IsLevelCompleted);
    ORVEX_METHOD(SaveLevel);
    ORVEX_METHOD(RemoveSavedLevel);
    ORVEX_METHOD(DeleteAllLocalHighscores);
    ORVEX_METHOD(SetScoreTime);
    ORVEX_METHOD(GetTime);
    ORVEX_METHOD(GetCups);
    ORVEX_METHOD(GetChapterCups);
    ORVEX_METHOD(GetAllCups);
    ORVEX_METHOD(UpdateCupVars);
    ORVEX_METHOD(UnlockAfterhighscoreSync);
    ORVEX_METHOD(ChapterAllScore);
    ORVEX_METHOD(UpdateScoresInSaveGame);
    ORVEX_METHOD(UpdateScoresInChapterX);
    ORVEX_METHOD(UpdateAchievement);
    ORVEX_METHOD(GetAchievementProgress);
    ORVEX_METHOD(GetAchievementGoal);
    ORVEX_METHOD(SaveAchievementProgress);
    ORVEX_METHOD(GetUnlockedAchievementsCount);
    ORVEX_METHOD(UpdateLocalAchievementProgress);
    ORVEX_METHOD(UpdateLocalAchievementProgressDirect);
    ORVEX_METHOD(SaveAchievementsToSaveGame);
    ORVEX_METHOD(SetMusicEnabled);
    ORVEX_METHOD(SetSoundEnabled);
    ORVEX_METHOD(SetVibrationEnabled);
    ORVEX_METHOD(SetAdsAway);
    ORVEX_METHOD(RequestAnalyticsPermission);
    ORVEX_METHOD(StopTimeAndDisableElements);
    ORVEX_METHOD(ReleaseTimeAndEnableElements);
    ORVEX_METHOD(AddTimeReward);
    ORVEX_METHOD(InitAd);
    ORVEX_METHOD(SetAdsVisible);
    ORVEX_METHOD(GetAdHeight);
    ORVEX_METHOD(ShowAdsAfterLoadingScreen);
    ORVEX_METHOD(QueryLoadAdsAfterLoadingScreen);
    ORVEX_METHOD(CheckAllCamsForAds);
    ORVEX_METHOD(SetDeactivateAdsOnSnapView);
    ORVEX_METHOD(CallResizePlayersInMenu);
    ORVEX_METHOD(InitInterstitialController);
    ORVEX_METHOD(InitVirtualCurrencyController);
    ORVEX_METHOD(InitButtonHolders);
    ORVEX_METHOD(SetTargetFrameRates);
    ORVEX_METHOD(onDefaultRequestClicked);
    ORVEX_METHOD(onCustomRequestClicked);
    ORVEX_METHOD(onForceRequestClicked);
    ORVEX_METHOD(OnAdReceived);
    ORVEX_METHOD(OnAdFailed);
    ORVEX_METHOD(OnPresentAd);
    ORVEX_METHOD(OnAdDismissed);
    ORVEX_METHOD(OnLeaveApplication);
    ORVEX_METHOD(OnDialogButtonPressed);
    ORVEX_METHOD(OnPlayButtonClicked);
    ORVEX_METHOD(ChangeViewState);
    ORVEX_METHOD(CheckLoginOnStart);
    ORVEX_METHOD(InstLivetile);
    ORVEX_METHOD(get_currentGameState);
    ORVEX_METHOD(set_currentGameState);
    ORVEX_METHOD(get_currentTeam);
    ORVEX_METHOD(set_currentTeam);
    ORVEX_METHOD(get_PlayerCoins);
    ORVEX_METHOD(set_PlayerCoins);
    ORVEX_METHOD(get_currentChapter);
    ORVEX_METHOD(set_currentChapter);
    ORVEX_METHOD(get_currentLevel);
    ORVEX_METHOD(set_currentLevel);
    ORVEX_FIELD(instantiatedOnStart);
    ORVEX_FIELD(instantiatedOnStartAsChild);
    ORVEX_FIELD(analyticsPopupPrefab);
    ORVEX_FIELD(w8LiveTilePrefab);
}
