#include <string>
#include <vector>
#include "MainWidgetsTestSupport.h"
#include "Game/Flow/GameController.h"
#include "Game/Menus/ButtonHolder.h"
#include "Game/Menus/ChapterSelectionItems.h"
#include "Game/Menus/ChapterSelectionPoints.h"
#include "Game/Menus/ChapterSelectionTextDisplay.h"
#include "Game/Menus/MainMenuNeighbours.h"
#include "Game/Menus/ScreenCarousels.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

namespace menutest
{
namespace
{
using Game::ChapterSelectionItems;
using Game::MenuState;

constexpr int kChapters = 10;

class ChapterSelectionTest : public MainWidgetsTest
{
protected:
    // The chapter page as the menu scene has it: the list with ten tiles, the dots row beside
    // it and the title; everything starts in the same frame.
    void MakePage(bool withDots = false, bool withTitle = false)
    {
        panel = New("ChapterSelectionPanel");
        panel->SetActive(false);
        Ref<OrvexEngine::GameObject> holder = Under(panel, "ChapterSelection");
        list = holder->AddComponent<Game::ScrollSelectionChapterPanels>();
        list->useScaleMiddleObject = true;
        for (int i = 1; i <= kChapters; ++i)
        {
            Ref<OrvexEngine::GameObject> tile = Under(holder, "Chapter" + std::to_string(i));
            tile->AddComponent<Game::SwipeSelectionItemChapterSelection>()->myChapter = i;
            Under(tile, "Lock/TextCupNumbers")->AddComponent<CCText>();
            Under(tile, "CupDisplay/TextCupNumbers")->AddComponent<CCText>();
            Ref<ChapterSelectionItems> item = tile->AddComponent<ChapterSelectionItems>();
            item->cupsToUnlockChapter = 40;
            item->clickSound = click;
            item->lockedSound = locked;
            tiles.push_back(item);
            list->AddItem(tile);
        }
        if (withDots)
        {
            Ref<OrvexEngine::GameObject> dots = Under(panel, "ChapterPoints");
            for (int i = 1; i <= kChapters; ++i)
            {
                Ref<OrvexEngine::GameObject> point = Under(dots, "Point" + std::to_string(i));
                point->AddComponent<OrvexEngine::SpriteRenderer>();
                point->AddComponent<OrvexEngine::Animator>()->set_enabled(false);
                point->AddComponent<Game::ChapterSelectionPointsUnlock>();
                Under(point, "FX_Lightrays");
            }
            points = dots->AddComponent<Game::ChapterSelectionPoints>();
        }
        if (withTitle)
            title = Under(panel, "Title")->AddComponent<CCText>()->get_gameObject()->AddComponent<Game::ChapterSelectionTextDisplay>();
        panel->SetActive(true);
        Frame();
    }
    Ref<ChapterSelectionItems> Tile(int chapter) { return tiles[size_t(chapter) - 1]; }
    Ref<ChapterSelectionItems> Centred()
    {
        for (const Ref<ChapterSelectionItems>& tile : tiles)
            if (list->get_selectedItem() && tile->get_gameObject().Get() == list->get_selectedItem().Get())
                return tile;
        return nullptr;
    }
    Ref<OrvexEngine::Sprite> Dot(int chapter) const
    {
        return points->chapterPoints[size_t(chapter) - 1]->get_sprite();
    }

    void SetUp() override
    {
        MainWidgetsTest::SetUp();
        click = NewClip();
        locked = NewClip();
    }

