#pragma once
// The generic leaderboard: what a request asks for and, once loaded, its scores.
#include <cstdint>
#include "ScriptAPI/SocialPlatforms/SocialInterfaces.h"

namespace OrvexEngine::SocialPlatforms::Impl
{
class Leaderboard : public ILeaderboard
{
    ORVEX_SCRIPT_CLASS_BODY(Leaderboard)
public:
    // Id "Invalid", ranks 1 to 10, global, all time, no scores.
    Leaderboard();

    ScriptString get_id() const override { return id; }
    UserScope get_userScope() const override { return userScope; }
    Range get_range() const override { return range; }
    TimeScope get_timeScope() const override { return timeScope; }
    virtual void set_id(const ScriptString& value) { id = value; }
    virtual void set_userScope(UserScope value) { userScope = value; }
    virtual void set_range(const Range& value) { range = value; }
    virtual void set_timeScope(TimeScope value) { timeScope = value; }

    void SetLocalUserScore(const Ref<IScore>& score) { m_LocalUserScore = score; }
    void SetMaxRange(uint32_t maxRange) { m_MaxRange = maxRange; }
    void SetScores(const ScriptArray<Ref<IScore>>& scores) { m_Scores = scores; }
    void SetTitle(const ScriptString& title) { m_Title = title; }
    // The array itself; nothing in this build fills it.
    ScriptArray<ScriptString> GetUserFilter() const { return m_UserIDs; }
    // Raises NullReferenceException when the scores or the user ids are null.
    ScriptString ToString() const;

    bool m_Loading = false;
    Ref<IScore> m_LocalUserScore;
    uint32_t m_MaxRange = 0;
    ScriptArray<Ref<IScore>> m_Scores;
    ScriptString m_Title;
    ScriptArray<ScriptString> m_UserIDs;
    ScriptString id;
    UserScope userScope = UserScope::Global;
    Range range;
    TimeScope timeScope = TimeScope::AllTime;
};

void DefineLeaderboardClasses();
} // namespace OrvexEngine::SocialPlatforms::Impl
