#include "ScriptAPI/SocialPlatforms/Impl/Score.h"
#include <string>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine::SocialPlatforms::Impl
{
Score::Score(const ScriptString& leaderboard, int64_t score)
    : Score(leaderboard, score, ScriptString("0"), ScriptDateTime::Now(), ScriptString(""), -1)
{
}

Score::Score(const ScriptString& leaderboard, int64_t score, const ScriptString& userID, const ScriptDateTime& date,
             const ScriptString& formattedValue, int32_t rank)
{
    set_leaderboardID(leaderboard);
    set_value(score);
    m_Date = date;
    m_FormattedValue = formattedValue;
    m_UserID = userID;
    m_Rank = rank;
}

ScriptString Score::ToString() const
{
    std::string text = "Rank: '" + std::to_string(m_Rank);
    text += "' Value: '" + std::to_string(get_value());
    text += "' Category: '";
    text += get_leaderboardID().View();
    text += "' PlayerID: '";
    text += m_UserID.View();
    text += "' Date: '" + m_Date.ToString();
    return ScriptString(std::string_view(text));
}

void DefineScoreClasses()
{
    Score::StaticClass();
}

ORVEX_SCRIPT_CLASS(Score, "OrvexEngine.dll", "OrvexEngine.SocialPlatforms.Impl", "Score", ScriptingObject,
                   kTypeAttributePublic)
{
    builder.Interface(IScore::StaticClass());
    ORVEX_PRIVATE_FIELD(m_Date);
    ORVEX_PRIVATE_FIELD(m_FormattedValue);
    ORVEX_PRIVATE_FIELD(m_UserID);
    ORVEX_PRIVATE_FIELD(m_Rank);
    ORVEX_PRIVATE_FIELD(leaderboardID);
    ORVEX_PRIVATE_FIELD(value);
    ORVEX_METHOD(get_leaderboardID);
    ORVEX_METHOD(set_leaderboardID);
    ORVEX_METHOD(get_value);
    ORVEX_METHOD(set_value);
    ORVEX_METHOD(ToString);
}
} // namespace OrvexEngine::SocialPlatforms::Impl
