#include <algorithm>
#include <string>
#include <vector>
#include "MenusSceneTestSupport.h"
#include "Game/Flow/GameController.h"
#include "Game/Menus/ButtonLevelSelection.h"
#include "Game/Menus/MenuNeighbours.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace menutest
{
namespace
{
class SoundsDouble : public Game::MenuEffectsLink
{
public:
    void PlaySound(const Ref<OrvexEngine::AudioClip>&, float volume, bool, int32_t, bool) override { volumes.push_back(volume); }
    void FadeOut(float) override {}
    std::vector<float> volumes;
};

class ButtonLevelSelectionTest : public MenusSceneTest
{
protected:
    void SetUp() override
    {
        MenusSceneTest::SetUp();
        m_Previous = Game::MenuEffectsLink::current;
        Game::MenuEffectsLink::current = &sounds;
        game = &StartController();
    }
    void TearDown() override
    {
        Game::MenuEffectsLink::current = m_Previous;
        Game::ButtonBase::set_buttonsAllowed(true);
        MenusSceneTest::TearDown();
    }
    Ref<OrvexEngine::GameObject> Under(const Ref<OrvexEngine::GameObject>& parent, const char* name)
    {
        Ref<OrvexEngine::GameObject> child = New(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }
    // A tile as the level page's prefab has it.
    Ref<Game::ButtonLevelSelection> Tile(int32_t level)
    {
        Ref<OrvexEngine::GameObject> tile = New("ButtonLevel");
        tile->SetActive(false);
        tile->AddComponent<OrvexEngine::SpriteRenderer>();
        Ref<CCText> label = Under(tile, "LabelNumber")->AddComponent<CCText>();
        label->set_Color(OrvexEngine::Color(0.2f, 0.3f, 0.4f, 1.0f));
        Under(tile, "Locked Button");
        Ref<OrvexEngine::GameObject> cups = Under(tile, "CupHolder");
        for (const char* name : {"Cup_1", "Cup_2", "Cup_3"})
            Under(cups, name)->AddComponent<OrvexEngine::SpriteRenderer>();
        Ref<Game::ButtonLevelSelection> button = tile->AddComponent<Game::ButtonLevelSelection>();
        button->level = level;
        tile->SetActive(true);
        Frame();
        return button;
    }
    bool Logged(const std::string& call) const
    {
        return std::find(services.calls.begin(), services.calls.end(), call) != services.calls.end();
    }

    SoundsDouble sounds;
    Game::GameController* game = nullptr;

private:
    Game::MenuEffectsLink* m_Previous = nullptr;
};

TEST_F(ButtonLevelSelectionTest, AnUnlockedTileStartsItsLevelThroughTheLoadingScreen)
{
    game->set_currentChapter(2);
    game->UnlockLevel(2, 3, false);
    Ref<Game::ButtonLevelSelection> tile = Tile(3);
    ASSERT_FALSE(tile->get_isLocked());
    EXPECT_EQ(std::string(tile->levelNumberText->get_Text().View()), "3");
    EXPECT_FALSE(tile->lockedButton->get_activeSelf());
    tile->OnButtonUp();
    EXPECT_TRUE(Logged("LogEvent LEVEL_STARTED"));
    EXPECT_EQ(std::string(game->get_GetNextScene().View()), "Chapter_2_Level_3");
    EXPECT_EQ(game->get_currentLevel(), 3);
    EXPECT_TRUE(tile->playSound);
}

TEST_F(ButtonLevelSelectionTest, ALockedTileOnlyPlaysItsLockedSoundAndKeepsStill)
{
    game->set_currentChapter(2);
    Ref<Game::ButtonLevelSelection> tile = Tile(9);
    ASSERT_TRUE(tile->get_isLocked());
    EXPECT_TRUE(tile->lockedButton->get_activeSelf());
    EXPECT_FALSE(tile->cupHolder->get_activeSelf());
    const OrvexEngine::Vector3 before = tile->get_transform()->get_localScale();
    tile->Wobble();
    EXPECT_EQ(tile->get_transform()->get_localScale(), before);
    tile->OnButtonUp();
    EXPECT_EQ(sounds.volumes, std::vector<float>{1.0f});
    EXPECT_FALSE(tile->playSound);
    EXPECT_TRUE(tile->get_Selected());
    EXPECT_FALSE(Logged("LogEvent LEVEL_STARTED"));
    EXPECT_TRUE(game->get_GetNextScene().View().empty());
}

TEST_F(ButtonLevelSelectionTest, TilesFollowUnlocksAndTheChapterInTheNextFrame)
{
    game->set_currentChapter(3);
    Ref<Game::ButtonLevelSelection> tile = Tile(5);
    ASSERT_TRUE(tile->get_isLocked());
    game->UnlockLevel(3, 5, false);
    Frame();
    EXPECT_FALSE(tile->get_isLocked());
    EXPECT_TRUE(tile->levelNumber->get_activeSelf());

    game->SaveLevel(4, 5, 2, 30.0f);
    game->UnlockLevel(4, 5, false);
    tile->set_Selected(true);
    game->set_currentChapter(4);
    Frame();
    EXPECT_EQ(tile->chapter, 4);
    EXPECT_FALSE(tile->get_isLocked());
    EXPECT_EQ(tile->levelNumberText->get_Color(), tile->selectedLevelNumberColor);
    tile->set_Selected(false);
    game->set_currentChapter(1);
    Frame();
    EXPECT_TRUE(tile->get_isLocked());
    EXPECT_FALSE(tile->levelNumber->get_activeSelf());
}
} // namespace
} // namespace menutest
