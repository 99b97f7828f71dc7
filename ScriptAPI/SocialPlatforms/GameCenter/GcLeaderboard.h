#pragma once
// One generic leaderboard tied to one native leaderboard request of the game service.
#include <cstdint>
#include "ScriptAPI/SocialPlatforms/GameCenter/GcRecords.h"
#include "ScriptAPI/SocialPlatforms/Impl/Leaderboard.h"

namespace OrvexEngine::SocialPlatforms::GameCenter
{
class GcLeaderboard final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(GcLeaderboard)
public:
    GcLeaderboard() = default;
    explicit GcLeaderboard(const Ref<Impl::Leaderboard>& board) : m_GenericLeaderboard(board) {}
    // Releases the native request.
    ~GcLeaderboard() override;

    bool Contains(const Ref<Impl::Leaderboard>& board) const { return board.Get() == m_GenericLeaderboard.Get(); }

    // Entry points the bridge calls by name when the platform answers.
    // A null array raises NullReferenceException.
    void SetScores(const ScriptArray<GcScoreData>& scoreDatas);
    void SetLocalScore(const GcScoreData& scoreData);
    void SetMaxRange(uint32_t maxRange);
    void SetTitle(const ScriptString& title);

    // Instance internal calls: the native side gets this object.
    void Internal_LoadScores(const ScriptString& category, int32_t from, int32_t count, int32_t playerScope,
                             int32_t timeScope);
    void Internal_LoadScoresWithUsers(const ScriptString& category, int32_t timeScope,
                                      const ScriptArray<ScriptString>& userIDs);
    bool Loading();
    void Dispose();

    // The native holder of the request; zero before the request starts and after Dispose.
    intptr_t m_InternalLeaderboard = 0;
    Ref<Impl::Leaderboard> m_GenericLeaderboard;
};
} // namespace OrvexEngine::SocialPlatforms::GameCenter
