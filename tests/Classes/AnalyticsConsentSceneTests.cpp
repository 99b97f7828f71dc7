// The analytics question of the shipped main menu, played from the first scene headless at
// 256 x 192 on a build whose analytics logs each hit it sends: the menu asks half a second
// after it loads, its play button waits for the answer, the answer is in the save, a no sends
// nothing more in the run, and the next start does not ask again. Each run goes on into level
// 1, whose tile and start send hits of their own. Places and colours follow from the sources.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>
#include "tests/Classes/ShippedDataRun.h"

namespace AnalyticsConsentSceneTestsFile
{
namespace
{
using namespace shipped;

// Frames from the main menu's load: the question is asked at 30 and has scaled in by 50.
const int kQuestionShown = 50;
const int kAnswer = 90;
const int kPlay = 130;

// What the analytics back end logged sending, in order: "view <name>" and "event <category>".
std::vector<std::string> Hits(const std::string& log)
{
    std::vector<std::string> hits;
    const struct
    {
        const char* call;
        const char* field;
        const char* kind;
    } kinds[] = {{"): enterView()\n", "    View Name: ", "view "},
                 {"): logEventWithParameters()\n", "    Category: ", "event "}};
    for (size_t at = log.find("AnalyticsBackendGoogle("); at != std::string::npos;
         at = log.find("AnalyticsBackendGoogle(", at + 1))
        for (const auto& kind : kinds)
        {
            const size_t call = log.find(kind.call, at);
            const size_t lineEnd = log.find('\n', at);
            if (call == std::string::npos || call > lineEnd)
                continue;
            const size_t field = lineEnd + 1;
            if (log.compare(field, std::string(kind.field).size(), kind.field) != 0)
                continue;
            const size_t value = field + std::string(kind.field).size();
            hits.push_back(kind.kind + log.substr(value, log.find('\n', value) - value));
        }
    return hits;
}

bool Holds(const std::vector<std::string>& hits, const std::string& hit)
{
    return std::find(hits.begin(), hits.end(), hit) != hits.end();
}

class AnalyticsConsentScene : public ShippedDataRun
{
protected:
    void SetUp() override
    {
        ShippedDataRun::SetUp();
        SetViewSize(256, 192);
        SetSeed(1);
        const std::string settings = m_Root + "/services.txt";
        std::ofstream(settings, std::ios::binary) << "google.application.identifier = UA-00000000-0\n"
                                                  << "google.debug.logs = true\n";
        m_Environment = "ORVEX_SERVICE_SETTINGS='" + settings + "'";
        Build();
    }

    // From the main menu's load: the answer when given, then play, the team's play button,
    // the free jersey, the chapter's play button and level 1's tile; the run ends a second
    // into the level. The game's second start offers coins on the team page: closed.
    void PlayToLevelOne(const char* answer, bool secondStart = false)
    {
        ResetInput();
        CountFramesFrom("MainMenu");
        if (answer != nullptr)
            Tap(kAnswer, PlaceIn("PopupAnalytics", answer));
        Tap(kPlay, PlaceIn("MainMenuMainPanel", "ButtonPlay"));
        int team = kPlay + 50;
        if (secondStart)
        {
            Tap(team, PlaceIn("PopupNotEnoughMoney", "ButtonHolder/ButtonClose"));
            team += 50;
        }
        Tap(team, PlaceIn("MainMenuTeamPanel", "ButtonPlay"));
        Tap(team + 10, PlaceIn("MainMenuTeamPanel", "ScrollJerseys/Jersey_DEFAULT"));
        Tap(team + 60, PlaceIn("MainMenuChapterPanel", "ButtonPlay"));
        Tap(team + 110, PlaceIn("MainMenuLevelPanel", "LevelButtons/ButtonLevel_1"));
        CountFramesFrom("Chapter_1_Level_1");
        ScreenshotFile last;
        ASSERT_TRUE(TakePicture(60, last));
    }

