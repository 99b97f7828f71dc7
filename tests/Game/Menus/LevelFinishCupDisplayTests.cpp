#include <string>
#include <vector>
#include "LevelDisplaysTestSupport.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Menus/IngameMenuController.h"
#include "Game/Menus/LevelFinishCupDisplay.h"
#include "Game/Menus/MenuNeighbours.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "tests/TestSupport/LogCapture.h"

namespace menutest
{
namespace
{
// Each sound the menus played and when.
class TimedSoundsDouble : public Game::MenuEffectsLink
{
public:
    void PlaySound(const Ref<OrvexEngine::AudioClip>& clip, float, bool, int32_t, bool) override
    {
        clips.push_back(clip);
        times.push_back(OrvexEngine::Time::get_time());
    }
    void FadeOut(float) override {}
    std::vector<Ref<OrvexEngine::AudioClip>> clips;
    std::vector<float> times;
};

// The finished panel: its "Banner" with the time label, and the cups under the display.
class LevelFinishCupsTest : public LevelDisplaysTest
{
protected:
    void SetUp() override
    {
        LevelDisplaysTest::SetUp();
        Game::LevelControllerLink::current = &level;
        level.gameStarted = false;
        emptyCup = NewSprite();
        fullCup = NewSprite();
        m_PreviousSounds = Game::MenuEffectsLink::current;
        Game::MenuEffectsLink::current = &sounds;
        ingameMenu = New("IngameMenu")->AddComponent<Game::IngameMenuController>();
        ingameMenu->normalCup = NewClip();
        ingameMenu->finalCup = NewClip();
    }
    void TearDown() override
    {
        ingameMenu = nullptr;
        Game::MenuEffectsLink::current = m_PreviousSounds;
        Game::LevelControllerLink::current = nullptr;
        LevelDisplaysTest::TearDown();
        Game::IngameMenuController::instance = nullptr;
        Game::MenuControllerParent::currentMenuController = nullptr;
    }
    // The cup sounds the in-level menu played: "first" for its normal clip, "final" for its last.
    std::string Heard() const
    {
        std::string heard;
        for (const Ref<OrvexEngine::AudioClip>& clip : sounds.clips)
            heard += std::string(heard.empty() ? "" : " ") +
                     (clip.Get() == ingameMenu->normalCup.Get()  ? "first"
                      : clip.Get() == ingameMenu->finalCup.Get() ? "final"
                                                                  : "other");
        return heard;
    }
    // The clock at `secondsLeft` and the panel, woken and started in one frame.
    // Without `whole`, the panel lacks its banner and cup 2 its label, as the first shipped
    // panel did.
    Ref<Game::LevelFinishCupDisplay> Finish(int32_t secondsLeft, bool whole = true)
    {
        level.maxPlayTime = secondsLeft;
        New("LevelInformation")->AddComponent<Game::LevelInformation>();
        Ref<OrvexEngine::GameObject> panel = New("LevelFinishPanel");
        if (whole)
            Under(Under(panel, "Banner"), "TimeText")->AddComponent<CCText>()->set_Text("scene");
        Ref<OrvexEngine::GameObject> cups = Under(panel, "Cups");
        cups->SetActive(false);
        for (int32_t i = 1; i <= 3; ++i)
        {
            const std::string n = std::to_string(i);
            Ref<OrvexEngine::GameObject> cup = Under(cups, ("Cup_" + n).c_str());
            cup->AddComponent<OrvexEngine::SpriteRenderer>()->set_sprite(scene);
            Under(cup, "BlingBling")->SetActive(true);
            Under(cup, ("Cup" + n + "_Stars").c_str())->SetActive(true);
            if (whole || i != 2)
                Under(cup, ("Cup" + n + "_Text").c_str())->AddComponent<CCText>();
        }
        Ref<Game::LevelFinishCupDisplay> display = Script<Game::LevelFinishCupDisplay>(cups);
        display->emptyCup = emptyCup;
        display->fullCup = fullCup;
        cups->SetActive(true);
        Frame();
        return display;
    }
    // "full", "empty" or "scene" for each cup; "+" where its bling and stars are on.
    static std::string Cups(const Ref<Game::LevelFinishCupDisplay>& display, const Ref<OrvexEngine::Sprite>& full)
    {
        std::string shown;
        const Ref<OrvexEngine::SpriteRenderer>* renderers[3] = {&display->cup_1Renderer, &display->cup_2Renderer,
                                                                &display->cup_3Renderer};
        const Ref<OrvexEngine::GameObject>* blings[3] = {&display->cup_1ParticleBling, &display->cup_2ParticleBling,
                                                         &display->cup_3ParticleBling};
        const Ref<OrvexEngine::GameObject>* stars[3] = {&display->cup_1ParticleStars, &display->cup_2ParticleStars,
                                                        &display->cup_3ParticleStars};
        for (int32_t i = 0; i < 3; ++i)
        {
            Ref<OrvexEngine::Sprite> sprite = (*renderers[i])->get_sprite();
            shown += sprite.Get() == full.Get() ? "full" : sprite ? "empty" : "scene";
            const bool on = (*blings[i])->get_activeSelf();
            EXPECT_EQ(on, (*stars[i])->get_activeSelf()) << "cup " << i + 1;
            shown += on ? "+ " : "- ";
        }
        return shown;
    }

