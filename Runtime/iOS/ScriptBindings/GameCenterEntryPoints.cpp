#include "Runtime/iOS/ScriptBindings/GameCenterEntryPoints.h"
#include <cstring>
#include <functional>
#include <string>
#include <variant>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptingThreads.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/LoadImageIntoTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ManagedExceptions.h"
#include "ScriptAPI/SocialPlatforms/GameCenter/GameCenterPlatform.h"

namespace api = OrvexEngine::SocialPlatforms::GameCenter;
using ApiTexture2D = OrvexEngine::Texture2D;

namespace
{
// The call's arguments did not match the method.
struct ArgumentMismatch
{
};

template <class T> const T& Argument(const GameCenterArguments& arguments, size_t index)
{
    if (index >= arguments.size() || !std::holds_alternative<T>(arguments[index]))
        throw ArgumentMismatch();
    return std::get<T>(arguments[index]);
}

int32_t IntArgument(const GameCenterArguments& arguments, size_t index)
{
    if (index < arguments.size() && std::holds_alternative<uint32_t>(arguments[index]))
        return int32_t(std::get<uint32_t>(arguments[index]));
    return Argument<int32_t>(arguments, index);
}

bool BoolArgument(const GameCenterArguments& arguments, size_t index)
{
    return IntArgument(arguments, index) != 0;
}

ScriptString Text(const std::string& text)
{
    return ScriptString(std::string_view(text));
}

// Only textures this side made are handed to scripts; anything else is none.
Ref<ApiTexture2D> TextureArgument(const GameCenterArguments& arguments, size_t index)
{
    GameCenterObject object = Argument<GameCenterObject>(arguments, index);
    return Ref<ApiTexture2D>(dynamic_cast<ApiTexture2D*>(static_cast<ScriptingObject*>(object)));
}

api::GcUserProfileData Convert(const GcUserProfileData& record)
{
    api::GcUserProfileData data;
    data.userName = Text(record.userName);
    data.userID = Text(record.userID);
    data.isFriend = record.isFriend;
    data.image = Ref<ApiTexture2D>(dynamic_cast<ApiTexture2D*>(static_cast<ScriptingObject*>(record.image)));
    return data;
}

api::GcAchievementDescriptionData Convert(const GcAchievementDescriptionData& record)
{
    api::GcAchievementDescriptionData data;
    data.m_Identifier = Text(record.m_Identifier);
    data.m_Title = Text(record.m_Title);
    data.m_Image = Ref<ApiTexture2D>(dynamic_cast<ApiTexture2D*>(static_cast<ScriptingObject*>(record.m_Image)));
    data.m_AchievedDescription = Text(record.m_AchievedDescription);
    data.m_UnachievedDescription = Text(record.m_UnachievedDescription);
    data.m_Hidden = record.m_Hidden;
    data.m_Points = record.m_Points;
    return data;
}

api::GcAchievementData Convert(const GcAchievementData& record)
{
    api::GcAchievementData data;
    data.m_Identifier = Text(record.m_Identifier);
    data.m_PercentCompleted = record.m_PercentCompleted;
    data.m_Completed = record.m_Completed;
    data.m_Hidden = record.m_Hidden;
    data.m_LastReportedDate = record.m_LastReportedDate;
    return data;
}

api::GcScoreData Convert(const GcScoreData& record)
{
    api::GcScoreData data;
    data.m_Category = Text(record.m_Category);
    data.m_ValueLow = int32_t(record.m_ValueLow);
    data.m_ValueHigh = record.m_ValueHigh;
    data.m_Date = record.m_Date;
    data.m_FormattedValue = Text(record.m_FormattedValue);
    data.m_PlayerID = Text(record.m_PlayerID);
    data.m_Rank = record.m_Rank;
    return data;
}

template <class Record> auto ConvertArray(const std::vector<Record>& records)
{
    using Data = decltype(Convert(records[0]));
    ScriptArray<Data> array = ScriptArray<Data>::New(int32_t(records.size()));
    for (size_t i = 0; i < records.size(); ++i)
        array[int32_t(i)] = Convert(records[i]);
    return array;
}

api::GcLeaderboard* OwnerOf(GameCenterObject owner)
{
    return dynamic_cast<api::GcLeaderboard*>(static_cast<ScriptingObject*>(owner));
}

void RunGuarded(const char* method, const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const ArgumentMismatch&)
    {
        const std::string message =
            std::string("The game service called ") + (method != nullptr ? method : "") + " with arguments it does not take";
        ErrorString(message.c_str());
    }
    catch (const Exception& exception)
    {
        Ref<Exception> copy = exception.Clone();
        LogManagedException(copy.Get(), 0, "");
    }
}

thread_local ScriptingThread* tAttachedThread = nullptr;
thread_local int tAttachDepth = 0;
} // namespace

namespace
{
typedef api::GameCenterPlatform Platform;
} // namespace

