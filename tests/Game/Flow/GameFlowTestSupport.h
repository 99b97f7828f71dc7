#pragma once
// The game flow over the script host: every static of the flow back to a fresh run around
// each test, an empty persistent folder, and recording doubles of the flow's neighbours
// (level controller, menus, level scene, services).
#include <map>
#include <string>
#include <vector>
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/SaveData/SaveDataRecords.h"
#include "Platform/ScriptingRuntime/ScriptingObject.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"

class Object;
class ScriptingClass;

namespace Game
{
class GameController;
}

namespace flowtest
{
class LevelControllerDouble : public Game::LevelControllerLink
{
public:
    int32_t get_maxPlayTime() const override { return maxPlayTime; }
    void set_maxPlayTime(int32_t seconds) override { maxPlayTime = seconds; }
    int32_t get_Cup1Time() const override { return cup1; }
    int32_t get_Cup2Time() const override { return cup2; }
    int32_t get_Cup3Time() const override { return cup3; }
    bool get_GameStarted() const override { return gameStarted; }
    Game::LevelState get_currentState() const override { return state; }
    void SetState(Game::LevelState next) override
    {
        lastState = state;
        state = next;
    }
    void SetLastState() override { state = lastState; }
    Ref<OrvexEngine::Camera> get_GUICamera() const override { return guiCamera; }

    int32_t maxPlayTime = 30;
    int32_t cup1 = 5, cup2 = 10, cup3 = 15;
    bool gameStarted = true;
    Game::LevelState state = Game::LevelState::BALLMOVING;
    Game::LevelState lastState = Game::LevelState::INTRO;
    Ref<OrvexEngine::Camera> guiCamera;
};

class MenusDouble : public Game::MenusLink
{
public:
    Game::IngameMenuState get_currentIngameMenuState() const override { return menuState; }
    void SetMenuState(Game::IngameMenuState state) override
    {
        menuState = state;
        calls.push_back("SetMenuState " + std::to_string(int(state)));
    }
    void TimeWobble(bool gain) override { calls.push_back(std::string("TimeWobble ") + (gain ? "gain" : "loss")); }
    void DisplayAchievement(const Game::AchievementSaveData& achievement) override
    {
        calls.push_back("DisplayAchievement " + achievement.ID.value_or("?"));
    }
    void ShowPopup(int32_t popup) override { calls.push_back("ShowPopup " + std::to_string(popup)); }
    void SetButtonsAllowed(bool allowed) override { calls.push_back(std::string("ButtonsAllowed ") + (allowed ? "1" : "0")); }
    void SetOverlayEnabled(bool) override {}
    void InitButtonHolders() override {}
    bool get_currentlySnapped() const override { return false; }
    void SetIngameHUDVisibility(bool) override {}
    void MoveInCoinDisplay() override {}

    Game::IngameMenuState menuState = Game::IngameMenuState::NONE;
    std::vector<std::string> calls;
};

class LevelSceneDouble : public Game::LevelSceneLink
{
public:
    void ResetCountdownSound(float) override {}
    void ClearSoundHelper() override {}
    void KillBall() override { ++ballsKilled; }
    int ballsKilled = 0;
};

class ServicesDouble : public Game::GameServicesLink
{
public:
    void LogEvent(const std::string& name, const Parameters&, const std::string&) override { calls.push_back("LogEvent " + name); }
    void LogTimedEvent(const std::string&, const Parameters&, const std::string&) override {}
    void EndTimedEvent(const std::string&, const std::string&) override {}
    void InitAds() override {}
    void DisposeAds() override {}
    void RequestAd() override {}
    void SetAdVisibility(bool) override {}
    bool GetAdVisibility() const override { return true; }
    float GetAdHeight() const override { return 0.0f; }
    void RequestDialog(int32_t, const std::string&) override {}
    void ShowAchievements() override {}
    void ShowLeaderboard(const std::string&, Game::LeaderboardContext, Game::LeaderboardTimescope) override {}
    void RequestScores(const std::string& id, Game::LeaderboardContext, Game::LeaderboardTimescope, bool) override
    {
        requested.push_back(id);
    }
    void SendScore(const std::string&, int64_t, const std::string&) override {}
    std::string LocalPlayerIdentifier() const override { return localPlayer; }
    void StartServices(const std::string& languagePath) override { calls.push_back("StartServices " + languagePath); }

    std::string localPlayer = "G:local";
    std::vector<std::string> calls;
    std::vector<std::string> requested;
};

class GameFlowTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A game controller waking up as a new run's first scene makes it.
    Game::GameController& StartController();
    // A new run: the flow's statics back to their first values (the file stays).
    void NewRun();
    // Another component of the flow on a game object of its own, awake.
    template <class T> T& AddFlowScript(const char* name);

    static std::string SavePath();
    static std::string ReadFile(const std::string& path);
    static void WriteFile(const std::string& path, const std::string& text);
    // Bytes and modification time, to tell that nothing was written.
    static std::string Stamp(const std::string& path);

    LevelControllerDouble level;
    MenusDouble menus;
    LevelSceneDouble scene;
    ServicesDouble services;
    int saves = 0;
    int failures = 0;

private:
    void ResetFlow();
    bool m_OwnsScreen = false;
    Object* m_Settings = nullptr;
    ScriptingObject* AddScriptObject(const char* name, ScriptingClass* klass);
};

template <class T> T& GameFlowTest::AddFlowScript(const char* name)
{
    return *static_cast<T*>(AddScriptObject(name, T::StaticClass()));
}
} // namespace flowtest