    Ref<OrvexEngine::AudioClip> click;
    Ref<OrvexEngine::AudioClip> locked;
    Ref<OrvexEngine::GameObject> panel;
    Ref<Game::ScrollSelection> list;
    std::vector<Ref<ChapterSelectionItems>> tiles;
    Ref<Game::ChapterSelectionPoints> points;
    Ref<Game::ChapterSelectionTextDisplay> title;
};

TEST_F(ChapterSelectionTest, ALockedChapterUnlocksInTheFrameTheTotalReachesItsThresholdWithOneSave)
{
    game->UnlockLevel(1, 1, false);
    game->allCups = 39;
    MakePage();
    Ref<ChapterSelectionItems> second = Tile(2);
    ASSERT_TRUE(second->get_isLocked());
    EXPECT_TRUE(second->lockIcon->get_activeSelf());
    EXPECT_FALSE(second->cupDisplay->get_activeSelf());
    EXPECT_EQ(Text(second->lockedCupText), "40");
    Frame();
    EXPECT_TRUE(second->get_isLocked());

    for (int chapter = 3; chapter <= kChapters; ++chapter)
        Tile(chapter)->cupsToUnlockChapter = 1000;
    const int before = saves;
    game->allCups = 40;
    Frame();
    EXPECT_FALSE(second->get_isLocked());
    EXPECT_TRUE(game->CheckChapterUnlockStatus(2));
    EXPECT_FALSE(game->CheckChapterUnlockStatus(3));
    EXPECT_FALSE(second->lockIcon->get_activeSelf());
    EXPECT_TRUE(second->cupDisplay->get_activeSelf());
    // The display that came on shows the chapter's cups in the same frame.
    EXPECT_EQ(Text(second->cupText), "0 / 30");
    EXPECT_EQ(saves - before, 1);
    Frame();
    EXPECT_EQ(saves - before, 1);
}

TEST_F(ChapterSelectionTest, TheCupTextFollowsTheChaptersCupsAndAnOpenChapterShowsNoLock)
{
    for (int level = 1; level <= 4; ++level)
        game->SaveLevel(3, level, 3, 10.0f);
    MakePage();
    Ref<ChapterSelectionItems> third = Tile(3);
    EXPECT_FALSE(third->get_isLocked());
    EXPECT_FALSE(third->lockIcon->get_activeSelf());
    EXPECT_EQ(Text(third->cupText), "12 / 30");
    game->SaveLevel(3, 5, 2, 10.0f);
    Frame();
    EXPECT_EQ(Text(third->cupText), "14 / 30");
    // A chapter locked again from outside (a reset save) shows its lock in the next frame.
    for (int level = 1; level <= 5; ++level)
        game->RemoveSavedLevel(3, level);
    third->cupsToUnlockChapter = 1000;
    Frame();
    EXPECT_TRUE(third->get_isLocked());
    EXPECT_TRUE(third->lockIcon->get_activeSelf());
}

TEST_F(ChapterSelectionTest, OnlyAQuickTapOnTheCentredTileOfTheChapterPageMovesOn)
{
    for (int chapter = 1; chapter <= kChapters; ++chapter)
        game->UnlockLevel(chapter, 1, false);
    MenuOn(MenuState::CHAPTERSELECTION);
    MakePage();
    Ref<ChapterSelectionItems> centred = Centred();
    ASSERT_TRUE(centred);
    Ref<ChapterSelectionItems> other = centred.Get() == Tile(1).Get() ? Tile(2) : Tile(1);

    const struct
    {
        const char* what;
        int frames;
        bool onCentred;
        bool clickable;
        MenuState page;
        bool moves;
    } cases[] = {
        {"quick tap", 2, true, true, MenuState::CHAPTERSELECTION, true},
        {"held 0.12 s", 6, true, true, MenuState::CHAPTERSELECTION, false},
        {"tile not centred", 1, false, true, MenuState::CHAPTERSELECTION, false},
        {"not clickable", 1, true, false, MenuState::CHAPTERSELECTION, false},
        {"another page", 1, true, true, MenuState::LEVELSELECTION, false},
    };
    for (const auto& c : cases)
    {
        Game::MenuController::MenuForwardButtonPressed = false;
        sounds.played.clear();
        MenuOn(c.page);
        Ref<ChapterSelectionItems> tile = c.onCentred ? centred : other;
        tile->isClickable = c.clickable;
        tile->OnMouseDown();
        for (int i = 0; i < c.frames; ++i)
            Frame(0.02);
        tile->OnMouseUpAsButton();
        EXPECT_EQ(Game::MenuController::MenuForwardButtonPressed, c.moves) << c.what;
        EXPECT_EQ(Played(click), c.moves ? 1 : 0) << c.what;
        EXPECT_FALSE(tile->isClicked) << c.what;
        tile->isClickable = true;
    }
}

TEST_F(ChapterSelectionTest, TheItemsLinkAnswersForTheTiles)
{
    game->UnlockLevel(1, 1, false);
    game->allCups = 0;
    MakePage();
    Game::MainMenuItemsLink& items = *Game::MainMenuItemsLink::current;
    EXPECT_FALSE(items.IsChapterLocked(Tile(1)->get_gameObject()));
    EXPECT_TRUE(items.IsChapterLocked(Tile(2)->get_gameObject()));
    EXPECT_FALSE(items.IsChapterLocked(New("NoTile")));
    items.PlayLockedSound(Tile(2)->get_gameObject());
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_EQ(sounds.played[0].clip.Get(), locked.Get());
    EXPECT_EQ(sounds.played[0].volume, 1.0f);
    items.SetClickable(Tile(2)->get_gameObject(), false);
    EXPECT_FALSE(Tile(2)->isClickable);
}

TEST_F(ChapterSelectionTest, TheDotsMarkTheSelectedChapterAndTheLockedOnes)
{
    game->UnlockLevel(1, 1, false);
    game->UnlockLevel(2, 1, false);
    game->allCups = 0;
    MakePage(true);
    Frame();
    const Ref<OrvexEngine::GameObject> selected = list->get_selectedItem();
    ASSERT_TRUE(selected);
    const int chosen = selected->GetComponent<Game::SwipeSelectionItemChapterSelection>()->myChapter;
    for (int chapter = 1; chapter <= kChapters; ++chapter)
    {
        const bool isLocked = chapter > 2;
        const char* expected = chapter == chosen ? (isLocked ? "levelpack_point_locked_sel" : "levelpack_point_sel")
                                                 : (isLocked ? "levelpack_point_locked_unsel" : "levelpack_point_unsel");
        const char* page = isLocked ? "screens_general_2" : "screens_general";
        EXPECT_EQ(Dot(chapter).Get(), sprites.Of(page, expected).Get()) << chapter;
    }
}

TEST_F(ChapterSelectionTest, WhileAChapterUnlocksTheListCannotBeSwipedUntilItsDotAnimationEnds)
{
    game->UnlockLevel(1, 1, false);
    game->UnlockLevel(3, 1, false);
    game->unlockingChapter = 3;
    MakePage(true);
    Frame();
    EXPECT_FALSE(list->get_swipeEnabled());
    Ref<OrvexEngine::GameObject> dot = points->chapterPoints[2]->get_gameObject();
    EXPECT_TRUE(dot->GetComponent<OrvexEngine::Animator>()->get_enabled());
    EXPECT_FALSE(points->chapterPoints[1]->get_gameObject()->GetComponent<OrvexEngine::Animator>()->get_enabled());
    // The tile being unlocked plays its own animation and counts as open.
    EXPECT_FALSE(Tile(3)->get_isLocked());

    dot->GetComponent<Game::ChapterSelectionPointsUnlock>()->DisableAnimator();
    EXPECT_TRUE(list->get_swipeEnabled());
    EXPECT_FALSE(dot->GetComponent<OrvexEngine::Animator>()->get_enabled());
    EXPECT_EQ(points->fxLightrays[2]->get_transform()->get_localScale(), OrvexEngine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(game->unlockingChapter, 0);
}

TEST_F(ChapterSelectionTest, TheTitleOpensOnTheChapterToShowAndNamesTheSelectedOne)
{
    const struct
    {
        MenuState last;
        int current;
        int unlocking;
        int lastUnlocked;
        int shown;
    } cases[] = {
        {MenuState::LEVELSELECTION, 4, 0, 5, 4},
        {MenuState::JERSEYSELECTION, 2, 0, 5, 2},
        {MenuState::MAIN, 2, 0, 5, 3},
        {MenuState::MAIN, kChapters, 0, kChapters, kChapters},
        {MenuState::MAIN, 2, 6, 6, 6},
    };
    for (const auto& c : cases)
    {
        for (int chapter = 1; chapter <= kChapters; ++chapter)
            game->RemoveSavedLevel(chapter, 1);
        for (int chapter = 1; chapter <= c.lastUnlocked; ++chapter)
            game->UnlockLevel(chapter, 1, false);
        MenuOn(MenuState::CHAPTERSELECTION);
        menu->lastMenuState = c.last;
        game->set_currentChapter(c.current);
        game->unlockingChapter = c.unlocking;
        tiles.clear();
        MakePage(false, true);
        Frame();
        EXPECT_EQ(Text(title->text), "<T_LEVEL_PACK_TITLE_CUPS> " + std::to_string(c.shown)) << c.current;
        EXPECT_EQ(game->get_currentChapter(), c.shown) << c.current;
        panel->SetActive(false);
    }
}
} // namespace
} // namespace menutest