    // Pixels of the question's marker at the frame of the menu's section.
    int QuestionPixels(int frame) const
    {
        ScreenshotFile file;
        return PictureAfter(1, frame, file) ? Count(file, SpriteColor("PopupMarkerAnalytics")) : 0;
    }
    bool QuestionEverShown() const
    {
        for (const std::string& picture : Pictures())
        {
            ScreenshotFile file;
            if (ReadScreenshotFile(picture, file) && Count(file, SpriteColor("PopupMarkerAnalytics")) > 0)
                return true;
        }
        return false;
    }
    static std::string Setting(const std::string& save, const std::string& name)
    {
        const size_t at = save.find(" " + name + "=\"");
        if (at == std::string::npos)
            return "(none)";
        const size_t value = at + name.size() + 3;
        return save.substr(value, save.find('"', value) - value);
    }
};

struct ConsentCase
{
    const char* name;
    // The save the first start finds: "" for none.
    const char* save;
    const char* answer;
    const char* enabled;
    // Whether the menu's view is sent before the answer, and the menu and the level in the
    // next start.
    bool hitsBeforeAnswer;
    bool hitsNextStart;
};

void PrintTo(const ConsentCase& row, std::ostream* out)
{
    *out << row.name;
}

// A save of an older game that sent analytics before it asked.
const char* const kSentBeforeAsking =
    "<SaveDataCollection>\n  <settingsSaveData soundEnabled=\"true\" musicEnabled=\"true\" vibrationEnabled=\"true\" "
    "analyticsEnabled=\"true\" askedForAnalytics=\"false\" nemShownOnStart=\"false\" analyticsConversionRate=\"1\" "
    "askedForGPGSLogin=\"false\" askedForGPGSCount=\"0\" aSC=\"3\">\n    <adsAway>false</adsAway>\n"
    "    <likedUs>false</likedUs>\n  </settingsSaveData>\n</SaveDataCollection>\n";

class AnalyticsConsentRows : public AnalyticsConsentScene, public ::testing::WithParamInterface<ConsentCase>
{
};

TEST_P(AnalyticsConsentRows, TheMenuAsksOnceAndTheAnswerHoldsFromThenOn)
{
    const ConsentCase& row = GetParam();
    StartFromSave(row.save);
    // Before the answer the play button does nothing: the run would not reach the level.
    PlayToLevelOne(row.answer);
    EXPECT_NE(std::string::npos, m_Output.find("recorded input of scene Chapter_1_Level_1 from frame")) << m_Output;
    EXPECT_GT(QuestionPixels(kQuestionShown), 20 * 20) << "the question is shown on this start";
    const std::string save = SavedData();
    EXPECT_EQ(row.enabled, Setting(save, "analyticsEnabled")) << save;
    EXPECT_EQ("true", Setting(save, "askedForAnalytics")) << save;
    // A yes takes effect at the next start, a no at once: after the answer nothing is sent.
    const std::vector<std::string> hits = Hits(m_Output);
    EXPECT_EQ(row.hitsBeforeAnswer, Holds(hits, "view MainMenu")) << m_Output;
    EXPECT_FALSE(Holds(hits, "event LEVEL_STARTED")) << m_Output;
    EXPECT_FALSE(Holds(hits, "view Ingame")) << m_Output;

    // The next start: no question, so play needs no answer, and analytics as answered.
    StartFromSave(save);
    PlayToLevelOne(nullptr, Setting(save, "aSC") == "1");
    EXPECT_NE(std::string::npos, m_Output.find("recorded input of scene Chapter_1_Level_1 from frame")) << m_Output;
    EXPECT_FALSE(QuestionEverShown());
    const std::vector<std::string> next = Hits(m_Output);
    EXPECT_EQ(row.hitsNextStart, Holds(next, "view MainMenu")) << m_Output;
    EXPECT_EQ(row.hitsNextStart, Holds(next, "event LEVEL_STARTED")) << m_Output;
    EXPECT_EQ(row.enabled, Setting(SavedData(), "analyticsEnabled"));
}

// The last row's save sent before it was asked: its menu's view goes out before the question,
// and nothing after its no.
INSTANTIATE_TEST_SUITE_P(
    Shipped, AnalyticsConsentRows,
    ::testing::Values(ConsentCase{"FreshYes", "", "ButtonYes", "true", false, true},
                      ConsentCase{"FreshNo", "", "ButtonNo", "false", false, false},
                      ConsentCase{"SentBeforeAskingNo", kSentBeforeAsking, "ButtonNo", "false", true, false}),
    [](const ::testing::TestParamInfo<ConsentCase>& info) { return std::string(info.param.name); });

// Play before the question is answered stays on the main page; the question stays up.
TEST_F(AnalyticsConsentScene, PlayWaitsForTheAnswer)
{
    ResetInput();
    CountFramesFrom("MainMenu");
    Tap(kQuestionShown + 10, PlaceIn("MainMenuMainPanel", "ButtonPlay"));
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(kQuestionShown + 80, file));
    EXPECT_GT(Count(file, SpriteColor("PopupMarkerAnalytics")), 20 * 20);
    EXPECT_EQ(0, Count(file, PageSpriteColor("player_test", "player_shirt_1"))) << "the team page's figures show";
    EXPECT_EQ("false", Setting(SavedData(), "askedForAnalytics"));
}
} // namespace
} // namespace AnalyticsConsentSceneTestsFile
