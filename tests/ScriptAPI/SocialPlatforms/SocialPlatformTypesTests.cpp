#include <gtest/gtest.h>
#include <string>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "ScriptAPI/SocialPlatforms/Impl/Achievement.h"
#include "ScriptAPI/SocialPlatforms/Impl/Leaderboard.h"
#include "ScriptAPI/SocialPlatforms/Impl/Score.h"
#include "ScriptAPI/SocialPlatforms/Impl/UserProfile.h"
#include "ScriptAPI/SocialPlatforms/Social.h"
#include "ScriptAPI/Texture2D.h"
#include "tests/ScriptAPI/Rendering/DrawingApiTestSupport.h"

namespace SocialPlatformTypesTestsFile
{
using namespace OrvexEngine::SocialPlatforms;

namespace
{
// Profiles make their placeholder image as an engine texture.
class SocialPlatformObjects : public DrawingApiTest
{
};
} // namespace

TEST_F(SocialPlatformObjects, NewObjectsPrintTheirDefaults)
{
    const Ref<Impl::Leaderboard> board = NewScriptObject<Impl::Leaderboard>();
    EXPECT_EQ("ID: 'Invalid' Title: 'Invalid' Loading: 'False' Range: [1,10] MaxRange: '0' Scores: '0' "
              "UserScope: 'Global' TimeScope: 'AllTime' UserFilter: '0",
              board->ToString().View());
    const Ref<Impl::UserProfile> profile = NewScriptObject<Impl::UserProfile>();
    EXPECT_EQ("0 - Uninitialized - False - Offline", profile->ToString().View());
    EXPECT_EQ(32, profile->m_Image->get_width());
    EXPECT_EQ(32, profile->m_Image->get_height());

    const Ref<Impl::LocalUser> user = NewScriptObject<Impl::LocalUser>();
    EXPECT_EQ("0 - Uninitialized - False - Offline", user->ToString().View());
    EXPECT_FALSE(user->get_authenticated());
    EXPECT_EQ(0, user->m_Friends.Length());

    board->set_userScope(UserScope::FriendsOnly);
    board->set_timeScope(TimeScope::Week);
    board->set_range(Range(5, 3));
    board->SetMaxRange(70);
    board->SetTitle("Goals");
    EXPECT_EQ("ID: 'Invalid' Title: 'Goals' Loading: 'False' Range: [5,3] MaxRange: '70' Scores: '0' "
              "UserScope: 'FriendsOnly' TimeScope: 'Week' UserFilter: '0",
              board->ToString().View());
    board->SetScores(nullptr);
    EXPECT_THROW(board->ToString(), NullReferenceException);
    OrvexEngine::Object::DestroyImmediate(profile->m_Image);
    OrvexEngine::Object::DestroyImmediate(user->m_Image);
}

TEST(SocialPlatformTypes, AScorePrintsItsRankValueAndTodaysDate)
{
    const Ref<Impl::Score> score = NewScriptObject<Impl::Score>("b", 5);
    const std::string text(score->ToString().View());
    const std::string start = "Rank: '-1' Value: '5' Category: 'b' PlayerID: '0' Date: '";
    ASSERT_EQ(start, text.substr(0, start.size()));
    EXPECT_EQ(ScriptDateTime::Now().ToString().substr(0, 10), text.substr(start.size(), 10));
    EXPECT_EQ("", score->m_FormattedValue.View());
    EXPECT_FALSE(score->m_FormattedValue.IsNull());
}

TEST(SocialPlatformTypes, AchievementsKeepTheirFlagsAsGiven)
{
    const Ref<Impl::Achievement> unknown = NewScriptObject<Impl::Achievement>();
    EXPECT_EQ("unknown", unknown->get_id().View());
    EXPECT_EQ(0.0, unknown->get_percentCompleted());
    EXPECT_FALSE(unknown->get_completed());
    EXPECT_FALSE(unknown->get_hidden());
    EXPECT_EQ(ScriptDateTime::MinValue(), unknown->get_lastReportedDate());
    EXPECT_EQ("unknown - 0 - False - False - 01/01/0001 00:00:00", unknown->ToString().View());

    // Completion is the stored flag, never worked out from the percentage.
    EXPECT_FALSE(NewScriptObject<Impl::Achievement>("a", 100.0)->get_completed());
    const Ref<Impl::Achievement> done =
        NewScriptObject<Impl::Achievement>("a", 12.5, true, true, ScriptDateTime::FromParts(2015, 3, 1, 12, 30, 5));
    EXPECT_EQ("a - 12.5 - True - True - 03/01/2015 12:30:05", done->ToString().View());
}

TEST(SocialPlatformTypes, DatesCountFromTheCalendarStart)
{
    struct Case
    {
        int64_t unixSeconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "01/01/1970 00:00:00"},
        {86400, "01/02/1970 00:00:00"},
        {951782400, "02/29/2000 00:00:00"},
        {-1, "12/31/1969 23:59:59"},
        {2147483647, "01/19/2038 03:14:07"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const ScriptDateTime date = ScriptDateTime::FromUnixSeconds(c.unixSeconds);
        EXPECT_EQ(c.text, date.ToString());
        const ScriptDateTime rebuilt =
            ScriptDateTime::FromParts(date.Year(), date.Month(), date.Day(), date.Hour(), date.Minute(), date.Second());
        EXPECT_EQ(date, rebuilt);
    }
}

TEST(SocialPlatformTypes, TheActivePlatformIsMadeOnce)
{
    Ref<ISocialPlatform> saved = ActivePlatform::_active;
    ActivePlatform::_active = nullptr;
    const Ref<ISocialPlatform> first = OrvexEngine::Social::get_Active();
    EXPECT_NE(nullptr, first.Get());
    EXPECT_EQ(first.Get(), OrvexEngine::Social::get_Active().Get());
    EXPECT_EQ(std::string("GameCenterPlatform"), first->GetScriptingClass()->GetName());
    ActivePlatform::_active = saved;
}
} // namespace SocialPlatformTypesTestsFile