    flowtest::LevelControllerDouble level;
    TimedSoundsDouble sounds;
    Ref<Game::IngameMenuController> ingameMenu;
    Ref<OrvexEngine::Sprite> emptyCup;
    Ref<OrvexEngine::Sprite> fullCup;
    Ref<OrvexEngine::Sprite> scene;

private:
    Game::MenuEffectsLink* m_PreviousSounds = nullptr;
};

TEST_F(LevelFinishCupsTest, TimesCupsAndSoundsFollowTheTimeLeft)
{
    struct Row
    {
        int32_t secondsLeft;
        int32_t cup1, cup2, cup3;
        const char* time;
        const char* cupTexts;
        const char* cups;
        const char* sounds;
    };
    const Row rows[] = {
        {7, 5, 10, 15, "00:07", "0\t:\t05|0\t:\t10|0\t:\t15", "full+ empty- empty- ", "first"},
        {125, 65, 90, 120, "02:05", "1\t:\t05|1\t:\t30|2\t:\t00", "full+ full+ full+ ", "first first final"},
        {12, 5, 10, 15, "00:12", "0\t:\t05|0\t:\t10|0\t:\t15", "full+ full+ empty- ", "first first"},
        // No cup: the scene's cups, their effects and no sound.
        {3, 5, 10, 15, "00:03", "0\t:\t05|0\t:\t10|0\t:\t15", "scene+ scene+ scene+ ", ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.time);
        level.cup1 = row.cup1;
        level.cup2 = row.cup2;
        level.cup3 = row.cup3;
        sounds.clips.clear();
        sounds.times.clear();
        Ref<Game::LevelFinishCupDisplay> display = Finish(row.secondsLeft);
        EXPECT_EQ(Text(display->timeLeftText), row.time);
        EXPECT_EQ(Text(display->cup_1Text) + "|" + Text(display->cup_2Text) + "|" + Text(display->cup_3Text),
                  row.cupTexts);
        EXPECT_EQ(Cups(display, fullCup), row.cups);
        const float started = OrvexEngine::Time::get_time();
        for (int32_t frame = 0; frame < 100; ++frame)
            Frame();
        EXPECT_EQ(Heard(), row.sounds);
        const float expected[3] = {0.8f, 1.15f, 1.4f};
        for (size_t i = 0; i < sounds.times.size() && i < 3; ++i)
            EXPECT_NEAR(sounds.times[i] - started, expected[i], 0.03f) << "sound " << i;
        OrvexEngine::Object::Destroy(display->get_transform()->get_parent()->get_gameObject());
        OrvexEngine::Object::Destroy(Game::LevelInformation::instance->get_gameObject());
        Frame();
    }
}

TEST_F(LevelFinishCupsTest, WithoutAnInLevelMenuTheCupsAppearSilently)
{
    OrvexEngine::Object::DestroyImmediate(ingameMenu->get_gameObject());
    level.cup1 = 5;
    Ref<Game::LevelFinishCupDisplay> display = Finish(7);
    for (int32_t frame = 0; frame < 60; ++frame)
        Frame();
    EXPECT_EQ(Cups(display, fullCup), "full+ empty- empty- ");
    EXPECT_TRUE(sounds.clips.empty());
}

// A panel without its parts names them in the log and leaves the scene's cups silent,
// instead of raising in the middle of the level's end.
TEST_F(LevelFinishCupsTest, APanelWithoutItsPartsNamesThemAndShowsTheSceneCups)
{
    level.cup1 = 5;
    LogCapture log;
    Ref<Game::LevelFinishCupDisplay> display = Finish(7, false);
    for (int32_t frame = 0; frame < 60; ++frame)
        Frame();
    bool named = false;
    for (const std::string& message : log.messages)
    {
        EXPECT_EQ(std::string::npos, message.find("xception")) << message;
        named = named || message.find("it has no Banner/TimeText, Cup_2/Cup2_Text") != std::string::npos;
    }
    EXPECT_TRUE(named) << log.console;
    EXPECT_EQ(Cups(display, fullCup), "scene+ scene+ scene+ ");
    EXPECT_TRUE(sounds.clips.empty());
}

TEST_F(LevelFinishCupsTest, TheScoreLabelSwitchesItselfOff)
{
    Ref<OrvexEngine::GameObject> label = New("Score");
    Script<Game::LevelFinishScoreDisplay>(label);
    Frame();
    EXPECT_FALSE(label->get_activeSelf());
}
} // namespace
} // namespace menutest
