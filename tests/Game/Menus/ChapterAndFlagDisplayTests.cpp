#include <string>
#include "LevelDisplaysTestSupport.h"
#include "Game/Flow/GameController.h"
#include "Game/Menus/ChapterCupDisplays.h"
#include "Game/Menus/Flag.h"
#include "Game/Menus/HUDScore.h"
#include "Game/Menus/ScreenData.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Player/HeadlessScreenHost.h"
#include "Runtime/Player/ScreenManagerIPhone.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Screen.h"

namespace menutest
{
namespace
{
class ChapterAndFlagTest : public LevelDisplaysTest
{
protected:
    void SetChapterCups(int32_t chapter, int32_t cups)
    {
        std::vector<Game::ChapterScoreData>& records = game->currentSaveDataContainer->chapterScoreData;
        for (Game::ChapterScoreData& record : records)
            if (record.chapter == chapter)
            {
                record.score = cups;
                return;
            }
        records.push_back(Game::ChapterScoreData{chapter, cups});
    }
    Ref<Game::Flag> MakeFlag(bool isPlayer, int32_t flags)
    {
        Ref<OrvexEngine::GameObject> holder = New("Flag");
        holder->SetActive(false);
        holder->AddComponent<OrvexEngine::SpriteRenderer>();
        Under(holder, "Name")->AddComponent<CCText>()->set_Text("scene");
        Ref<Game::Flag> flag = Script<Game::Flag>(holder);
        flag->isPlayer = isPlayer;
        flag->teamFlag = ScriptArray<Ref<OrvexEngine::Sprite>>::New(flags);
        for (int32_t i = 0; i < flags; ++i)
            flag->teamFlag.Set(i, NewSprite());
        holder->SetActive(true);
        Frame();
        return flag;
    }
    static std::string Name(const Ref<Game::Flag>& flag)
    {
        return Text(flag->get_gameObject()->GetComponentInChildren<CCText>());
    }
    static Ref<OrvexEngine::Sprite> Shown(const Ref<Game::Flag>& flag)
    {
        return flag->get_gameObject()->GetComponent<OrvexEngine::SpriteRenderer>()->get_sprite();
    }

