#include <algorithm>
#include <string>
#include <vector>
#include "MenusSceneTestSupport.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Menus/ChapterTitleDisplays.h"
#include "Game/Menus/HudServicesLink.h"
#include "Game/Menus/LevelCounterDisplays.h"
#include "Game/Menus/CupDisplays.h"
#include "Game/Menus/LifetimeDisplays.h"
#include "Game/Menus/Positioning.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace menutest
{
namespace
{
class CounterDisplayTest : public MenusSceneTest
{
protected:
    void SetUp() override
    {
        MenusSceneTest::SetUp();
        game = &StartController();
    }
    Ref<OrvexEngine::GameObject> Under(const Ref<OrvexEngine::GameObject>& parent, const char* name)
    {
        Ref<OrvexEngine::GameObject> child = New(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }
    static std::string Text(const Ref<CCText>& label) { return std::string(label->get_Text().View()); }

    Game::GameController* game = nullptr;
};

// Bracketed keys, and the labels whose font the lookup was asked to set.
class TitleLocalization : public Game::HudServicesLink
{
public:
    std::string LanguageCode() const override { return "en"; }
    std::string Get(const std::string& key, const Ref<CCText>& textBox, bool) override
    {
        asked.push_back(textBox.Get());
        return "<" + key + ">";
    }
    bool LoggedIntoSocialGaming() const override { return false; }
    std::vector<const CCText*> asked;
};

class ChapterTitleTest : public CounterDisplayTest
{
protected:
    void SetUp() override
    {
        CounterDisplayTest::SetUp();
        m_Previous = Game::HudServicesLink::current;
        Game::HudServicesLink::current = &localization;
    }
    void TearDown() override
    {
        Game::HudServicesLink::current = m_Previous;
        CounterDisplayTest::TearDown();
    }
    TitleLocalization localization;

private:
    Game::HudServicesLink* m_Previous = nullptr;
};

// A level controller that never woke, as the counters read it.
class LevelCounterTest : public CounterDisplayTest
{
protected:
    void SetUp() override
    {
        CounterDisplayTest::SetUp();
        Ref<OrvexEngine::GameObject> holder = New("LevelController");
        holder->SetActive(false);
        level = holder->AddComponent<Game::LevelController>();
        level->currentState = Game::LevelState::IDLE;
        Game::LevelController::instance = level;
    }
    void TearDown() override
    {
        Game::LevelController::instance = nullptr;
        CounterDisplayTest::TearDown();
    }
    Ref<Game::LevelController> level;
};

TEST_F(CounterDisplayTest, TheChapterCountSumsLevelsOneToTenOutOfThirty)
{
    game->set_currentChapter(1);
    for (int32_t level = 1; level <= 11; ++level)
        game->SaveLevel(1, level, 3, 10.0f);
    game->SaveLevel(2, 1, 3, 10.0f);
    Ref<OrvexEngine::GameObject> holder = New("CupDisplay");
    Ref<CCText> label = Under(holder, "TextCupNumbers")->AddComponent<CCText>();
    label->set_Text("scene");
    holder->AddComponent<Game::CupDisplay>();
    Frame();
    EXPECT_EQ(Text(label), "30 / 30");

    // A disabled label keeps its text, and the number it missed is not written later.
    label->set_enabled(false);
    game->SaveLevel(1, 4, 1, 10.0f);
    Frame();
    label->set_enabled(true);
    Frame();
    EXPECT_EQ(Text(label), "30 / 30");
    game->SaveLevel(1, 4, 2, 10.0f);
    Frame();
    EXPECT_EQ(Text(label), "29 / 30");
}

TEST_F(CounterDisplayTest, TheTotalMovesItsOrnamentByHalfItsDigitsOverFortyFive)
{
    const struct
    {
        int levels;
        const char* shown;
        float shift;
    } cases[] = {{0, "scene", 0.0f}, {3, "9", 0.0f}, {4, "12", 1.0f / 45.0f}};
    for (const auto& c : cases)
    {
        for (int32_t level = 1; level <= 10; ++level)
            game->RemoveSavedLevel(1, level);
        for (int32_t level = 1; level <= c.levels; ++level)
            game->SaveLevel(1, level, 3, 10.0f);
        Ref<OrvexEngine::GameObject> holder = New("CupDisplayTop");
        Ref<OrvexEngine::GameObject> left = Under(holder, "CupDisplayLeftPart");
        Ref<Game::Positioning> place = left->AddComponent<Game::Positioning>();
        place->OnlySetFactor(OrvexEngine::Vector2(0.2f, 0.9f));
        Ref<CCText> label = Under(left, "CupDisplayNumber")->AddComponent<CCText>();
        label->set_Text("scene");
        holder->AddComponent<Game::CupDisplayTop>();
        Frame();
        EXPECT_EQ(Text(label), c.shown) << c.levels;
        EXPECT_NEAR(place->GetPositionFactors().x, 0.2f + c.shift, 1e-6f) << c.levels;
        EXPECT_NEAR(place->GetPositionFactors().y, 0.9f, 1e-6f);
    }
}

TEST_F(CounterDisplayTest, LifetimeTotalsAreWrittenWhenEnabled)
{
    game->set_PlayerCoins(1234);
    game->SaveLevel(3, 2, 2, 10.0f);
    Ref<OrvexEngine::GameObject> coins = New("Coins");
    coins->SetActive(false);
    Ref<CCText> coinLabel = Under(coins, "Label")->AddComponent<CCText>();
    coins->AddComponent<Game::LTDisplayCoins>();
    Ref<OrvexEngine::GameObject> cups = New("Cups");
    cups->SetActive(false);
    Ref<CCText> cupLabel = Under(cups, "Label")->AddComponent<CCText>();
    cups->AddComponent<Game::LTDisplayCups>();
    Ref<OrvexEngine::GameObject> achievements = New("Achievements");
    achievements->SetActive(false);
    Ref<CCText> achievementLabel = Under(achievements, "Label")->AddComponent<CCText>();
    achievements->AddComponent<Game::LTDisplayAchievements>();
    coins->SetActive(true);
    cups->SetActive(true);
    achievements->SetActive(true);
    EXPECT_EQ(Text(coinLabel), "1234");
    EXPECT_EQ(Text(cupLabel), std::to_string(game->GetAllCups()) + "/300");
    EXPECT_EQ(Text(achievementLabel), std::to_string(game->GetUnlockedAchievementsCount()) + "/28");
    // Shown totals stay until the object is enabled again.
    game->set_PlayerCoins(5);
    Frame();
    EXPECT_EQ(Text(coinLabel), "1234");
    coins->SetActive(false);
    coins->SetActive(true);
    EXPECT_EQ(Text(coinLabel), "5");
}
TEST_F(ChapterTitleTest, TheTitlesNameTheCurrentChapterAndRewriteOnlyOnAChange)
{
    struct Made
    {
        Ref<CCText> label;
        const char* what;
    };
    auto make = [&](bool levelSelection) {
        Ref<OrvexEngine::GameObject> holder = New(levelSelection ? "ChapterText" : "CupText");
        Ref<CCText> label = holder->AddComponent<CCText>();
        label->set_Text("scene");
        if (levelSelection)
            holder->AddComponent<Game::LevelSelectionChapterTextDisplay>();
        else
            holder->AddComponent<Game::CurrentCupTextboxDisplay>();
        return Made{label, levelSelection ? "level selection" : "cup title"};
    };
    for (bool levelSelection : {false, true})
    {
        game->set_currentChapter(3);
        Made made = make(levelSelection);
        localization.asked.clear();
        Frame();
        EXPECT_EQ(Text(made.label), "<T_LEVEL_PACK_TITLE_CUPS> 3") << made.what;
        EXPECT_NE(std::find(localization.asked.begin(), localization.asked.end(), made.label.Get()),
                  localization.asked.end())
            << "the lookup sets the label's font";
        made.label->set_Text("kept");
        Frame();
        EXPECT_EQ(Text(made.label), "kept") << made.what;
        game->set_currentChapter(4);
        Frame();
        EXPECT_EQ(Text(made.label), "<T_LEVEL_PACK_TITLE_CUPS> 4") << made.what;

        // Chapter 0 equals the empty cache: the scene's text stays.
        game->set_currentChapter(0);
        Made fresh = make(levelSelection);
        Frame();
        EXPECT_EQ(Text(fresh.label), "scene") << made.what;
    }
}

TEST_F(LevelCounterTest, TheOpponentsLeftCountDownAndHideAtTheGoal)
{
    level->requiredKills = 3;
    level->killCounter = 1;
    Ref<OrvexEngine::GameObject> holder = New("EnemyToShoot");
    Ref<CCText> label = Under(holder, "EnemyDisplayNumber")->AddComponent<CCText>();
    Ref<Game::EnemyToShootDisplay> display = holder->AddComponent<Game::EnemyToShootDisplay>();
    // Before the first update the requirement is not known yet.
    display->Start();
    EXPECT_EQ(Text(label), "-1");
    Frame();
    EXPECT_EQ(Text(label), "2");
    level->killCounter = 2;
    Frame();
    EXPECT_EQ(Text(label), "1");

    // A disabled label misses the change and is not refreshed when enabled again.
    label->set_enabled(false);
    level->killCounter = 3;
    Frame();
    label->set_enabled(true);
    Frame();
    EXPECT_EQ(Text(label), "1");
    EXPECT_EQ(display->lastEnemyNumber, 3);

    level->currentState = Game::LevelState::GOAL;
    Frame();
    EXPECT_FALSE(holder->get_activeSelf());
    level->currentState = Game::LevelState::IDLE;
    Frame();
    EXPECT_FALSE(holder->get_activeSelf()) << "it stays off";
}

TEST_F(LevelCounterTest, TheFootballersLeftFollowTheLevelAndHideAtTheGoal)
{
    level->playersAlive.assign(2, Ref<Game::PlayerController>());
    Ref<OrvexEngine::GameObject> holder = New("PlayersLeft");
    Ref<CCText> label = Under(holder, "PlayerDisplayNumber")->AddComponent<CCText>();
    holder->AddComponent<Game::PlayersLeftDisplay>();
    Frame();
    EXPECT_EQ(Text(label), "2");
    label->set_Text("kept");
    Frame();
    EXPECT_EQ(Text(label), "kept") << "unchanged numbers are not rewritten";
    level->playersAlive.pop_back();
    Frame();
    EXPECT_EQ(Text(label), "1");
    level->currentState = Game::LevelState::GOAL;
    Frame();
    EXPECT_FALSE(holder->get_activeSelf());
}
} // namespace
} // namespace menutest