void GameCenterEntryPoints::InvokeStatic(const char* method, const GameCenterArguments& a)
{
    RunGuarded(method, [method, &a] {
        const std::string name = method != nullptr ? method : "";
        if (name == "AuthenticateCallbackWrapper")
            Platform::AuthenticateCallbackWrapper(IntArgument(a, 0));
        else if (name == "ClearFriends")
            Platform::ClearFriends(IntArgument(a, 0));
        else if (name == "SetFriends")
            Platform::SetFriends(Convert(Argument<GcUserProfileData>(a, 0)), IntArgument(a, 1));
        else if (name == "SetFriendImage")
            Platform::SetFriendImage(TextureArgument(a, 0), IntArgument(a, 1));
        else if (name == "TriggerFriendsCallbackWrapper")
            Platform::TriggerFriendsCallbackWrapper(IntArgument(a, 0));
        else if (name == "ClearUsers")
            Platform::ClearUsers(IntArgument(a, 0));
        else if (name == "SetUser")
            Platform::SetUser(Convert(Argument<GcUserProfileData>(a, 0)), IntArgument(a, 1));
        else if (name == "SetUserImage")
            Platform::SetUserImage(TextureArgument(a, 0), IntArgument(a, 1));
        else if (name == "TriggerUsersCallbackWrapper")
            Platform::TriggerUsersCallbackWrapper();
        else if (name == "ClearAchievementDescriptions")
            Platform::ClearAchievementDescriptions(IntArgument(a, 0));
        else if (name == "SetAchievementDescription")
            Platform::SetAchievementDescription(Convert(Argument<GcAchievementDescriptionData>(a, 0)), IntArgument(a, 1));
        else if (name == "SetAchievementDescriptionImage")
            Platform::SetAchievementDescriptionImage(TextureArgument(a, 0), IntArgument(a, 1));
        else if (name == "TriggerAchievementDescriptionCallback")
            Platform::TriggerAchievementDescriptionCallback();
        else if (name == "AchievementCallbackWrapper")
            Platform::AchievementCallbackWrapper(ConvertArray(Argument<std::vector<GcAchievementData>>(a, 0)));
        else if (name == "ProgressCallbackWrapper")
            Platform::ProgressCallbackWrapper(BoolArgument(a, 0));
        else if (name == "ScoreCallbackWrapper")
            Platform::ScoreCallbackWrapper(BoolArgument(a, 0));
        else if (name == "ScoreLoaderCallbackWrapper")
            Platform::ScoreLoaderCallbackWrapper(ConvertArray(Argument<std::vector<GcScoreData>>(a, 0)));
        else if (name == "LeaderboardCallbackWrapper")
            Platform::LeaderboardCallbackWrapper(BoolArgument(a, 0));
        else if (name == "TriggerResetAchievementCallback")
            Platform::TriggerResetAchievementCallback(BoolArgument(a, 0));
        else
            ErrorString(("GameCenterPlatform has no method " + name + " for the game service").c_str());
    });
}

bool GameCenterEntryPoints::OwnerHasMethod(GameCenterObject owner, const char* method)
{
    if (OwnerOf(owner) == nullptr || method == nullptr)
        return false;
    static const char* const kOwnerMethods[] = {"SetScores", "SetLocalScore", "SetMaxRange", "SetTitle"};
    for (const char* name : kOwnerMethods)
    {
        if (std::strcmp(name, method) == 0)
            return true;
    }
    return false;
}

void GameCenterEntryPoints::InvokeOnOwner(GameCenterObject owner, const char* method, const GameCenterArguments& a)
{
    api::GcLeaderboard* board = OwnerOf(owner);
    if (board == nullptr)
        return;
    RunGuarded(method, [board, method, &a] {
        const std::string name = method != nullptr ? method : "";
        if (name == "SetScores")
            board->SetScores(ConvertArray(Argument<std::vector<GcScoreData>>(a, 0)));
        else if (name == "SetLocalScore")
            board->SetLocalScore(Convert(Argument<GcScoreData>(a, 0)));
        else if (name == "SetMaxRange")
            board->SetMaxRange(uint32_t(IntArgument(a, 0)));
        else if (name == "SetTitle")
            board->SetTitle(Text(Argument<std::string>(a, 0)));
        else
            ErrorString(("GcLeaderboard has no method " + name + " for the game service").c_str());
    });
}

GameCenterObject GameCenterEntryPoints::CreateTexture(int width, int height, const std::vector<uint8_t>* png)
{
    Ref<ApiTexture2D> texture = NewScriptObject<ApiTexture2D>(width, height);
    if (png != nullptr)
    {
        texture->SetEncodedImage(*png);
        // The photo's pixels go into the engine texture as any encoded image does.
        Object* native = texture->GetCachedPtr();
        if (native != nullptr && native->IsDerivedFrom(ClassID(Texture2D)))
            LoadImageIntoTexture(*static_cast<Texture2D*>(native), png->data(), png->size(), false, false);
    }
    std::lock_guard<std::mutex> lock(m_TexturesMutex);
    m_Textures.push_back(texture);
    return static_cast<ScriptingObject*>(texture.Get());
}

void GameCenterEntryPoints::AttachCurrentThread()
{
    if (tAttachDepth++ == 0 && GetCurrentScriptingThread() == nullptr)
        tAttachedThread = AttachCurrentScriptingThread();
}

void GameCenterEntryPoints::DetachCurrentThread()
{
    if (tAttachDepth == 0 || --tAttachDepth != 0 || tAttachedThread == nullptr)
        return;
    DetachCurrentScriptingThread(tAttachedThread);
    tAttachedThread = nullptr;
}

void GameCenterEntryPoints::ReleaseTextures()
{
    std::lock_guard<std::mutex> lock(m_TexturesMutex);
    m_Textures.clear();
}

GameCenterEntryPoints& GetGameCenterEntryPoints()
{
    static GameCenterEntryPoints side;
    return side;
}
