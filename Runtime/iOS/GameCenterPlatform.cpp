#include "Runtime/iOS/GameCenterPlatform.h"
#include <atomic>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include "Platform/GameService/LocalGameService.h"
#include "Platform/Host/HostMainQueue.h"
#include "Platform/Host/SystemLog.h"
#include "Platform/Host/SystemVersion.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include "Runtime/iOS/DeviceInfo.h"
#include "Runtime/iOS/GameCenterCallbackQueue.h"

namespace
{
GameCenterLocalPlayer* gLocalPlayer = nullptr;
std::atomic<bool> gShowCompletionBanner{false};
std::atomic<int> gPhotoCounter{0};
std::atomic<int> gDescriptionImageCounter{0};

// Completion handlers run on the service's thread while the main thread reports: the cache
// keeps its own lock.
std::mutex gCacheMutex;
std::unique_ptr<std::map<std::string, GameServiceAchievement>> gAchievementCache;

GameCenterScreen gScreen = kGameCenterNoScreen;
std::string gScreenCategory;
int32_t gScreenTimeScope = 0;

LocalGameService& Service()
{
    return GetLocalGameService();
}

// The service answers on a thread of its own; it is stopped and joined before the engine's
// memory goes away, in every program that reaches it through this bridge.
StaticInitCleanupRegistration s_StopServiceAtShutdown(nullptr, [](void*) { GetLocalGameService().Stop(); }, 1000);

// Answers reach script objects, which only the main thread may touch. The player's
// dispatcher hands them to the main thread already; without one they arrive on the service's
// thread and wait here for the main queue, with copies of what the service lent them.
template <class... Args, class Body> std::function<void(const Args&...)> OnMainThread(Body body)
{
    return [body](const Args&... args) {
        if (Thread::CurrentThreadIsMainThread())
        {
            body(args...);
            return;
        }
        PostToHostMainQueue([body, copied = std::make_tuple(Args(args)...)] { std::apply(body, copied); });
    };
}

LocalGameService::ImageHandler OnMainThreadWithImage(
    std::function<void(const GameServiceImage* image, const std::string& error)> body)
{
    auto posted = OnMainThread<std::optional<GameServiceImage>, std::string>(
        [body](const std::optional<GameServiceImage>& image, const std::string& error) {
            body(image ? &*image : nullptr, error);
        });
    return [posted](const GameServiceImage* image, const std::string& error) {
        posted(image != nullptr ? std::optional<GameServiceImage>(*image) : std::nullopt, error);
    };
}

bool Available()
{
    return GetGameCenterLocalPlayer().available;
}

bool PhotosSupported()
{
    return IsSystemVersionAtLeast("5.0");
}

// The date as the system describes it: "2015-03-01 12:00:00 +0000".
std::string DescribeDate(double seconds)
{
    const time_t whole = time_t(seconds);
    struct tm parts;
    gmtime_r(&whole, &parts);
    char text[64];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S +0000", &parts);
    return text;
}

GameCenterObject CreatePlaceholderUserImage()
{
    return CreateGameCenterTexture(76, 76, nullptr);
}

GameCenterObject CreateTextureFromImage(const GameServiceImage* image)
{
    if (image == nullptr)
        return CreateGameCenterTexture(0, 0, nullptr);
    return CreateGameCenterTexture(int(image->width), int(image->height), &image->png);
}

GameCenterObject UserImageFromPhotoResult(const GameServiceImage* photo, const std::string& error)
{
    if (error.empty() || photo != nullptr)
        return CreateTextureFromImage(photo);
    return CreatePlaceholderUserImage();
}

GcScoreData FillScoreData(const GameServiceScore& score)
{
    GcScoreData data;
    data.m_Category = score.category;
    data.m_ValueLow = uint32_t(uint64_t(score.value) & 0xFFFFFFFFu);
    data.m_ValueHigh = int32_t(uint64_t(score.value) >> 32);
    data.m_Date = int32_t(std::trunc(score.date));
    data.m_FormattedValue = score.formattedValue;
    data.m_PlayerID = score.playerID;
    data.m_Rank = score.rank;
    return data;
}

void TriggerUsersCallback(bool friends)
{
    if (friends)
        QueueGameCenterCallback("TriggerFriendsCallbackWrapper", 1);
    else
        QueueGameCenterCallback("TriggerUsersCallbackWrapper");
}

void ProcessUsers(const std::vector<GameServicePlayer>& players, bool friends)
{
    const int32_t count = int32_t(players.size());
    InvokeGameCenterCallback(friends ? "ClearFriends" : "ClearUsers", {count});
    const bool photos = PhotosSupported();
    for (int32_t i = 0; i < count; ++i)
    {
        GcUserProfileData record;
        record.userName = players[size_t(i)].alias;
        record.userID = players[size_t(i)].playerID;
        record.isFriend = players[size_t(i)].isFriend ? 1 : 0;
        record.image = photos ? nullptr : CreatePlaceholderUserImage();
        InvokeGameCenterCallback(friends ? "SetFriends" : "SetUser", {record, i});
        if (!photos)
            continue;
        Service().LoadPlayerPhoto(
            players[size_t(i)].playerID,
            OnMainThreadWithImage([i, count, friends](const GameServiceImage* photo, const std::string& error) {
                GameCenterObject image = UserImageFromPhotoResult(photo, error);
                InvokeGameCenterCallback(friends ? "SetFriendImage" : "SetUserImage", {image, i});
                if (++gPhotoCounter == count)
                {
                    gPhotoCounter = 0;
                    TriggerUsersCallback(friends);
                }
            }));
    }
    if (count == 0 || !photos)
        TriggerUsersCallback(friends);
}

void LoadUsers(const std::vector<std::string>& playerIDs, bool friends)
{
    if (playerIDs.empty())
    {
        TriggerUsersCallback(friends);
        return;
    }
    if (!Available())
        return;
    Service().LoadPlayers(playerIDs, OnMainThread<std::vector<GameServicePlayer>, std::string>(
                                         [friends](const std::vector<GameServicePlayer>& players, const std::string& error) {
                                             if (!error.empty() || players.empty())
                                                 TriggerUsersCallback(friends);
                                             else
                                                 ProcessUsers(players, friends);
                                         }));
}

void Report(const GameServiceAchievement& achievement)
{
    Service().ReportAchievement(achievement, [](const std::string& error) {
        QueueGameCenterCallback("ProgressCallbackWrapper", error.empty() ? 1 : 0);
    });
}

// With the cache lock held.
void ReportProgressWithCache(const std::string& identifier, double progress)
{
    std::map<std::string, GameServiceAchievement>& cache = *gAchievementCache;
    auto found = cache.find(identifier);
    if (found != cache.end())
    {
        GameServiceAchievement& achievement = found->second;
        if (achievement.percentComplete >= 100.0 || achievement.percentComplete >= progress)
        {
            SystemLog("Already reported %s\n", identifier.c_str());
            QueueGameCenterCallback("ProgressCallbackWrapper", 0);
            return;
        }
        achievement.percentComplete = progress;
        Report(achievement);
        return;
    }
    LogPrintf("Looking for %s, cache count is %zu\n", identifier.c_str(), cache.size());
    GameServiceAchievement achievement;
    achievement.identifier = identifier;
    achievement.percentComplete = progress;
    if (PhotosSupported())
        achievement.showsCompletionBanner = gShowCompletionBanner;
    cache[identifier] = achievement;
    Report(achievement);
}

struct LeaderboardLoad
{
    GameServiceLeaderboardQuery query;
    std::atomic<bool> loading{false};
};

void LoadLeaderboardScores(const std::shared_ptr<LeaderboardLoad>& load, GameCenterObject owner)
{
    if (!Available())
        return;
    load->loading = true;
    Service().LoadScores(load->query, OnMainThread<GameServiceLeaderboardResult, std::string>(
                                          [load, owner](const GameServiceLeaderboardResult& result, const std::string& error) {
        load->loading = false;
        std::vector<GcScoreData> scores(error.empty() ? result.scores.size() : 0);
        if (!error.empty())
        {
            SystemLog("Failed to load scores %s\n", error.c_str());
            if (owner != nullptr)
                QueueGameCenterCallback("LeaderboardCallbackWrapper", 0);
        }
        else
        {
            for (size_t i = 0; i < result.scores.size(); ++i)
            {
                // Player identifiers stay out of the system log.
                SystemLog("Nr %d: %s - %s\n", int(i), result.scores[i].formattedValue.c_str(),
                          DescribeDate(result.scores[i].date).c_str());
                scores[i] = FillScoreData(result.scores[i]);
            }
            if (owner != nullptr)
            {
                if (GameCenterOwnerHasMethod(owner, "SetScores"))
                    InvokeGameCenterOwnerCallback(owner, "SetScores", {scores});
                if (result.hasLocalPlayerScore)
                    InvokeGameCenterOwnerCallback(owner, "SetLocalScore", {FillScoreData(result.localPlayerScore)});
                InvokeGameCenterOwnerCallback(owner, "SetMaxRange", {result.maxRange});
                InvokeGameCenterOwnerCallback(owner, "SetTitle", {result.title});
                QueueGameCenterCallback("LeaderboardCallbackWrapper", 1);
            }
        }
        if (owner == nullptr)
            InvokeGameCenterCallback("ScoreLoaderCallbackWrapper", {scores});
    }));
}

void ShowLeaderboard(const std::string& category, int32_t timeScope)
{
    gScreen = kGameCenterLeaderboardScreen;
    gScreenCategory = category;
    gScreenTimeScope = category.empty() ? 0 : timeScope;
}
} // namespace

