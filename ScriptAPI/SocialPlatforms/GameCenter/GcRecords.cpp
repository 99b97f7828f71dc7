#include "ScriptAPI/SocialPlatforms/GameCenter/GcRecords.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Debug.h"

namespace OrvexEngine::SocialPlatforms::GameCenter
{
Ref<Impl::UserProfile> GcUserProfileData::ToUserProfile() const
{
    return NewScriptObject<Impl::UserProfile>(userName, userID, isFriend == 1, UserState::Offline, image);
}

void GcUserProfileData::AddToArray(ScriptArray<Ref<Impl::UserProfile>>& array, int32_t number) const
{
    if (array.IsNull())
        ThrowScriptNullReference();
    if (number < 0 || number >= array.Length())
    {
        Debug::Log(ScriptValue("Index number out of bounds when setting user data"));
        return;
    }
    array.Set(number, ToUserProfile());
}

Ref<Impl::AchievementDescription> GcAchievementDescriptionData::ToAchievementDescription() const
{
    return NewScriptObject<Impl::AchievementDescription>(m_Identifier, m_Title, m_Image, m_AchievedDescription,
                                                          m_UnachievedDescription, m_Hidden != 0, m_Points);
}

Ref<Impl::Achievement> GcAchievementData::ToAchievement() const
{
    return NewScriptObject<Impl::Achievement>(m_Identifier, m_PercentCompleted, m_Completed != 0, m_Hidden != 0,
                                              ScriptDateTime::FromUnixSeconds(m_LastReportedDate));
}

Ref<Impl::Score> GcScoreData::ToScore() const
{
    const int64_t value = int64_t(uint64_t(uint32_t(m_ValueHigh)) << 32 | uint64_t(uint32_t(m_ValueLow)));
    return NewScriptObject<Impl::Score>(m_Category, value, m_PlayerID, ScriptDateTime::FromUnixSeconds(m_Date),
                                        m_FormattedValue, m_Rank);
}

void DefineGameCenterRecordClasses()
{
    ScriptStructClassOf<GcUserProfileData>();
    ScriptStructClassOf<GcAchievementDescriptionData>();
    ScriptStructClassOf<GcAchievementData>();
    ScriptStructClassOf<GcScoreData>();
}
} // namespace OrvexEngine::SocialPlatforms::GameCenter

#define ORVEX_GC_NAMESPACE "OrvexEngine.SocialPlatforms.GameCenter"

ORVEX_SCRIPT_STRUCT(OrvexEngine::SocialPlatforms::GameCenter::GcUserProfileData, "OrvexEngine.dll", ORVEX_GC_NAMESPACE,
                    "GcUserProfileData")
{
    ORVEX_FIELD(userName);
    ORVEX_FIELD(userID);
    ORVEX_FIELD(isFriend);
    ORVEX_FIELD(image);
}

ORVEX_SCRIPT_STRUCT(OrvexEngine::SocialPlatforms::GameCenter::GcAchievementDescriptionData, "OrvexEngine.dll",
                    ORVEX_GC_NAMESPACE, "GcAchievementDescriptionData")
{
    ORVEX_FIELD(m_Identifier);
    ORVEX_FIELD(m_Title);
    ORVEX_FIELD(m_Image);
    ORVEX_FIELD(m_AchievedDescription);
    ORVEX_FIELD(m_UnachievedDescription);
    ORVEX_FIELD(m_Hidden);
    ORVEX_FIELD(m_Points);
}

ORVEX_SCRIPT_STRUCT(OrvexEngine::SocialPlatforms::GameCenter::GcAchievementData, "OrvexEngine.dll", ORVEX_GC_NAMESPACE,
                    "GcAchievementData")
{
    ORVEX_FIELD(m_Identifier);
    ORVEX_FIELD(m_PercentCompleted);
    ORVEX_FIELD(m_Completed);
    ORVEX_FIELD(m_Hidden);
    ORVEX_FIELD(m_LastReportedDate);
}

ORVEX_SCRIPT_STRUCT(OrvexEngine::SocialPlatforms::GameCenter::GcScoreData, "OrvexEngine.dll", ORVEX_GC_NAMESPACE,
                    "GcScoreData")
{
    ORVEX_FIELD(m_Category);
    ORVEX_FIELD(m_ValueLow);
    ORVEX_FIELD(m_ValueHigh);
    ORVEX_FIELD(m_Date);
    ORVEX_FIELD(m_FormattedValue);
    ORVEX_FIELD(m_PlayerID);
    ORVEX_FIELD(m_Rank);
}
