#include <string>
#include <vector>
#include "MenusSceneTestSupport.h"
#include "Game/Menus/IngameMenuController.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Highscores/HighscoreController.h"
#include "Game/Menus/HighscoreDisplay.h"
#include "Game/Menus/HighscoreTimeText.h"
#include "Game/Menus/MenuSpritesLink.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Kits/TextMeshKit/CCText.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

namespace menutest
{
namespace
{
TEST(HighscoreTimeTextTest, TimesShowAsMinutesSecondsAndRoundedHundredths)
{
    const struct
    {
        float seconds;
        const char* shown;
    } cases[] = {
        {75.25f, "01:15.25"}, {5.07f, "00:05.07"},  {600.5f, "10:00.50"},
        {12.996f, "00:13.00"}, {59.999f, "01:00.00"}, {3600.0f, "60:00.00"},
    };
    for (const auto& c : cases)
    {
        Game::HighscoreTimeText text = Game::FormatHighscoreTime(c.seconds);
        EXPECT_EQ(text.minutes + ":" + text.seconds + "." + text.hundredths, c.shown) << c.seconds;
    }
}

class SpritesDouble : public Game::MenuSpritesLink
{
public:
    Ref<OrvexEngine::Sprite> GetSprite(const ScriptString& page, const ScriptString& name) override
    {
        requests.push_back(std::string(page.View()) + "/" + std::string(name.View()));
        return name.View() == "highscore_cup_full" ? full : empty;
    }
    Ref<OrvexEngine::Sprite> full, empty;
    std::vector<std::string> requests;
};

class HighscoreDisplayTest : public MenusSceneTest
{
protected:
    void SetUp() override
    {
        MenusSceneTest::SetUp();
        m_Previous = Game::MenuSpritesLink::current;
        Game::MenuSpritesLink::current = &sprites;
        sprites.full = MakeSprite();
        sprites.empty = MakeSprite();
        game = &StartController();
    }
    void TearDown() override
    {
        Game::MenuSpritesLink::current = m_Previous;
        Game::HighscoreController::updateHighscorePanels = false;
        for (int32_t id : m_Sprites)
            if (Object* sprite = Object::IDToPointer(id))
                DestroySingleObject(sprite);
        MenusSceneTest::TearDown();
    }
    Ref<OrvexEngine::Sprite> MakeSprite()
    {
        Object* made = Object::Produce(ClassID(Sprite), 0, kMemBaseObject, ObjectCreationMode::Default);
        made->Reset();
        made->AfterLoad(AfterLoadMode::CreatedFromCode);
        m_Sprites.push_back(made->GetInstanceID());
        return OrvexEngine::CastObject<OrvexEngine::Sprite>(Ref<ScriptingObject>(GetManagedWrapperOfObject(made)));
    }
    Ref<OrvexEngine::GameObject> Under(const Ref<OrvexEngine::GameObject>& parent, const char* name)
    {
        Ref<OrvexEngine::GameObject> child = New(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }
    // A row as the table's prefab has it, for level `level` of chapter `chapter`.
    Ref<Game::HighscoreDisplay> Row(int32_t chapter, int32_t level)
    {
        Ref<OrvexEngine::GameObject> row = New("Row");
        row->SetActive(false);
        row->AddComponent<OrvexEngine::SpriteRenderer>();
        Under(row, "LevelNumber")->AddComponent<CCText>();
        Ref<OrvexEngine::GameObject> holder = Under(row, "TimeHolder");
        for (const char* name : {"MinutesText", "SecondsText", "MillisecondsText", "Doublepoint1", "Doublepoint2"})
            Under(holder, name)->AddComponent<CCText>();
        for (const char* name : {"Cup1", "Cup2", "Cup3"})
            Under(row, name)->AddComponent<OrvexEngine::SpriteRenderer>();
        Ref<Game::HighscoreDisplay> display = row->AddComponent<Game::HighscoreDisplay>();
        display->chapterID = chapter;
        display->levelID = level;
        row->SetActive(true);
        Frame();
        return display;
    }
    static std::string Time(const Ref<Game::HighscoreDisplay>& row)
    {
        return std::string(row->MinutesText->get_Text().View()) + ":" + std::string(row->SecondsText->get_Text().View()) +
               "." + std::string(row->MillisecondsText->get_Text().View());
    }
    int FullCups(const Ref<Game::HighscoreDisplay>& row) const
    {
        int full = 0;
        for (const auto& cup : {row->Cup1, row->Cup2, row->Cup3})
            full += cup->get_sprite() == sprites.full ? 1 : 0;
        return full;
    }

    SpritesDouble sprites;
    Game::GameController* game = nullptr;

private:
    Game::MenuSpritesLink* m_Previous = nullptr;
    std::vector<int32_t> m_Sprites;
};

TEST_F(HighscoreDisplayTest, ARowShowsItsLevelTimeAndCups)
{
    game->SaveLevel(2, 4, 2, 75.25f);
    Ref<Game::HighscoreDisplay> row = Row(2, 4);
    EXPECT_EQ(std::string(row->LevelNumber->get_Text().View()), "4");
    EXPECT_EQ(Time(row), "01:15.25");
    EXPECT_EQ(FullCups(row), 2);
    EXPECT_EQ(row->Cup3->get_sprite(), sprites.empty);
    EXPECT_EQ(sprites.requests,
              (std::vector<std::string>{"screens_general/highscore_cup_empty", "screens_general/highscore_cup_full"}));
}

TEST_F(HighscoreDisplayTest, ALevelWithoutTimeShowsDashesAndACupCountOutOfRangeKeepsThePictures)
{
    Ref<Game::HighscoreDisplay> row = Row(1, 7);
    EXPECT_EQ(Time(row), "--:--.--");
    EXPECT_EQ(FullCups(row), 0);
    game->SaveLevel(1, 7, 3, 5.07f);
    Game::HighscoreController::updateHighscorePanels = true;
    Frame();
    EXPECT_EQ(Time(row), "00:05.07");
    EXPECT_EQ(FullCups(row), 3);
    game->SaveLevel(1, 7, 5, 5.07f);
    Frame();
    EXPECT_EQ(FullCups(row), 3);
}

TEST_F(HighscoreDisplayTest, RowsFollowTheChapterAndAreNeverHighlightedInTheMenus)
{
    game->set_currentChapter(1);
    game->SaveLevel(1, 3, 1, 600.5f);
    Ref<Game::HighscoreDisplay> row = Row(1, 3);
    EXPECT_EQ(Time(row), "10:00.50");
    // A chapter change re-reads the row (its own level and chapter stay).
    game->SaveLevel(1, 3, 1, 12.996f);
    game->set_currentChapter(2);
    Frame();
    EXPECT_EQ(Time(row), "00:13.00");
    EXPECT_NE(row->Line->get_color(), row->highlightColor);
}

// In a level the row of the level being played is highlighted and follows its new time.
TEST_F(HighscoreDisplayTest, InALevelTheRowOfTheLevelPlayedStandsOut)
{
    game->set_currentChapter(2);
    game->set_currentLevel(4);
    Ref<Game::HighscoreDisplay> played = Row(2, 4);
    Ref<Game::HighscoreDisplay> other = Row(2, 5);
    Ref<OrvexEngine::GameObject> menu = New("IngameMenuController");
    // Only its presence is looked at.
    menu->SetActive(false);
    Game::IngameMenuController::instance = menu->AddComponent<Game::IngameMenuController>();
    game->SaveLevel(2, 4, 2, 30.0f);
    const OrvexEngine::Color white(1.0f, 1.0f, 1.0f, 1.0f);
    for (const Ref<CCText>& text : {played->LevelNumber, played->MinutesText, played->SecondsText,
                                    played->MillisecondsText, played->Doublepoint1, played->Doublepoint2})
        text->set_Color(OrvexEngine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    Frame();
    Game::IngameMenuController::instance = nullptr;
    EXPECT_EQ(played->Line->get_color(), played->highlightColor);
    for (const Ref<CCText>& text : {played->LevelNumber, played->MinutesText, played->SecondsText,
                                    played->MillisecondsText, played->Doublepoint1, played->Doublepoint2})
        EXPECT_EQ(text->get_Color(), white);
    EXPECT_NE(other->Line->get_color(), other->highlightColor);
    EXPECT_EQ(Time(played), "00:30.00") << "the played level's new time is read at once";
}
} // namespace
} // namespace menutest
