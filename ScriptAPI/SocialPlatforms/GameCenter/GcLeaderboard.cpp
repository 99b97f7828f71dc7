#include "ScriptAPI/SocialPlatforms/GameCenter/GcLeaderboard.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Debug.h"

namespace OrvexEngine::SocialPlatforms::GameCenter
{
namespace
{
#define ORVEX_GC_BOARD_CALL(name) "OrvexEngine.SocialPlatforms.GameCenter.GcLeaderboard::" name

InternalCallBinding<void(GcLeaderboard*, const ScriptString&, int32_t, int32_t, int32_t, int32_t)> gLoadScores(
    ORVEX_GC_BOARD_CALL("Internal_LoadScores(System.String,System.Int32,System.Int32,System.Int32,System.Int32)"));
InternalCallBinding<void(GcLeaderboard*, const ScriptString&, int32_t, const ScriptArray<ScriptString>&)>
    gLoadScoresWithUsers(ORVEX_GC_BOARD_CALL("Internal_LoadScoresWithUsers(System.String,System.Int32,System.String[])"));
InternalCallBinding<bool(GcLeaderboard*)> gLoading(ORVEX_GC_BOARD_CALL("Loading()"));
InternalCallBinding<void(GcLeaderboard*)> gDispose(ORVEX_GC_BOARD_CALL("Dispose()"));
} // namespace

GcLeaderboard::~GcLeaderboard()
{
    // The finaliser: an exception stops here, as nothing can take it further.
    try
    {
        Dispose();
    }
    catch (const Exception& exception)
    {
        Debug::LogException(exception.Clone());
    }
}

void GcLeaderboard::SetScores(const ScriptArray<GcScoreData>& scoreDatas)
{
    if (!m_GenericLeaderboard)
        return;
    const int32_t count = scoreDatas.Length();
    ScriptArray<Ref<IScore>> scores(ScriptingArray::Create(Impl::Score::StaticClass(), count));
    for (int32_t i = 0; i < count; ++i)
        scores.Set(i, scoreDatas[i].ToScore());
    m_GenericLeaderboard->SetScores(scores);
}

void GcLeaderboard::SetLocalScore(const GcScoreData& scoreData)
{
    if (m_GenericLeaderboard)
        m_GenericLeaderboard->SetLocalUserScore(scoreData.ToScore());
}

void GcLeaderboard::SetMaxRange(uint32_t maxRange)
{
    if (m_GenericLeaderboard)
        m_GenericLeaderboard->SetMaxRange(maxRange);
}

void GcLeaderboard::SetTitle(const ScriptString& title)
{
    if (m_GenericLeaderboard)
        m_GenericLeaderboard->SetTitle(title);
}

void GcLeaderboard::Internal_LoadScores(const ScriptString& category, int32_t from, int32_t count, int32_t playerScope,
                                        int32_t timeScope)
{
    gLoadScores(this, category, from, count, playerScope, timeScope);
}

void GcLeaderboard::Internal_LoadScoresWithUsers(const ScriptString& category, int32_t timeScope,
                                                 const ScriptArray<ScriptString>& userIDs)
{
    gLoadScoresWithUsers(this, category, timeScope, userIDs);
}

bool GcLeaderboard::Loading()
{
    return gLoading(this);
}

void GcLeaderboard::Dispose()
{
    gDispose(this);
}

ORVEX_SCRIPT_CLASS(GcLeaderboard, "OrvexEngine.dll", "OrvexEngine.SocialPlatforms.GameCenter", "GcLeaderboard",
                   ScriptingObject, kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_PRIVATE_FIELD(m_InternalLeaderboard);
    ORVEX_PRIVATE_FIELD(m_GenericLeaderboard);
    ORVEX_METHOD(Contains);
    ORVEX_METHOD(SetScores);
    ORVEX_METHOD(SetLocalScore);
    ORVEX_METHOD(SetMaxRange);
    ORVEX_METHOD(SetTitle);
    ORVEX_METHOD(Internal_LoadScores);
    ORVEX_METHOD(Internal_LoadScoresWithUsers);
    ORVEX_METHOD(Loading);
    ORVEX_METHOD(Dispose);
}
} // namespace OrvexEngine::SocialPlatforms::GameCenter
