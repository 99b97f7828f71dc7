#include <cmath>
#include <string>
#include <vector>
#include "MenusSceneTestSupport.h"
#include "Game/Flow/GameController.h"
#include "Game/Menus/Splashscreen.h"
#include "Game/Menus/TweenAlphaSprite.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "tests/TestSupport/LogCapture.h"

using Game::Splashscreen;
using Game::TweenAlphaSprite;

namespace menutest
{
namespace
{
// A picture fading in over one second in frames of a quarter; this fixture has no scenes in
// its build settings, so a load of the scene after the current one (none: index 0) shows as
// the player's refusal in the log.
class SplashTest : public MenusSceneTest
{
protected:
    Ref<Splashscreen> MakeSplash(bool fadeOut)
    {
        Ref<OrvexEngine::GameObject> holder = New("Splash");
        picture = holder->AddComponent<OrvexEngine::SpriteRenderer>();
        picture->set_color(OrvexEngine::Color(1.0f, 1.0f, 1.0f, 0.0f));
        Ref<TweenAlphaSprite> tween = holder->AddComponent<TweenAlphaSprite>();
        tween->from = 0.0f;
        tween->to = 1.0f;
        tween->duration = 1.0f;
        tween->set_enabled(false);
        Ref<Splashscreen> splash = holder->AddComponent<Splashscreen>();
        splash->fadeOut = fadeOut;
        return splash;
    }
    // Each frame's alpha, and the frame (1-based) in which a load of level `index` was asked.
    void Play(int frames, const std::string& loadMark)
    {
        for (int frame = 1; frame <= frames; ++frame)
        {
            LogCapture log;
            Frame(0.25);
            // To a ten-thousandth: the fade's steps are float sums.
            alphas.push_back(std::round(picture->get_color().a * 10000.0f) / 10000.0f);
            for (const std::string& message : log.messages)
                if (message.find(loadMark) != std::string::npos)
                    loadFrames.push_back(frame);
        }
    }

    Ref<OrvexEngine::SpriteRenderer> picture;
    std::vector<float> alphas;
    std::vector<int> loadFrames;
};

TEST_F(SplashTest, WithoutFadeOutTheNextSceneLoadsInTheFrameTheFadeInEnds)
{
    MakeSplash(false);
    Play(8, "'' (0) couldn't be loaded");
    EXPECT_EQ(alphas, std::vector<float>({0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(loadFrames, std::vector<int>({5}));
}

TEST_F(SplashTest, WithFadeOutItLeavesWhenThePictureIsGoneAgain)
{
    MakeSplash(true);
    Play(12, "'' (0) couldn't be loaded");
    EXPECT_EQ(alphas, std::vector<float>({0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(loadFrames, std::vector<int>({9}));
    EXPECT_EQ(picture->get_gameObject()->GetComponent<TweenAlphaSprite>()->onFinished.Count(), 0)
        << "each finish callback removed itself";
}

TEST_F(SplashTest, ThroughTheLoadingScreenItNamesTheLevelToGoOnTo)
{
    Game::GameController& controller = StartController();
    Ref<Splashscreen> splash = MakeSplash(false);
    splash->useLoadingScreen = true;
    splash->nextLevel = ScriptString("MainMenu");
    Play(6, "'LoadingScreen'");
    EXPECT_EQ(loadFrames, std::vector<int>({5}));
    EXPECT_EQ(controller.nextScene.View(), "MainMenu");
}
} // namespace
} // namespace menutest
