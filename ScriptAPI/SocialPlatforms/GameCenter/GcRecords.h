#pragma once
// The records the game service bridge fills, and their conversion into the generic
// objects of the social platform.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/SocialPlatforms/Impl/Achievement.h"
#include "ScriptAPI/SocialPlatforms/Impl/Score.h"
#include "ScriptAPI/SocialPlatforms/Impl/UserProfile.h"

namespace OrvexEngine::SocialPlatforms::GameCenter
{
struct GcUserProfileData
{
    ScriptString userName;
    ScriptString userID;
    // 1 for a friend.
    int32_t isFriend = 0;
    Ref<Texture2D> image;

    // Always offline.
    Ref<Impl::UserProfile> ToUserProfile() const;
    // Stores the profile at the index; outside the array it logs and changes nothing. A null
    // array raises NullReferenceException.
    void AddToArray(ScriptArray<Ref<Impl::UserProfile>>& array, int32_t number) const;
};

struct GcAchievementDescriptionData
{
    ScriptString m_Identifier;
    ScriptString m_Title;
    Ref<Texture2D> m_Image;
    ScriptString m_AchievedDescription;
    ScriptString m_UnachievedDescription;
    int32_t m_Hidden = 0;
    int32_t m_Points = 0;

    Ref<Impl::AchievementDescription> ToAchievementDescription() const;
};

struct GcAchievementData
{
    ScriptString m_Identifier;
    double m_PercentCompleted = 0.0;
    int32_t m_Completed = 0;
    int32_t m_Hidden = 0;
    // Whole seconds since 1970-01-01 00:00:00.
    int32_t m_LastReportedDate = 0;

    Ref<Impl::Achievement> ToAchievement() const;
};

struct GcScoreData
{
    ScriptString m_Category;
    // The two halves of one 64-bit score.
    int32_t m_ValueLow = 0;
    int32_t m_ValueHigh = 0;
    // Whole seconds since 1970-01-01 00:00:00.
    int32_t m_Date = 0;
    ScriptString m_FormattedValue;
    ScriptString m_PlayerID;
    int32_t m_Rank = 0;

    Ref<Impl::Score> ToScore() const;
};

void DefineGameCenterRecordClasses();
} // namespace OrvexEngine::SocialPlatforms::GameCenter

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::SocialPlatforms::GameCenter::GcUserProfileData)
ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::SocialPlatforms::GameCenter::GcAchievementDescriptionData)
ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::SocialPlatforms::GameCenter::GcAchievementData)
ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::SocialPlatforms::GameCenter::GcScoreData)
