#include <algorithm>
#include <string>
#include <vector>
#include "MenusSceneTestSupport.h"
#include "Game/Flow/GameController.h"
#include "Game/Menus/ButtonLevelSelection.h"
#include "Game/Menus/MenuNeighbours.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/AudioClip.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

namespace menutest
{
namespace
{
class SoundsDouble : public Game::MenuEffectsLink
{
public:
    void PlaySound(const Ref<OrvexEngine::AudioClip>& clip, float volume, bool, int32_t, bool) override
    {
        clips.push_back(clip.Get());
        volumes.push_back(volume);
    }
    void FadeOut(float) override {}
    std::vector<const OrvexEngine::AudioClip*> clips;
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

    void WithCupSprites(const Ref<Game::ButtonLevelSelection>& tile)
    {
        tile->emptyCupSprite = NewSprite();
        tile->fullCupSprite = NewSprite();
    }
    // The three cups as "full" or "empty", cup 1 first.
    static std::string Cups(const Ref<Game::ButtonLevelSelection>& tile)
    {
        std::string shown;
        for (const Ref<OrvexEngine::SpriteRenderer>& cup : {tile->rendererCup_1, tile->rendererCup_2, tile->rendererCup_3})
        {
            const Ref<OrvexEngine::Sprite> sprite = cup->get_sprite();
            shown += std::string(shown.empty() ? "" : " ") +
                     (sprite == tile->fullCupSprite ? "full" : sprite == tile->emptyCupSprite ? "empty" : "other");
        }
        return shown;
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
    // The page may show another chapter by now; the tile starts its own.
    game->set_currentChapter(5);
    tile->OnButtonUp();
    EXPECT_EQ(game->get_currentChapter(), 2);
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
    EXPECT_TRUE(tile->cupHolder->get_activeSelf());
    EXPECT_FALSE(tile->lockedButton->get_activeSelf());
    // A selected tile keeps its number in the selected colour.
    tile->set_Selected(true);
    tile->levelNumberText->set_Color(OrvexEngine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    Frame();
    EXPECT_EQ(tile->levelNumberText->get_Color(), tile->selectedLevelNumberColor);
    tile->set_Selected(false);
    EXPECT_EQ(tile->levelNumberText->get_Color(), OrvexEngine::Color(0.2f, 0.3f, 0.4f, 1.0f));

    game->SaveLevel(4, 5, 2, 30.0f);
    game->UnlockLevel(4, 5, false);
    WithCupSprites(tile);
    tile->set_Selected(true);
    game->set_currentChapter(4);
    Frame();
    EXPECT_EQ(tile->chapter, 4);
    EXPECT_EQ(Cups(tile), "full full empty");
    EXPECT_FALSE(tile->get_isLocked());
    EXPECT_EQ(tile->levelNumberText->get_Color(), tile->selectedLevelNumberColor);
    tile->set_Selected(false);
    game->set_currentChapter(1);
    Frame();
    EXPECT_TRUE(tile->get_isLocked());
    EXPECT_FALSE(tile->levelNumber->get_activeSelf());
}

// A press on the tile, as the touch gives it: an unlocked tile clicks, a locked one plays only
// its locked sound.
TEST_F(ButtonLevelSelectionTest, APressPlaysTheClickOrOnlyTheLockedSound)
{
    const Ref<OrvexEngine::AudioClip> click = NewClip();
    const Ref<OrvexEngine::AudioClip> locked = NewClip();
    game->set_currentChapter(1);
    game->UnlockLevel(1, 2, false);
    for (const int32_t level : {2, 7})
    {
        SCOPED_TRACE(level);
        Ref<Game::ButtonLevelSelection> tile = Tile(level);
        tile->clickSound = click;
        tile->lockedSound = locked;
        sounds.clips.clear();
        tile->OnMouseDown();
        tile->OnMouseUpAsButton();
        const OrvexEngine::AudioClip* heard = tile->get_isLocked() ? locked.Get() : click.Get();
        EXPECT_EQ(sounds.clips, std::vector<const OrvexEngine::AudioClip*>{heard});
        EXPECT_EQ(level == 7, tile->get_isLocked());
        if (!tile->get_isLocked())
            continue;
        // Unlocked while the page is open, it clicks on the next press.
        game->UnlockLevel(1, level, false);
        Frame();
        sounds.clips.clear();
        tile->OnMouseDown();
        tile->OnMouseUpAsButton();
        EXPECT_EQ(sounds.clips, std::vector<const OrvexEngine::AudioClip*>{click.Get()});
    }
}

// The cups show the saved count of the tile's level; an unlocked tile wobbles.
TEST_F(ButtonLevelSelectionTest, TheCupsShowTheSavedCountAndAnUnlockedTileWobbles)
{
    const char* const expected[] = {"empty empty empty", "full empty empty", "full full empty", "full full full"};
    game->set_currentChapter(1);
    for (int32_t cups = 0; cups <= 3; ++cups)
    {
        SCOPED_TRACE(cups);
        const int32_t level = cups + 1;
        game->UnlockLevel(1, level, false);
        if (cups > 0)
            game->SaveLevel(1, level, cups, 30.0f);
        Ref<Game::ButtonLevelSelection> tile = Tile(level);
        WithCupSprites(tile);
        tile->UpdateCups();
        EXPECT_EQ(Cups(tile), expected[cups]);
    }
    Ref<Game::ButtonLevelSelection> tile = Tile(1);
    Frame(0.05);
    tile->Wobble();
    EXPECT_GT(tile->get_transform()->get_localScale().x, tile->maxScale);
}
} // namespace
} // namespace menutest
