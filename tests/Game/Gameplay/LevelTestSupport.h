#pragma once
// A headless level built in code over the input tests' scene (main camera at z = -10, 2D
// physics, tags): the four named borders, the HUD objects the level looks up, a ball tagged
// "Ball" on layer 8 with its children, footballers, a goal trigger, the level clock and a
// one-row cup table, the game controller on chapter 1, level 1, and recording doubles of
// the actors' neighbours (HUD pieces, effects, in-level menu, opponents, interstitials).
#include <map>
#include <string>
#include <vector>
#include "AnimatorTestSupport.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Flow/LevelPlay/LevelPlayNeighbours.h"
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "ScriptAPI/AudioClip.h"
#include "tests/Game/Input/PadSceneTestSupport.h"

namespace OrvexEngine
{
class Rigidbody2D;
}

namespace Game
{
class Goal;
class PlayerController;
}

namespace leveltest
{
// The child under the parent at its origin.
void Parent(const Ref<OrvexEngine::GameObject>& child, const Ref<OrvexEngine::GameObject>& parent);

class HudDouble : public Game::LevelHudLink
{
public:
    bool get_IndicatorVisible() const override { return indicatorVisible; }
    void set_IndicatorVisible(bool visible) override { indicatorVisible = visible; }
    bool GetIndicatorMoreThanOne() const override { return arrows > 1; }
    void UpdateIndicatorPosition() override {}
    float GetIndicatorStrength() const override { return float(arrows) / 10.0f; }
    void SetPercentage(Game::RadialBarKind bar, float percent) override { percent_[int(bar)] = percent; }
    float GetPercentage(Game::RadialBarKind bar) const override { return percent_[int(bar)]; }
    void ShowBar(Game::RadialBarKind bar, bool show) override { barShown[int(bar)] = show; }
    void SetBarTarget(Game::RadialBarKind, const Ref<OrvexEngine::Transform>&) override {}
    void RefreshTeams(int32_t team1, int32_t team2) override { teams = {team1, team2}; }
    void RefreshTime() override {}
    void SkipVersusPopup() override { calls.push_back("SkipVersusPopup"); }
    void ShowArrow(const Ref<OrvexEngine::GameObject>&, bool) override {}
    void StartGoalCamera() override { calls.push_back("StartGoalCamera"); }
    void SwitchCameraType(int32_t type) override { calls.push_back("SwitchCameraType " + std::to_string(type)); }
    void CancelRefereeCamera() override {}
    void BlockScrolling() override { scrollingBlocked = true; }
    void EndTouchScrolling() override { scrollingBlocked = false; }
    void ResetScrollingTimer() override {}
    void ResumeScrolling() override { calls.push_back("ResumeScrolling"); }

    int arrows = 6;
    bool indicatorVisible = false;
    float percent_[2] = {0.0f, 0.0f};
    bool barShown[2] = {false, false};
    bool scrollingBlocked = false;
    std::vector<int32_t> teams;
    std::vector<std::string> calls;
};

class EffectsDouble : public Game::EffectsLink
{
public:
    struct Played
    {
        Ref<OrvexEngine::AudioClip> clip;
        float volume;
        bool allowMultiple;
        int32_t category;
        bool loop;
    };
    void PlaySound(const Ref<OrvexEngine::AudioClip>& clip, float volume, bool allowMultiple, int32_t category,
                   bool loop) override
    {
        volumes.push_back(volume);
        played.push_back({clip, volume, allowMultiple, category, loop});
    }
    void Mute(bool, int32_t) override {}
    void MuteAll(bool) override {}
    void FadeIn(float) override {}
    void FadeOut(float) override {}
    void SetFadeValue(float) override {}
    void LetterBoxMoveIn() override { ++letterBoxes; }
    void FlushSpriteLoader() override { ++spriteFlushes; }
    void GenerateClouds() override {}
    std::vector<Ref<OrvexEngine::MonoBehaviour>> FindLimbs(const Ref<OrvexEngine::GameObject>&) const override { return {}; }
    void RemoveLimb(const Ref<OrvexEngine::MonoBehaviour>&, OrvexEngine::Vector2, OrvexEngine::Vector2) override {}

