#include "Runtime/iOS/ScriptBindings/GameCenterNatives.h"
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Runtime/iOS/GameCenterPlatform.h"
#include "Runtime/iOS/ScriptBindings/GameCenterEntryPoints.h"
#include "ScriptAPI/SocialPlatforms/GameCenter/GcLeaderboard.h"

namespace api = OrvexEngine::SocialPlatforms::GameCenter;
using OrvexEngine::Texture2D;

namespace
{
// A null string reaches the bridge as empty text.
std::string Text(const ScriptString& text)
{
    return std::string(text.View());
}

ScriptString ManagedText(const std::string& text)
{
    return ScriptString(text.data(), text.size());
}

std::vector<std::string> Texts(const ScriptArray<ScriptString>& array)
{
    std::vector<std::string> texts;
    if (array.IsNull())
        return texts;
    texts.reserve(size_t(array.Length()));
    for (int32_t i = 0; i < array.Length(); ++i)
        texts.push_back(Text(array.Get(i)));
    return texts;
}

void Authenticate()
{
    GameCenterPlatform::Internal_Authenticate();
}

bool Authenticated()
{
    return GameCenterPlatform::Internal_Authenticated();
}

ScriptString UserName()
{
    return ManagedText(GameCenterPlatform::Internal_UserName());
}

ScriptString UserID()
{
    return ManagedText(GameCenterPlatform::Internal_UserID());
}

bool Underage()
{
    return GameCenterPlatform::Internal_Underage();
}

Ref<Texture2D> UserImage()
{
    GameCenterObject image = GameCenterPlatform::Internal_UserImage();
    return Ref<Texture2D>(dynamic_cast<Texture2D*>(static_cast<ScriptingObject*>(image)));
}

void LoadFriends()
{
    GameCenterPlatform::Internal_LoadFriends();
}

void LoadAchievementDescriptions()
{
    GameCenterPlatform::Internal_LoadAchievementDescriptions();
}

void LoadAchievements()
{
    GameCenterPlatform::Internal_LoadAchievements();
}

void ReportProgress(const ScriptString& id, double progress)
{
    GameCenterPlatform::Internal_ReportProgress(Text(id), progress);
}

void ReportScore(int64_t score, const ScriptString& category)
{
    GameCenterPlatform::Internal_ReportScore(score, Text(category));
}

void LoadScores(const ScriptString& category)
{
    GameCenterPlatform::Internal_LoadScores(Text(category));
}

void ShowAchievementsUI()
{
    GameCenterPlatform::Internal_ShowAchievementsUI();
}

void ShowLeaderboardUI()
{
    GameCenterPlatform::Internal_ShowLeaderboardUI();
}

void LoadUsers(const ScriptArray<ScriptString>& userIds)
{
    GameCenterPlatform::Internal_LoadUsers(Texts(userIds));
}

void ResetAllAchievements()
{
    GameCenterPlatform::Internal_ResetAllAchievements();
}

void ShowDefaultAchievementBanner(bool value)
{
    GameCenterPlatform::Internal_ShowDefaultAchievementBanner(value);
}

void ShowSpecificLeaderboardUI(const ScriptString& leaderboardID, int32_t timeScope)
{
    GameCenterPlatform::Internal_ShowSpecificLeaderboardUI(Text(leaderboardID), timeScope);
}

// The object scripts handed over must be a live GcLeaderboard; its holder field is the slot.
GameCenterLeaderboardHolder** SlotOf(api::GcLeaderboard* board)
{
    if (board == nullptr || !board->IsAlive())
        ThrowScriptNullReference();
    if (!board->GetScriptingClass()->IsSubclassOf(api::GcLeaderboard::StaticClass()))
        throw InvalidCastException("Specified cast is not valid.");
    static_assert(sizeof(board->m_InternalLeaderboard) == sizeof(GameCenterLeaderboardHolder*));
    return reinterpret_cast<GameCenterLeaderboardHolder**>(&board->m_InternalLeaderboard);
}

GameCenterObject OwnerObject(api::GcLeaderboard* board)
{
    return static_cast<ScriptingObject*>(board);
}

void BoardLoadScores(api::GcLeaderboard* board, const ScriptString& category, int32_t from, int32_t count,
                     int32_t playerScope, int32_t timeScope)
{
    GameCenterLeaderboardHolder** slot = SlotOf(board);
    // A second request on one object would lose the first holder: it is released first.
    GcLeaderboard::Dispose(slot);
    GcLeaderboard::Internal_LoadScores(OwnerObject(board), slot, Text(category), from, count, playerScope, timeScope);
}

void BoardLoadScoresWithUsers(api::GcLeaderboard* board, const ScriptString& category, int32_t timeScope,
                              const ScriptArray<ScriptString>& userIDs)
{
    GameCenterLeaderboardHolder** slot = SlotOf(board);
    GcLeaderboard::Dispose(slot);
    GcLeaderboard::Internal_LoadScoresWithUsers(OwnerObject(board), slot, Text(category), timeScope, Texts(userIDs));
}

bool BoardLoading(api::GcLeaderboard* board)
{
    return GcLeaderboard::Loading(SlotOf(board));
}

void BoardDispose(api::GcLeaderboard* board)
{
    GameCenterLeaderboardHolder** slot = SlotOf(board);
    GcLeaderboard::Dispose(slot);
    board->m_InternalLeaderboard = 0;
}
} // namespace