    Game::GameController* game = nullptr;
};

TEST_F(ChapterAndFlagTest, TheChapterCupsAreWrittenOnActivationOnlyWhenTheyChanged)
{
    game = &StartController();
    SetChapterCups(2, 12);
    Ref<OrvexEngine::GameObject> holder = New("CupScore");
    holder->SetActive(false);
    Ref<CCText> label = holder->AddComponent<CCText>();
    label->set_Text("scene");
    Ref<Game::CupScoreDisplay> display = Script<Game::CupScoreDisplay>(holder);
    display->chapter = 2;
    struct Row
    {
        int32_t cups;
        const char* beforeShowing;
        const char* shown;
    };
    // A rewrite is seen by putting another text in between.
    const Row rows[] = {{12, "scene", "12"}, {12, "other", "other"}, {15, "other", "15"}, {0, "other", "0"}};
    for (const Row& row : rows)
    {
        SetChapterCups(2, row.cups);
        label->set_Text(row.beforeShowing);
        holder->SetActive(true);
        EXPECT_EQ(Text(label), row.shown) << row.cups;
        holder->SetActive(false);
    }

    // A chapter without cups leaves the scene's text; one without a record too.
    for (int32_t chapter : {3, 9})
    {
        if (chapter == 3)
            SetChapterCups(3, 0);
        Ref<OrvexEngine::GameObject> fresh = New("CupScoreFresh");
        fresh->SetActive(false);
        Ref<CCText> text = fresh->AddComponent<CCText>();
        text->set_Text("scene");
        Script<Game::CupScoreDisplay>(fresh)->chapter = chapter;
        fresh->SetActive(true);
        EXPECT_EQ(Text(text), "scene") << chapter;
    }
}

TEST_F(ChapterAndFlagTest, TheCupsTitleIsTheLocalizedTitleASpaceAndTheChapter)
{
    Ref<OrvexEngine::GameObject> holder = New("CupTitle");
    holder->SetActive(false);
    Ref<CCText> label = holder->AddComponent<CCText>();
    Script<Game::CupTitleDisplay>(holder)->chapter = 3;
    holder->SetActive(true);
    Frame();
    EXPECT_EQ(Text(label), "loc:T_LEVEL_PACK_TITLE_CUPS 3");
    ASSERT_EQ(localization.defaults.size(), 1u);
    EXPECT_FALSE(localization.defaults[0]);
}

TEST_F(ChapterAndFlagTest, FlagsShowTheFullNameAndFlagOfTheirSide)
{
    levelDisplays.playerTeam = 5;
    levelDisplays.enemyTeam = 32;
    Ref<Game::Flag> player = MakeFlag(true, 32);
    Ref<Game::Flag> enemy = MakeFlag(false, 32);
    EXPECT_EQ(Name(player), "loc:T_TEAM_ENG");
    EXPECT_EQ(Shown(player).Get(), player->teamFlag.Get(4).Get());
    EXPECT_EQ(Name(enemy), "loc:T_TEAM_BHI");
    EXPECT_EQ(Shown(enemy).Get(), enemy->teamFlag.Get(31).Get());
    for (bool useDefault : localization.defaults)
        EXPECT_FALSE(useDefault);

    struct Row
    {
        int32_t id;
        const char* key;
    };
    const Row rows[] = {{1, "T_TEAM_BRA"}, {16, "T_TEAM_ECU"}, {32, "T_TEAM_BHI"}, {0, ""}, {33, ""}, {-1, ""}};
    for (const Row& row : rows)
        EXPECT_EQ(Game::HUDScore::FullNameKey(row.id), row.key) << row.id;
    EXPECT_EQ(player->GetTeamName(33, nullptr), "");
    EXPECT_THROW(player->GetFlag(0), IndexOutOfRangeException);
    EXPECT_THROW(player->GetFlag(33), IndexOutOfRangeException);

    // Team id 0, or one beyond the flags: name and flag stay as the scene set them.
    levelDisplays.playerTeam = 0;
    Ref<Game::Flag> none = MakeFlag(true, 32);
    EXPECT_EQ(Name(none), "scene");
    EXPECT_FALSE(Shown(none));
    levelDisplays.playerTeam = 6;
    Ref<Game::Flag> few = MakeFlag(true, 5);
    EXPECT_EQ(Name(few), "scene");
    EXPECT_FALSE(Shown(few));
}

// The screen's size and dots per inch for one test, put back afterwards.
class ScreenDensityTest : public LevelDisplaysTest
{
protected:
    void SetUp() override
    {
        LevelDisplaysTest::SetUp();
        previousHost = &GetScreenHost();
        previousHeight = GetIPhoneScreenState().renderingHeight;
        Game::ScreenData::_dpi = -1.0f;
        Game::ScreenData::_densityScale = -1.0f;
    }
    void TearDown() override
    {
        SetScreenHost(previousHost);
        GetIPhoneScreenState().renderingHeight = previousHeight;
        Game::ScreenData::_dpi = -1.0f;
        Game::ScreenData::_densityScale = -1.0f;
        Game::ScreenData::Destroy();
        LevelDisplaysTest::TearDown();
    }
    void UseScreen(int height, float dpi)
    {
        host = std::make_unique<HeadlessScreenHost>(640, height, dpi);
        SetScreenHost(host.get());
        GetIPhoneScreenState().renderingHeight = height;
    }

    std::unique_ptr<HeadlessScreenHost> host;
    ScreenHost* previousHost = nullptr;
    int previousHeight = 0;
};

TEST_F(ScreenDensityTest, TheDensityScaleFollowsDotsPerInchAndHeightWithinItsLimits)
{
    struct Row
    {
        int height;
        float dpi;
        float dpiUsed;
        float scale;
    };
    const Row rows[] = {{640, 0.0f, 160.0f, 0.75f}, {640, 326.0f, 326.0f, 1.0f}, {768, 132.0f, 132.0f, 0.75f},
                        {320, 120.0f, 120.0f, 1.0f}, {640, 192.0f, 192.0f, 0.9f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.height);
        SCOPED_TRACE(row.dpi);
        Game::ScreenData::_dpi = -1.0f;
        Game::ScreenData::_densityScale = -1.0f;
        UseScreen(row.height, row.dpi);
        ASSERT_EQ(OrvexEngine::Screen::get_height(), row.height);
        EXPECT_FLOAT_EQ(Game::ScreenData::get_dpi(), row.dpiUsed);
        EXPECT_NEAR(Game::ScreenData::get_densityScale(), row.scale, 1e-5f);
    }
    // Worked out once per run: a later screen change keeps the first value.
    const float first = Game::ScreenData::get_densityScale();
    UseScreen(640, 0.0f);
    EXPECT_FLOAT_EQ(Game::ScreenData::get_densityScale(), first);
}

TEST_F(ScreenDensityTest, TheInstanceIsMadeOnceUntilDestroyed)
{
    Ref<Game::ScreenData> first = Game::ScreenData::GetInstance();
    ASSERT_NE(first.Get(), nullptr);
    EXPECT_EQ(Game::ScreenData::GetInstance().Get(), first.Get());
    Game::ScreenData::Destroy();
    EXPECT_EQ(Game::ScreenData::instance.Get(), nullptr);
    EXPECT_NE(Game::ScreenData::GetInstance().Get(), nullptr);
}
} // namespace
} // namespace menutest
