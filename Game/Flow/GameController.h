#pragma once
// The one global game object of a run: survives every scene, owns the loaded save data
// (coins, team, settings, unlocked levels with their cups and times, outfits, free balls and
// achievement records) and writes all of it back after every change that must persist.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "Game/Flow/Outfit.h"
#include "Game/Flow/SaveData/SaveDataRecords.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptDelegate.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Behaviour.h"

namespace Game
{
typedef ScriptDelegate<void()> OnAdsDisableEvent;
typedef ScriptDelegate<void()> OnResizeEvent;

class GameController : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(GameController)
public:
    // Frame callbacks.
    void Awake();
    void Update();
    void LateUpdate();
    void OnLevelWasLoaded(int32_t level);
    void OnApplicationFocus(bool focusStatus);
    void OnDisable() {}

    // Save data.
    void LoadSaveGame();
    void WriteSaveGame();
    void SavePlayerCoins() { WriteSaveGame(); }
    void SavePlayerTeam() { WriteSaveGame(); }

    // Coins and outfits.
    static void AddCoinReward(int32_t reward);
    // Coins the rewards server issued under a stamp: credited and saved with the stamp in one
    // write of the save file, unless the save already holds that stamp. True when the save
    // holds the stamp afterwards (the server may then be told); false when nothing is saved.
    static bool AddStampedCoinReward(int32_t reward, const std::string& issued);
    // Stamps kept in the save, newest last; older ones drop out.
    static constexpr size_t kKeptRewardStamps = 64;
    // Runs after a stamped credit is in memory and before it is written (tests).
    static void (*beforeStampedCoinSave)();
    static int32_t GetOutFitPrice(Outfit outfit);
    static int32_t GetOutfitCount();
    void UnlockOutfit(int32_t team, int32_t outfit);
    bool IsOutfitUnlocked(int32_t team, int32_t outfit) const;
    void ShowShopTeaser(const ScriptString& nextLevel);
    static void FacebookLikedUs();
    // The coin shop's starting item: 1 the second, 2 the last; other values change nothing.
    // Negative until set: the shop then starts on its last item.
    static void SetScrollToItemCoinShop(int32_t item);
    static int32_t GetScrollToItemCoinShop() { return scrollToItemCoinShop; }
    void SetLikedUs(bool liked);

    // Balls used for free.
    static bool WasBallAlreadyUsed(int32_t ballId);
    static void SetBallUsedForFree(int32_t ballId);

    // Levels, cups and times.
    void UnlockLevel(int32_t chapter, int32_t id, bool writeSaveGame);
    void UnlockNextLevel();
    bool CheckLevelUnlockStatus(int32_t chapter, int32_t id) const;
    bool CheckChapterUnlockStatus(int32_t chapter) const;
    int32_t GetLastUnlockedLevel(int32_t chapter) const;
    int32_t GetLastUnlockedChapter() const;
    bool IsLevelCompleted(int32_t chapter, int32_t level) const;
    void SaveLevel(int32_t chapter, int32_t id, int32_t cups, float time);
    void RemoveSavedLevel(int32_t chapter, int32_t id);
    void DeleteAllLocalHighscores();
    void SetScoreTime(int32_t chapter, int32_t id, float time);
    float GetTime(int32_t chapter, int32_t id) const;
    int32_t GetCups(int32_t chapter, int32_t id) const;
    int32_t GetChapterCups(int32_t chapter) const;
    int32_t GetAllCups() const;
    void UpdateCupVars();
    void UnlockAfterhighscoreSync(int32_t maxChapter);
    const ChapterScoreData* GetChapterSet(int32_t chapter) const;
    int32_t ChapterAllScore(int32_t chapter) const;
    void UpdateScoresInSaveGame(bool write);
    void UpdateScoresInChapterX(int32_t chapter, bool write);

    // Achievement records.
    void UpdateAchievement(const ScriptString& id, float progress, float goal, bool writeSaveGame);
    float GetAchievementProgress(const ScriptString& id) const;
    float GetAchievementGoal(const ScriptString& id) const;
    static void SaveAchievementProgress(const ScriptString& id, float progress);
    int32_t GetUnlockedAchievementsCount() const;
    static void UpdateLocalAchievementProgress(const ScriptString& key, float add);
    static void UpdateLocalAchievementProgressDirect(const ScriptString& key, float value);
    static void SaveAchievementsToSaveGame();

    // Settings.
    void SetMusicEnabled(bool enabled);
    void SetSoundEnabled(bool enabled);
    void SetVibrationEnabled(bool enabled);
    void SetAdsAway(bool state, bool writeSavegame);
    void RequestAnalyticsPermission();

