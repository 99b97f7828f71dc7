#include <string>
#include "MenusSceneTestSupport.h"
#include "Game/Flow/GameController.h"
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
} // namespace
} // namespace menutest