    std::vector<float> volumes;
    std::vector<Played> played;
    int letterBoxes = 0;
    int spriteFlushes = 0;
};

class IngameMenuDouble : public Game::IngameMenuLink
{
public:
    void StartNewRecordIn() override { calls.push_back("NewRecord"); }
    void StartNewChapterIn() override { calls.push_back("NewChapter"); }
    void CloseExtraTime() override { calls.push_back("CloseExtraTime"); }
    void HideAll() override { calls.push_back("HideAll"); }
    void SetLevelLostTriggers() override { calls.push_back("LevelLost"); }
    bool ExtraTimePanelActive() const override { return extraTimePanel; }
    void SetHudVisible(bool, bool) override {}
    bool get_inTransition() const override { return false; }
    int32_t get_currentPopupOpened() const override { return popup; }
    void SetBuyButtonEnabled(bool enabled) override { buyButton = enabled; }

    bool extraTimePanel = false;
    int32_t popup = 13;
    bool buyButton = false;
    std::vector<std::string> calls;
};

class InterstitialDouble : public Game::InterstitialLink
{
public:
    bool get_useInterstitialsOnThisPlatform() const override { return usedHere; }
    bool get_timeToShowInterstitial() const override { return timeForOne; }
    void AllowInterstitialInNextLoadingScreen() override { allowedNext = true; }
    void RequestInterstitial() override { ++requests; }
    void ShowInterstitial() override { ++shows; }
    bool get_isInterstitialPresent() const override { return present; }

    bool usedHere = true;
    bool timeForOne = true;
    bool allowedNext = false;
    bool present = false;
    int requests = 0;
    int shows = 0;
};

// What the social-gaming double was sent, in order.
class ScoresDouble : public flowtest::ServicesDouble
{
public:
    void SendScore(const std::string& id, int64_t score, const std::string&) override { sent.push_back({id, score}); }
    std::vector<std::pair<std::string, int64_t>> sent;
};

class LevelTest : public inputtest::PadSceneTest
{
public:
    // The classes' message handlers as the player's start-up builds them: a body follows its
    // transform when game code moves it.
    static void SetUpTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;

    // The level's scene: game controller, borders, HUD objects, clock, cup table, ball. Its
    // footballers and goal are added before StartLevel.
    void BuildLevel(int32_t maxPlayTime = 60);
    Game::PlayerController& AddFootballer(float x, float y = 0.0f);
    Game::Goal& AddGoal(float x, float y);
    // One frame for Awake-less Starts to run, then the state the test wants.
    void StartLevel(Game::LevelState state = Game::LevelState::IDLE);
    // The ball pinned at the footballer's foot, as a touching ball is taken.
    void GiveBall(Game::PlayerController& player);
    // Frames until the time has passed, at the frame time given.
    void RunFor(double seconds, double frameTime = 1.0 / 60.0);
    // Screen pixels of a world point on the level plane.
    OrvexEngine::Vector2 WorldToScreen(float x, float y) const;
    Ref<OrvexEngine::Rigidbody2D> BallBody() const;
    // Five engine sprites as the ball's sprite table, told apart by identity; gone after the test.
    void GiveBallSprites();
    // The index in the ball's table of the sprite it shows; -1 for another.
    int32_t ShownBallSprite() const;

    // First, so that it outlives the scene.
    TestAnimators animators;
    Game::GameController* game = nullptr;
    Ref<Game::LevelController> level;
    Ref<Game::LevelInformation> clock;
    Ref<Game::BallBase> ball;
    Ref<OrvexEngine::GameObject> ballObject;
    Ref<OrvexEngine::GameObject> ground;
    std::vector<Ref<OrvexEngine::GameObject>> celebration;
    HudDouble hud;
    EffectsDouble effects;
    IngameMenuDouble ingameMenu;
    InterstitialDouble interstitials;
    ScoresDouble scores;

private:
    std::vector<int32_t> m_BallSprites;
};
} // namespace leveltest