struct GameCenterLeaderboardHolder
{
    std::shared_ptr<LeaderboardLoad> load = std::make_shared<LeaderboardLoad>();
    GameCenterObject owner = nullptr;
};

bool IsSystemVersionAtLeast(const char* version)
{
    const char* current = GetSystemVersion();
    return IsSystemVersionAtLeast(current != nullptr ? current : "", version != nullptr ? version : "");
}

GameCenterLocalPlayer& GetGameCenterLocalPlayer()
{
    if (gLocalPlayer == nullptr)
    {
        gLocalPlayer = new GameCenterLocalPlayer;
        gLocalPlayer->available = Service().IsAvailable() && IsSystemVersionAtLeast("4.1");
    }
    return *gLocalPlayer;
}

namespace GameCenterPlatform
{
void Internal_Authenticate()
{
    if (!Available())
    {
        InvokeGameCenterCallback("AuthenticateCallbackWrapper", {int32_t(0)});
        return;
    }
    if (Service().IsAuthenticated())
    {
        InvokeGameCenterCallback("AuthenticateCallbackWrapper", {int32_t(1)});
        return;
    }
    Service().Authenticate(OnMainThread<std::string>([](const std::string&) {
        if (!Service().IsAuthenticated())
        {
            QueueGameCenterCallback("AuthenticateCallbackWrapper", 0);
            return;
        }
        if (PhotosSupported())
        {
            Service().LoadPlayerPhoto(Service().GetPlayerID(),
                                      OnMainThreadWithImage([](const GameServiceImage* photo, const std::string& error) {
                                          GetGameCenterLocalPlayer().image = UserImageFromPhotoResult(photo, error);
                                          QueueGameCenterCallback("AuthenticateCallbackWrapper", 1);
                                      }));
            return;
        }
        GetGameCenterLocalPlayer().image = CreatePlaceholderUserImage();
        QueueGameCenterCallback("AuthenticateCallbackWrapper", 1);
    }));
}

bool Internal_Authenticated()
{
    return Available() && Service().IsAuthenticated();
}

std::string Internal_UserName()
{
    return Available() ? Service().GetAlias() : std::string();
}

std::string Internal_UserID()
{
    return Available() ? Service().GetPlayerID() : std::string();
}

bool Internal_Underage()
{
    return Available() && Service().IsUnderage();
}

GameCenterObject Internal_UserImage()
{
    GameCenterLocalPlayer& player = GetGameCenterLocalPlayer();
    if (Internal_Authenticated() && player.image != nullptr)
        return player.image;
    player.image = CreatePlaceholderUserImage();
    return player.image;
}

void Internal_LoadFriends()
{
    if (!Internal_Authenticated())
    {
        InvokeGameCenterCallback("TriggerFriendsCallbackWrapper", {int32_t(0)});
        return;
    }
    Service().LoadFriends(OnMainThread<std::vector<std::string>, std::string>(
        [](const std::vector<std::string>& playerIDs, const std::string&) { LoadUsers(playerIDs, true); }));
}

void Internal_LoadUsers(const std::vector<std::string>& playerIDs)
{
    LoadUsers(playerIDs, false);
}

void Internal_LoadAchievementDescriptions()
{
    if (!Available())
        return;
    Service().LoadAchievementDescriptions(OnMainThread<std::vector<GameServiceAchievementDescription>, std::string>(
        [](const std::vector<GameServiceAchievementDescription>& descriptions, const std::string& error) {
        if (!error.empty())
        {
            SystemLog("Failed to load achievement descriptions %s\n", error.c_str());
            QueueGameCenterCallback("ClearAchievementDescriptions", 0);
            QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
            return;
        }
        const int32_t count = int32_t(descriptions.size());
        InvokeGameCenterCallback("ClearAchievementDescriptions", {count});
        if (count == 0)
        {
            QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
            return;
        }
        for (int32_t i = 0; i < count; ++i)
        {
            const GameServiceAchievementDescription& description = descriptions[size_t(i)];
            GcAchievementDescriptionData record;
            record.m_Identifier = description.identifier;
            record.m_Title = description.title;
            record.m_AchievedDescription = description.achievedDescription;
            record.m_UnachievedDescription = description.unachievedDescription;
            record.m_Hidden = description.hidden ? 1 : 0;
            record.m_Points = description.maximumPoints;
            InvokeGameCenterCallback("SetAchievementDescription", {record, i});
            Service().LoadAchievementImage(
                description.identifier,
                OnMainThreadWithImage([i, count](const GameServiceImage* image, const std::string& imageError) {
                    const int counted = ++gDescriptionImageCounter;
                    if (imageError.empty())
                        InvokeGameCenterCallback("SetAchievementDescriptionImage", {CreateTextureFromImage(image), i});
                    if (counted == count)
                    {
                        gDescriptionImageCounter = 0;
                        QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
                    }
                }));
        }
    }));
}

void Internal_LoadAchievements()
{
    if (!Available())
        return;
    Service().LoadAchievements(OnMainThread<std::vector<GameServiceAchievement>, std::string>(
        [](const std::vector<GameServiceAchievement>& achievements, const std::string& error) {
        if (!error.empty())
        {
            SystemLog("Failed to load achievements %s\n", error.c_str());
            InvokeGameCenterCallback("AchievementCallbackWrapper", {std::vector<GcAchievementData>()});
            return;
        }
        std::vector<GcAchievementData> records(achievements.size());
        {
            std::lock_guard<std::mutex> lock(gCacheMutex);
            gAchievementCache.reset(new std::map<std::string, GameServiceAchievement>);
            for (size_t i = 0; i < achievements.size(); ++i)
            {
                const GameServiceAchievement& achievement = achievements[i];
                SystemLog("Nr %d: %s - %d - %s\n", int(i), achievement.identifier.c_str(),
                          achievement.IsCompleted() ? 1 : 0, DescribeDate(achievement.lastReportedDate).c_str());
                (*gAchievementCache)[achievement.identifier] = achievement;
                records[i].m_Identifier = achievement.identifier;
                records[i].m_PercentCompleted = achievement.percentComplete;
                records[i].m_Completed = achievement.IsCompleted() ? 1 : 0;
                records[i].m_Hidden = achievement.hidden ? 1 : 0;
                records[i].m_LastReportedDate = int32_t(std::trunc(achievement.lastReportedDate));
            }
        }
        InvokeGameCenterCallback("AchievementCallbackWrapper", {records});
    }));
}

void Internal_ReportProgress(const std::string& identifier, double progress)
{
    if (!Available())
        return;
    {
        std::lock_guard<std::mutex> lock(gCacheMutex);
        if (gAchievementCache)
            ReportProgressWithCache(identifier, progress);
    }
    Service().LoadAchievements(OnMainThread<std::vector<GameServiceAchievement>, std::string>(
        [identifier, progress](const std::vector<GameServiceAchievement>& achievements, const std::string& error) {
        if (!error.empty())
            return;
        std::lock_guard<std::mutex> lock(gCacheMutex);
        if (!gAchievementCache)
        {
            gAchievementCache.reset(new std::map<std::string, GameServiceAchievement>);
            for (const GameServiceAchievement& achievement : achievements)
                gAchievementCache->emplace(achievement.identifier, achievement);
        }
        ReportProgressWithCache(identifier, progress);
    }));
}

void Internal_ResetAllAchievements()
{
    if (!Available())
        return;
    Service().ResetAchievements([](const std::string& error) {
        QueueGameCenterCallback("TriggerResetAchievementCallback", error.empty() ? 1 : 0);
    });
}

void Internal_ShowDefaultAchievementBanner(bool show)
{
    gShowCompletionBanner = show;
}

void Internal_ReportScore(int64_t score, const std::string& category)
{
    if (!Available())
        return;
    Service().ReportScore(category, score, [](const std::string& error) {
        QueueGameCenterCallback("ScoreCallbackWrapper", error.empty() ? 1 : 0);
    });
}

void Internal_LoadScores(const std::string& category)
{
    std::shared_ptr<LeaderboardLoad> load = std::make_shared<LeaderboardLoad>();
    load->query.category = category;
    load->query.timeScope = 2;
    load->query.rangeLocation = 1;
    load->query.rangeLength = 1;
    LoadLeaderboardScores(load, nullptr);
}

void Internal_ShowAchievementsUI()
{
    if (!Available())
        return;
    gScreen = kGameCenterAchievementsScreen;
    gScreenCategory.clear();
    gScreenTimeScope = 0;
}

void Internal_ShowLeaderboardUI()
{
    if (Available())
        ShowLeaderboard(std::string(), 2);
}

void Internal_ShowSpecificLeaderboardUI(const std::string& leaderboardID, int32_t timeScope)
{
    if (Available())
        ShowLeaderboard(leaderboardID, timeScope);
}
} // namespace GameCenterPlatform

