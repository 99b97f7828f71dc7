#pragma once
// The scripting side as the game service bridge sees it: static methods of the
// GameCenterPlatform class and instance methods of a GcLeaderboard owner, called by name
// with the records of the social-platform API, and the textures it hands out. The
// scripting layer installs its implementation; without one, calls go nowhere.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// A managed object (a Texture2D wrapper, a GcLeaderboard owner); null is none.
typedef void* GameCenterObject;

struct GcUserProfileData
{
    std::string userName;
    std::string userID;
    int32_t isFriend = 0;
    GameCenterObject image = nullptr;

    bool operator==(const GcUserProfileData&) const = default;
};

struct GcAchievementDescriptionData
{
    std::string m_Identifier;
    std::string m_Title;
    GameCenterObject m_Image = nullptr;
    std::string m_AchievedDescription;
    std::string m_UnachievedDescription;
    int32_t m_Hidden = 0;
    int32_t m_Points = 0;

    bool operator==(const GcAchievementDescriptionData&) const = default;
};

struct GcAchievementData
{
    std::string m_Identifier;
    double m_PercentCompleted = 0.0;
    int32_t m_Completed = 0;
    int32_t m_Hidden = 0;
    int32_t m_LastReportedDate = 0;

    bool operator==(const GcAchievementData&) const = default;
};

struct GcScoreData
{
    std::string m_Category;
    uint32_t m_ValueLow = 0;
    int32_t m_ValueHigh = 0;
    int32_t m_Date = 0;
    std::string m_FormattedValue;
    std::string m_PlayerID;
    int32_t m_Rank = 0;

    bool operator==(const GcScoreData&) const = default;
};

// One argument of a call, in the order the method takes them.
typedef std::variant<int32_t, uint32_t, std::string, GameCenterObject, GcUserProfileData, GcAchievementDescriptionData,
                     GcScoreData, std::vector<GcAchievementData>, std::vector<GcScoreData>>
    GameCenterArgument;
typedef std::vector<GameCenterArgument> GameCenterArguments;

class GameCenterScriptingSide
{
public:
    virtual ~GameCenterScriptingSide() = default;
    // A static method of GameCenterPlatform, found by name with any parameter count.
    virtual void InvokeStatic(const char* method, const GameCenterArguments& arguments) = 0;
    virtual bool OwnerHasMethod(GameCenterObject owner, const char* method) = 0;
    virtual void InvokeOnOwner(GameCenterObject owner, const char* method, const GameCenterArguments& arguments) = 0;
    // A new texture (ARGB32, no mipmaps, made with the after-load mode 4 under the memory
    // label "BaseObject"): width by height points, with the PNG loaded into it when given.
    virtual GameCenterObject CreateTexture(int width, int height, const std::vector<uint8_t>* png) = 0;
    // A thread other than the main one is attached to the scripting domain around a call.
    virtual void AttachCurrentThread() {}
    virtual void DetachCurrentThread() {}
};

// Null removes it.
void SetGameCenterScriptingSide(GameCenterScriptingSide* side);
GameCenterScriptingSide* GetGameCenterScriptingSide();

// The calls of the bridge: attach a foreign thread around each.
void InvokeGameCenterCallback(const char* method, const GameCenterArguments& arguments);
void InvokeGameCenterOwnerCallback(GameCenterObject owner, const char* method, const GameCenterArguments& arguments);
bool GameCenterOwnerHasMethod(GameCenterObject owner, const char* method);
GameCenterObject CreateGameCenterTexture(int width, int height, const std::vector<uint8_t>* png);
