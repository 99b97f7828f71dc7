#pragma once
// Doubles for the level's displays: the localization and the level controller's teams, border,
// pause and tutorials, each recording what it was asked, installed over the menus' scene and
// put back afterwards.
#include <string>
#include <vector>
#include "MenusSceneTestSupport.h"
#include "Game/Gameplay/LevelDisplaysLink.h"
#include "Game/Menus/HudServicesLink.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace menutest
{
class LocalizationDouble : public Game::HudServicesLink
{
public:
    std::string LanguageCode() const override { return code; }
    std::string Get(const std::string& key, const Ref<CCText>&, bool useDefault) override
    {
        keys.push_back(key);
        defaults.push_back(useDefault);
        return "loc:" + key;
    }
    bool LoggedIntoSocialGaming() const override { return loggedIn; }
    std::string code = "EN";
    bool loggedIn = false;
    std::vector<std::string> keys;
    std::vector<bool> defaults;
};

class LevelDisplaysDouble : public Game::LevelDisplaysLink
{
public:
    int32_t get_currentPlayerTeam() const override { return playerTeam; }
    int32_t get_currentEnemyTeam() const override { return enemyTeam; }
    Ref<OrvexEngine::GameObject> get_TopLevelBorder() const override { return topBorder; }
    void PauseGame() override { calls.push_back("PauseGame"); }
    void ShowTutorialOncePerSave(const std::string& key) override { calls.push_back("Tutorial " + key); }
    bool ShowLevelStartTutorial(Game::LevelStartTutorial which) override
    {
        calls.push_back("LevelStart " + std::to_string(int(which)));
        return true;
    }
    int32_t playerTeam = 1;
    int32_t enemyTeam = 2;
    Ref<OrvexEngine::GameObject> topBorder;
    std::vector<std::string> calls;
};

class LevelDisplaysTest : public MenusSceneTest
{
protected:
    void SetUp() override
    {
        MenusSceneTest::SetUp();
        previousLocalization = Game::HudServicesLink::current;
        previousLevel = Game::LevelDisplaysLink::current;
        Game::HudServicesLink::current = &localization;
        Game::LevelDisplaysLink::current = &levelDisplays;
    }
    void TearDown() override
    {
        Game::HudServicesLink::current = previousLocalization;
        Game::LevelDisplaysLink::current = previousLevel;
        MenusSceneTest::TearDown();
    }
    static std::string Text(const Ref<CCText>& label) { return std::string(label->get_Text().View()); }

    LocalizationDouble localization;
    LevelDisplaysDouble levelDisplays;

private:
    Game::HudServicesLink* previousLocalization = nullptr;
    Game::LevelDisplaysLink* previousLevel = nullptr;
};
} // namespace menutest