namespace GcLeaderboard
{
namespace
{
void StartLoad(GameCenterObject owner, GameCenterLeaderboardHolder** slot, const GameServiceLeaderboardQuery& query)
{
    GameCenterLeaderboardHolder* holder = new GameCenterLeaderboardHolder;
    holder->owner = owner;
    holder->load->query = query;
    if (slot != nullptr)
        *slot = holder;
    LoadLeaderboardScores(holder->load, owner);
}
} // namespace

void Internal_LoadScores(GameCenterObject owner, GameCenterLeaderboardHolder** slot, const std::string& category,
                         int32_t from, int32_t count, int32_t playerScope, int32_t timeScope)
{
    GameServiceLeaderboardQuery query;
    query.category = category;
    query.timeScope = timeScope;
    query.playerScope = playerScope;
    query.rangeLocation = from;
    query.rangeLength = count;
    StartLoad(owner, slot, query);
}

void Internal_LoadScoresWithUsers(GameCenterObject owner, GameCenterLeaderboardHolder** slot,
                                  const std::string& category, int32_t timeScope,
                                  const std::vector<std::string>& playerIDs)
{
    GameServiceLeaderboardQuery query;
    query.category = category;
    query.timeScope = timeScope;
    query.playerScope = 0;
    query.rangeLocation = 1;
    query.rangeLength = 10;
    query.playerIDs = playerIDs;
    StartLoad(owner, slot, query);
}

bool Loading(GameCenterLeaderboardHolder* const* slot)
{
    return slot != nullptr && *slot != nullptr && (*slot)->load->loading;
}

void Dispose(GameCenterLeaderboardHolder** slot)
{
    if (slot == nullptr || *slot == nullptr)
        return;
    delete *slot;
    *slot = nullptr;
}
} // namespace GcLeaderboard

GameCenterScreen GetPresentedGameCenterScreen()
{
    return gScreen;
}

std::string GetPresentedLeaderboardCategory()
{
    return gScreenCategory;
}

int32_t GetPresentedLeaderboardTimeScope()
{
    return gScreenTimeScope;
}

void GameCenterScreenDidFinish()
{
    gScreen = kGameCenterNoScreen;
    gScreenCategory.clear();
    gScreenTimeScope = 0;
}

void ResetGameCenterBridge()
{
    Service().WaitUntilIdle();
    delete gLocalPlayer;
    gLocalPlayer = nullptr;
    gShowCompletionBanner = false;
    gPhotoCounter = 0;
    gDescriptionImageCounter = 0;
    {
        std::lock_guard<std::mutex> lock(gCacheMutex);
        gAchievementCache.reset();
    }
    GameCenterScreenDidFinish();
    ClearGameCenterCallbacks();
}
