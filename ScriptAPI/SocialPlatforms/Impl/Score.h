#pragma once
// The generic score of a leaderboard that any platform fills.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptDateTime.h"
#include "ScriptAPI/SocialPlatforms/SocialInterfaces.h"

namespace OrvexEngine::SocialPlatforms::Impl
{
class Score : public IScore
{
    ORVEX_SCRIPT_CLASS_BODY(Score)
public:
    Score() : Score(ScriptString(), 0) {}
    // User id "0", dated now, no formatted value, rank -1.
    Score(const ScriptString& leaderboardID, int64_t value);
    Score(const ScriptString& leaderboardID, int64_t value, const ScriptString& userID, const ScriptDateTime& date,
          const ScriptString& formattedValue, int32_t rank);

    virtual ScriptString get_leaderboardID() const { return leaderboardID; }
    virtual void set_leaderboardID(const ScriptString& id) { leaderboardID = id; }
    virtual int64_t get_value() const { return value; }
    virtual void set_value(int64_t score) { value = score; }
    ScriptString ToString() const;

    ScriptDateTime m_Date;
    ScriptString m_FormattedValue;
    ScriptString m_UserID;
    int32_t m_Rank = 0;
    ScriptString leaderboardID;
    int64_t value = 0;
};

void DefineScoreClasses();
} // namespace OrvexEngine::SocialPlatforms::Impl
