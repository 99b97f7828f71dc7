#include "EffectsSceneTestSupport.h"
#include "Game/Effects/EffectsLinks.h"
#include "Game/Effects/LetterBox.h"
#include "Game/Flow/GameController.h"
#include "Game/Gameplay/Goal.h"
#include "LevelTestSupport.h"
#include "Runtime/IMGUI/GUITexture.h"
#include "ScriptAPI/Modules/GUITexture.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Transform.h"

namespace effectstest
{
namespace
{
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

// A level built in code with the real sound helper and letter box in place of the doubles.
class GoalSoundTest : public leveltest::LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        pump.Start();
        Game::EffectsLink::current = &Game::GameplayEffects();
        BuildLevel();
        AddFootballer(2.0f, 0.5f);
        goal = &AddGoal(14.0f, 3.0f);
        bars = New("LetterBox");
        for (const char* name : {"TopLetterbox", "BottomLetterbox"})
        {
            Ref<OrvexEngine::GameObject> bar = New(name);
            bar->get_transform()->set_parent(bars->get_transform());
            bar->AddComponent<OrvexEngine::GUITexture>();
            bar->SetActive(false);
        }
        bars->AddComponent<Game::LetterBox>();
        // Three clips told apart sample by sample.
        for (int i = 0; i < 3; ++i)
        {
            std::vector<int16_t> samples(48000);
            for (size_t n = 0; n < samples.size(); ++n)
                samples[n] = int16_t((int(n) * (7 + 13 * i) + 1000 * i) % 20000 - 10000);
            raw.push_back(samples);
        }
        goal->cheerSound = pump.Clip(raw[0]);
        goal->fireworkSound = pump.Clip(raw[1]);
        goal->goalMusic = pump.Clip(raw[2]);
    }
    void TearDown() override
    {
        pump.EndSources();
        Game::LetterBox::Instance = nullptr;
        LevelTest::TearDown();
        pump.Shutdown();
        Game::EffectsLink::current = &Game::GameplayEffects();
    }
    // The scripted shot: the ball flies into the net.
    void ShootIntoTheGoal()
    {
        ballObject->get_transform()->set_position(Vector3(12.5f, 3.0f, 0.0f));
        BallBody()->set_velocity(Vector2(30.0f, 0.0f));
    }
    // Frames until the goal's one-shots exist.
    bool RunUntilTheGoal()
    {
        for (int i = 0; i < 60; ++i)
        {
            Frame(1.0 / 60.0);
            if (CountObjects("[AudioSource] [AudioSource]") > 0)
                return true;
        }
        return false;
    }

    PumpAudio pump;
    Game::Goal* goal = nullptr;
    Ref<OrvexEngine::GameObject> bars;
    std::vector<std::vector<int16_t>> raw;
};

TEST_F(GoalSoundTest, AGoalStartsThreeOneShotsWhoseMixIsTheirWeightedSum)
{
    game->soundEnabled = true;
    game->musicEnabled = true;
    StartLevel(Game::LevelState::BALLMOVING);
    ShootIntoTheGoal();
    ASSERT_TRUE(RunUntilTheGoal());
    EXPECT_EQ(CountObjects("[AudioSource] [AudioSource]"), 3) << "three one-shots in that frame";
    const std::vector<float> out = pump.Mix(1024);
    for (size_t n = 0; n < out.size(); ++n)
    {
        const double expected =
            0.35 * raw[0][n] / 32768.0 + 1.0 * raw[1][n] / 32768.0 + 0.5 * raw[2][n] / 32768.0;
        ASSERT_NEAR(out[n], expected, 1e-6) << "frame " << n;
    }
    // The bars come in to a ninth of the screen within half a second.
    for (int i = 0; i < 32; ++i)
        Frame(1.0 / 60.0);
    Ref<OrvexEngine::GUITexture> bottom =
        bars->get_transform()->Find("BottomLetterbox")->get_gameObject()->GetComponent<OrvexEngine::GUITexture>();
    EXPECT_NEAR(static_cast<::GUITexture*>(bottom->GetCachedPtr())->GetPixelInset().height,
                float(OrvexEngine::Screen::get_height()) / 9.0f, 1e-3f);
}

TEST_F(GoalSoundTest, WithSoundEffectsOffInTheSaveTheGoalIsSilent)
{
    game->soundEnabled = false;
    game->musicEnabled = true;
    StartLevel(Game::LevelState::BALLMOVING);
    ShootIntoTheGoal();
    ASSERT_TRUE(RunUntilTheGoal());
    const std::vector<float> out = pump.Mix(1024);
    for (size_t n = 0; n < out.size(); ++n)
        ASSERT_EQ(out[n], 0.0f) << "frame " << n;
}
} // namespace
} // namespace effectstest
