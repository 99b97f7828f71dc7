#include "ScriptAPI/SocialPlatforms/Impl/Leaderboard.h"
#include <string>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/SocialPlatforms/Impl/Score.h"
#include "ScriptAPI/SocialPlatforms/Impl/SocialText.h"

namespace OrvexEngine::SocialPlatforms::Impl
{
Leaderboard::Leaderboard()
{
    set_id(ScriptString("Invalid"));
    set_range(Range(1, 10));
    set_userScope(UserScope::Global);
    set_timeScope(TimeScope::AllTime);
    m_Loading = false;
    m_LocalUserScore = NewScriptObject<Score>(ScriptString("Invalid"), 0);
    m_MaxRange = 0;
    m_Scores = ScriptArray<Ref<IScore>>(ScriptingArray::Create(Score::StaticClass(), 0));
    m_Title = ScriptString("Invalid");
    m_UserIDs = ScriptArray<ScriptString>::New(0);
}

ScriptString Leaderboard::ToString() const
{
    std::string text = "ID: '";
    text += get_id().View();
    text += "' Title: '";
    text += m_Title.View();
    text += "' Loading: '" + BoolText(m_Loading);
    const Range shown = get_range();
    text += "' Range: [" + std::to_string(shown.from) + "," + std::to_string(shown.count);
    text += "] MaxRange: '" + std::to_string(m_MaxRange);
    text += "' Scores: '" + std::to_string(m_Scores.Length());
    const char* scope = UserScopeName(get_userScope());
    text += "' UserScope: '" + (scope != nullptr ? std::string(scope) : std::to_string(int32_t(get_userScope())));
    const char* time = TimeScopeName(get_timeScope());
    text += "' TimeScope: '" + (time != nullptr ? std::string(time) : std::to_string(int32_t(get_timeScope())));
    text += "' UserFilter: '" + std::to_string(m_UserIDs.Length());
    return ScriptString(std::string_view(text));
}

void DefineLeaderboardClasses()
{
    Leaderboard::StaticClass();
}

ORVEX_SCRIPT_CLASS(Leaderboard, "OrvexEngine.dll", "OrvexEngine.SocialPlatforms.Impl", "Leaderboard", ScriptingObject,
                   kTypeAttributePublic)
{
    builder.Interface(ILeaderboard::StaticClass());
    ORVEX_PRIVATE_FIELD(m_Loading);
    ORVEX_PRIVATE_FIELD(m_LocalUserScore);
    ORVEX_PRIVATE_FIELD(m_MaxRange);
    ORVEX_PRIVATE_FIELD(m_Scores);
    ORVEX_PRIVATE_FIELD(m_Title);
    ORVEX_PRIVATE_FIELD(m_UserIDs);
    ORVEX_PRIVATE_FIELD(id);
    ORVEX_PRIVATE_FIELD(userScope);
    ORVEX_PRIVATE_FIELD(range);
    ORVEX_PRIVATE_FIELD(timeScope);
    ORVEX_METHOD(get_id);
    ORVEX_METHOD(get_userScope);
    ORVEX_METHOD(get_range);
    ORVEX_METHOD(get_timeScope);
    ORVEX_METHOD(set_id);
    ORVEX_METHOD(set_userScope);
    ORVEX_METHOD(set_range);
    ORVEX_METHOD(set_timeScope);
    ORVEX_METHOD(SetLocalUserScore);
    ORVEX_METHOD(SetMaxRange);
    ORVEX_METHOD(SetScores);
    ORVEX_METHOD(SetTitle);
    ORVEX_METHOD(GetUserFilter);
    ORVEX_METHOD(ToString);
}
} // namespace OrvexEngine::SocialPlatforms::Impl