#define ORVEX_GC_NATIVE(name) "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::" name
#define ORVEX_GC_BOARD_NATIVE(name) "OrvexEngine.SocialPlatforms.GameCenter.GcLeaderboard::" name

void RegisterGameCenterNatives()
{
    RegisterInternalCall(ORVEX_GC_NATIVE("Internal_Authenticate"), &Authenticate);
    RegisterInternalCall(ORVEX_GC_NATIVE("Internal_Authenticated"), &Authenticated);
    RegisterInternalCall(ORVEX_GC_NATIVE("Internal_UserName"), &UserName);
    RegisterInternalCall(ORVEX_GC_NATIVE("Internal_UserID"), &UserID);
    RegisterInternalCall(ORVEX_GC_NATIVE("Internal_Underage"), &Underage);
    RegisterInternalCall(ORVEX_GC_NATIVE("Internal_UserImage"), &UserImage);
    RegisterInternalCall(ORVEX_GC_NATIVE("Internal_LoadFriends"), &LoadFriends);
    RegisterInternalCall(ORVEX_GC_NATIVE("Internal_LoadAchievementDescriptions"), &LoadAchievementDescriptions);
    RegisterInternalCall(ORVEX_GC_NATIVE("Internal_LoadAchievements"), &LoadAchievements);
    RegisterInternalCall(ORVEX_GC_NATIVE("Internal_ReportProgress"), &ReportProgress);
    RegisterInternalCall(ORVEX_GC_NATIVE("Internal_ReportScore"), &ReportScore);
    RegisterInternalCall(ORVEX_GC_NATIVE("Internal_LoadScores"), &LoadScores);
    RegisterInternalCall(ORVEX_GC_NATIVE("Internal_ShowAchievementsUI"), &ShowAchievementsUI);
    RegisterInternalCall(ORVEX_GC_NATIVE("Internal_ShowLeaderboardUI"), &ShowLeaderboardUI);
    RegisterInternalCall(ORVEX_GC_NATIVE("Internal_LoadUsers"), &LoadUsers);
    RegisterInternalCall(ORVEX_GC_NATIVE("Internal_ResetAllAchievements"), &ResetAllAchievements);
    RegisterInternalCall(ORVEX_GC_NATIVE("Internal_ShowDefaultAchievementBanner"), &ShowDefaultAchievementBanner);
    RegisterInternalCall(ORVEX_GC_NATIVE("Internal_ShowSpecificLeaderboardUI"), &ShowSpecificLeaderboardUI);
    RegisterInternalCall(ORVEX_GC_BOARD_NATIVE("Internal_LoadScores"), &BoardLoadScores);
    RegisterInternalCall(ORVEX_GC_BOARD_NATIVE("Internal_LoadScoresWithUsers"), &BoardLoadScoresWithUsers);
    RegisterInternalCall(ORVEX_GC_BOARD_NATIVE("Loading"), &BoardLoading);
    RegisterInternalCall(ORVEX_GC_BOARD_NATIVE("Dispose"), &BoardDispose);
    SetGameCenterScriptingSide(&GetGameCenterEntryPoints());
}
