#include "ScriptAPI/SocialPlatforms/Impl/Achievement.h"
#include <string>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/SocialPlatforms/Impl/SocialText.h"

namespace OrvexEngine::SocialPlatforms::Impl
{
Achievement::Achievement() : Achievement(ScriptString("unknown"), 0.0) {}

Achievement::Achievement(const ScriptString& achievementID, double percent)
{
    set_id(achievementID);
    set_percentCompleted(percent);
    m_LastReportedDate = ScriptDateTime::MinValue();
}

Achievement::Achievement(const ScriptString& achievementID, double percent, bool completed, bool hidden,
                         const ScriptDateTime& lastReportedDate)
{
    set_id(achievementID);
    set_percentCompleted(percent);
    m_Completed = completed;
    m_Hidden = hidden;
    m_LastReportedDate = lastReportedDate;
}

ScriptString Achievement::ToString() const
{
    std::string text(get_id().View());
    text += " - " + DoubleText(get_percentCompleted());
    text += " - " + BoolText(get_completed());
    text += " - " + BoolText(get_hidden());
    text += " - " + get_lastReportedDate().ToString();
    return ScriptString(std::string_view(text));
}

AchievementDescription::AchievementDescription(const ScriptString& descriptionID, const ScriptString& title,
                                               const Ref<Texture2D>& image, const ScriptString& achievedDescription,
                                               const ScriptString& unachievedDescription, bool hidden, int32_t points)
{
    set_id(descriptionID);
    m_Title = title;
    m_Image = image;
    m_AchievedDescription = achievedDescription;
    m_UnachievedDescription = unachievedDescription;
    m_Hidden = hidden;
    m_Points = points;
}

ScriptString AchievementDescription::ToString() const
{
    std::string text(get_id().View());
    text += " - ";
    text += get_title().View();
    text += " - ";
    text += get_achievedDescription().View();
    text += " - ";
    text += get_unachievedDescription().View();
    text += " - " + std::to_string(get_points());
    text += " - " + BoolText(get_hidden());
    return ScriptString(std::string_view(text));
}

void DefineAchievementClasses()
{
    Achievement::StaticClass();
    AchievementDescription::StaticClass();
}

ORVEX_SCRIPT_CLASS(Achievement, "OrvexEngine.dll", "OrvexEngine.SocialPlatforms.Impl", "Achievement", ScriptingObject,
                   kTypeAttributePublic)
{
    builder.Interface(IAchievement::StaticClass());
    ORVEX_PRIVATE_FIELD(m_Completed);
    ORVEX_PRIVATE_FIELD(m_Hidden);
    ORVEX_PRIVATE_FIELD(m_LastReportedDate);
    ORVEX_PRIVATE_FIELD(id);
    ORVEX_PRIVATE_FIELD(percentCompleted);
    ORVEX_METHOD(get_id);
    ORVEX_METHOD(get_percentCompleted);
    ORVEX_METHOD(get_completed);
    ORVEX_METHOD(set_id);
    ORVEX_METHOD(set_percentCompleted);
    ORVEX_METHOD(get_hidden);
    ORVEX_METHOD(get_lastReportedDate);
    ORVEX_METHOD(ToString);
}

ORVEX_SCRIPT_CLASS(AchievementDescription, "OrvexEngine.dll", "OrvexEngine.SocialPlatforms.Impl",
                   "AchievementDescription", ScriptingObject, kTypeAttributePublic)
{
    builder.Interface(IAchievementDescription::StaticClass());
    ORVEX_PRIVATE_FIELD(m_Title);
    ORVEX_PRIVATE_FIELD(m_Image);
    ORVEX_PRIVATE_FIELD(m_AchievedDescription);
    ORVEX_PRIVATE_FIELD(m_UnachievedDescription);
    ORVEX_PRIVATE_FIELD(m_Hidden);
    ORVEX_PRIVATE_FIELD(m_Points);
    ORVEX_PRIVATE_FIELD(id);
    ORVEX_METHOD(get_id);
    ORVEX_METHOD(set_id);
    ORVEX_METHOD(get_title);
    ORVEX_METHOD(get_achievedDescription);
    ORVEX_METHOD(get_unachievedDescription);
    ORVEX_METHOD(get_hidden);
    ORVEX_METHOD(get_points);
    ORVEX_METHOD(SetImage);
    ORVEX_METHOD(ToString);
}
} // namespace OrvexEngine::SocialPlatforms::Impl