    // Level pause, ads, screen and dialogs.
    static void StopTimeAndDisableElements();
    static void ReleaseTimeAndEnableElements();
    static void AddTimeReward(int32_t percent);
    static void InitAd();
    static void SetAdsVisible(bool visible, bool resize);
    float GetAdHeight() const { return adHeight; }
    void ShowAdsAfterLoadingScreen();
    void QueryLoadAdsAfterLoadingScreen();
    void CheckAllCamsForAds();
    void SetDeactivateAdsOnSnapView(bool deactivate);
    static void CallResizePlayersInMenu();
    // Start the game's service controllers; the services' game library sets the starters.
    static void InitInterstitialController();
    static void InitVirtualCurrencyController();
    static void (*interstitialControllerStarter)();
    static void (*virtualCurrencyControllerStarter)();
    void InitButtonHolders();
    void SetTargetFrameRates();
    void CheckGameResize();
    void ResizeGame();
    bool onDefaultRequestClicked();
    void onCustomRequestClicked();
    bool onForceRequestClicked();
    void OnAdReceived() {}
    void OnAdFailed() {}
    void OnPresentAd() {}
    void OnAdDismissed() {}
    void OnLeaveApplication() {}
    void OnDialogButtonPressed(const ScriptString& moduleId, int32_t buttonNumber);
    void OnPlayButtonClicked(const ScriptString& moduleIdentifier);
    void ChangeViewState() {}
    void CheckLoginOnStart() {}
    void InstLivetile() {}

    // Properties over the save data; none of the setters writes the file.
    static GameState get_currentGameState();
    static void set_currentGameState(GameState state);
    int32_t get_currentTeam() const;
    void set_currentTeam(int32_t team);
    int32_t get_PlayerCoins() const;
    void set_PlayerCoins(int32_t coins);
    bool get_AnalyticsUsedGamePad() const;
    void set_AnalyticsUsedGamePad(bool used);
    int32_t get_appStartCount() const;
    void set_appStartCount(int32_t count);
    std::vector<AchievementSaveData>& get_AchievementData();
    void set_AchievementData(const std::vector<AchievementSaveData>& list);
    bool get_GetLikedUsStatus() const;
    bool GetAskedForAnalytics() const;
    bool GetAnalyticsEnabled() const;
    void SetAnalyticsEnabled(bool enabled);
    void SetAnalyticsAsked(bool asked);
    std::vector<TutorialSaveData>& get_GetTutorialSaveData() { return currentSaveDataContainer->tutorialData; }
    std::vector<BallUsedForFreeSaveData>& get_GetBallUsedSaveData() { return currentSaveDataContainer->ballUsedList; }
    ScriptString get_GetNextScene() const { return nextScene; }
    int32_t get_currentChapter() const { return currentChapter; }
    void set_currentChapter(int32_t chapter) { currentChapter = chapter; }
    int32_t get_currentLevel() const { return currentLevel; }
    void set_currentLevel(int32_t level) { currentLevel = level; }
    int32_t get_maxChapters() const { return maxChapters; }
    int32_t get_allCups() const { return allCups; }
    int32_t get_EnemyTeamID() const { return enemyTeamID; }
    void set_EnemyTeamID(int32_t team) { enemyTeamID = team; }

    // Instance fields, in declaration order.
    GameState currentGameStateGetter = GameState::MENU;
    ScriptString nextScene;
    ScriptArray<Ref<OrvexEngine::GameObject>> instantiatedOnStart;
    ScriptArray<Ref<OrvexEngine::GameObject>> instantiatedOnStartAsChild;
    Ref<OrvexEngine::GameObject> analyticsPopupPrefab;
    Ref<OrvexEngine::GameObject> w8LiveTilePrefab;
    bool usingKeyboardToControlMenu = false;
    bool overrideLevelChanged = false;
    bool levelChanged = false;
    bool restartedLevel = false;
    int32_t shopScreenCounter = 0;
    int32_t levelPlayedSinceLastShopScreen = 0;
    ScriptString saveGamePath;
    bool useAchievements = true;
    int32_t enemyTeamID = -1;
    int32_t maxLevels = 10;
    std::optional<SaveDataContainer> currentSaveDataContainer;
    bool isApplicationOutOfFocus = false;
    int32_t oldHeightInPix = 0;
    int32_t oldWidthInPix = 0;
    std::vector<int32_t> chapterCups;
    float adHeight = 0.0f;
    bool syncAvaillable = false;
    bool allMuted = false;
    bool soundEnabled = false;
    bool musicEnabled = false;
    bool vibrationEnabled = false;
    int32_t currentChapter = 0;
    int32_t currentLevel = 0;
    ScriptString mainMenuJumper;
    int32_t unlockingChapter = 0;
    ScriptString levelAfterShopScreen;
    int32_t maxChapters = 0;
    int32_t allCups = 0;

    static Ref<GameController> instance;
    static Outfit myTeamOutfit;
    static int32_t scrollToItemCoinShop;
    static Outfit enemyTeamOutfit;
    static float soundTimer;
    static bool isAndroidTvBuild;
    static bool adsAway;
    static bool canUseVibrationOnThisAndroidVersion;
    static bool askedForGpgsThisRound;
    static const std::vector<std::pair<Outfit, int32_t>>& outfitPrices();
    static OnAdsDisableEvent OnAdsDisable;
    static OnResizeEvent OnResize;
    static OnResizeEvent OnResizePlayersInMenu;

    // Back to a fresh run: no instance, static fields and events at their first values.
    static void ResetStatics();


private:
    LevelSaveData* FindLevel(int32_t chapter, int32_t id);
    const LevelSaveData* FindLevel(int32_t chapter, int32_t id) const;
    AchievementSaveData* FindAchievement(std::string_view id);
    const AchievementSaveData* FindAchievement(std::string_view id) const;
    PlayerSaveData& Player();
    const PlayerSaveData& Player() const;
    SettingsSaveData& Settings();
    const SettingsSaveData& Settings() const;
    void InstantiateOnStart();
};
} // namespace Game
