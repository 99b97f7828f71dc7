#include <string>
#include <vector>
#include "MainWidgetsTestSupport.h"
#include "Game/Flow/Achievements/AchievementsController.h"
#include "Game/Flow/GameController.h"
#include "Game/Menus/AchievementScrollItem.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

namespace menutest
{
namespace
{
using Game::AchievementScrollItem;
using Game::AchievementsController;

const OrvexEngine::Color kAchieved(0.0f, 1.0f, 0.0f, 1.0f);
const OrvexEngine::Color kUnachieved(0.5f, 0.5f, 0.5f, 1.0f);

class AchievementsListTest : public MainWidgetsTest
{
protected:
    void SetUp() override
    {
        MainWidgetsTest::SetUp();
        // The controller without its service sign-in: only the records it reads from.
        Ref<OrvexEngine::GameObject> holder = New("Achievements");
        holder->SetActive(false);
        Ref<AchievementsController> controller = holder->AddComponent<AchievementsController>();
        controller->achievementsInSaveGame = &game->get_AchievementData();
        AchievementsController::instance = controller;
        panel = New("AchievementScrollHolder");
        holderScript = panel->AddComponent<Game::AchievementScrollHolderScript>();
        holderScript->iconSprites = ScriptArray<Ref<OrvexEngine::Sprite>>::New(29);
        for (int i = 0; i < 29; ++i)
            holderScript->iconSprites.Set(i, sprites.Of("icons", std::to_string(i)));
    }
    void TearDown() override
    {
        AchievementsController::instance = nullptr;
        AchievementsController::updateAchievementPanels = false;
        MainWidgetsTest::TearDown();
    }
    Ref<AchievementScrollItem> Row(const char* id)
    {
        Ref<OrvexEngine::GameObject> row = Under(panel, std::string("Row_") + id);
        row->SetActive(false);
        Under(row, "Box")->AddComponent<OrvexEngine::SpriteRenderer>();
        Under(row, "AchievementIcon")->AddComponent<OrvexEngine::SpriteRenderer>();
        Under(row, "AchievementTick");
        Under(row, "AchievementProgressText")->AddComponent<CCText>();
        Under(row, "AchievementTitleText")->AddComponent<CCText>()->set_Text("scene title");
        Under(row, "AchievementDescriptionText")->AddComponent<CCText>();
        Ref<AchievementScrollItem> item = row->AddComponent<AchievementScrollItem>();
        item->itemID = ScriptString(id);
        item->achievedColor = kAchieved;
        item->unachievedColor = kUnachieved;
        row->SetActive(true);
        Frame();
        return item;
    }
    // The save's record of the id, added when the save has none.
    Game::AchievementSaveData& Record(const char* id, float progress, float goal)
    {
        std::vector<Game::AchievementSaveData>& records = game->get_AchievementData();
        for (Game::AchievementSaveData& record : records)
            if (record.ID && *record.ID == id)
            {
                record.Progress = progress;
                record.Goal = goal;
                return record;
            }
        records.push_back(Game::AchievementSaveData(id, progress, goal));
        return records.back();
    }
    void Forget(const char* id)
    {
        std::vector<Game::AchievementSaveData>& records = game->get_AchievementData();
        for (size_t i = records.size(); i-- > 0;)
            if (records[i].ID && *records[i].ID == id)
                records.erase(records.begin() + long(i));
    }

    Ref<OrvexEngine::GameObject> panel;
    Ref<Game::AchievementScrollHolderScript> holderScript;
};

TEST_F(AchievementsListTest, ProgressTickAndTintFollowTheRecord)
{
    const struct
    {
        const char* id;
        float progress, goal;
        bool tick, progressShown;
        const char* text;
    } cases[] = {
        {"topscorer", 3.0f, 10.0f, false, true, "3 / 10"},
        {"neat", 0.0f, 1.0f, false, false, ""},
        {"nice", 1.0f, 1.0f, true, false, ""},
        {"great", 12.0f, 10.0f, true, false, ""},
        {"awesome", 2.5f, 7.0f, false, true, "2.5 / 7"},
    };
    for (const auto& c : cases)
    {
        Record(c.id, c.progress, c.goal);
        Ref<AchievementScrollItem> row = Row(c.id);
        EXPECT_EQ(row->tick->get_activeSelf(), c.tick) << c.id;
        EXPECT_EQ(row->progress->get_activeSelf(), c.progressShown) << c.id;
        if (c.progressShown)
        {
            EXPECT_EQ(Text(row->progressText), c.text) << c.id;
        }
        EXPECT_EQ(row->boxRenderer->get_color(), c.tick ? kAchieved : kUnachieved) << c.id;
    }
}

TEST_F(AchievementsListTest, AmateurFootballerUsesTheAmateurSoccerKeysAndIconSix)
{
    Record("amateurfootballer", 1.0f, 5.0f);
    Ref<AchievementScrollItem> row = Row("amateurfootballer");
    EXPECT_EQ(Text(row->titleText), "<T_ACH_AMATEURSOCCER_TITLE>");
    EXPECT_EQ(Text(row->descriptionText), "<T_ACH_AMATEURSOCCER_DESC>");
    EXPECT_EQ(row->iconRenderer->get_sprite().Get(), sprites.Of("icons", "6").Get());
    EXPECT_EQ(row->GetItemId().View(), "amateurfootballer");
}

// Every achievement's row: its icon and its two text keys.
TEST_F(AchievementsListTest, EachIdShowsItsIconAndItsTitleAndDescriptionKeys)
{
    const struct
    {
        const char* id;
        int icon;
        const char* keys;
    } table[] = {
        {"ownrules", 0, "OWNRULES"},
        {"fightbullies", 1, "FIGHTBULLIES"},
        {"mindthegap", 3, "MINDTHEGAP"},
        {"newcomer", 4, "NEWCOMER"},
        {"hobbykicker", 5, "HOBBYKICKER"},
        {"amateurfootballer", 6, "AMATEURSOCCER"},
        {"prosoccerplayer", 7, "PROSOCCERPLAYER"},
        {"soccermaster", 8, "SOCCERMASTER"},
        {"soccerchampion", 9, "SOCCERCHAMPION"},
        {"soccercelebrity", 10, "SOCCERCELEBRITY"},
        {"socceridol", 11, "SOCCERIDOL"},
        {"soccerking", 12, "SOCCERKING"},
        {"soccergod", 13, "SOCCERGOD"},
        {"luckystrike", 14, "LUCKYSTRIKE"},
        {"99problems", 15, "99PROBLEMS"},
        {"topscorer", 16, "TOPSCORER"},
        {"neat", 17, "NEAT"},
        {"nice", 18, "NICE"},
        {"great", 19, "GREAT"},
        {"awesome", 20, "AWESOME"},
        {"super", 21, "SUPER"},
        {"wow", 22, "WOW"},
        {"impressive", 23, "IMPRESSIVE"},
        {"sensational", 24, "SENSATIONAL"},
        {"heroic", 25, "HEROIC"},
        {"epic", 26, "EPIC"},
        {"worldchampion", 27, "WORLDCHAMPION"},
        {"universechampion", 28, "UNIVERSECHAMPION"},
    };
    for (const auto& row : table)
    {
        Record(row.id, 0.0f, 3.0f);
        Ref<AchievementScrollItem> item = Row(row.id);
        EXPECT_EQ(item->iconRenderer->get_sprite().Get(), sprites.Of("icons", std::to_string(row.icon)).Get()) << row.id;
        EXPECT_EQ(Text(item->titleText), std::string("<T_ACH_") + row.keys + "_TITLE>") << row.id;
        EXPECT_EQ(Text(item->descriptionText), std::string("<T_ACH_") + row.keys + "_DESC>") << row.id;
    }
}

TEST_F(AchievementsListTest, UnknownIdsAndMissingRecordsChangeNothing)
{
    EXPECT_FALSE(holderScript->GetUpdateIcon(Game::AchievementSaveData()));
    EXPECT_FALSE(holderScript->GetUpdateIcon(Game::AchievementSaveData("nosuch", 0.0f, 1.0f)));
    ScriptArray<Ref<OrvexEngine::Sprite>> three = ScriptArray<Ref<OrvexEngine::Sprite>>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        three.Set(i, holderScript->iconSprites.Get(i));
    holderScript->iconSprites = three;
    EXPECT_FALSE(holderScript->GetUpdateIcon(Game::AchievementSaveData("universechampion", 0.0f, 1.0f)));

    Record("nosuch", 0.0f, 4.0f);
    Ref<AchievementScrollItem> unknown = Row("nosuch");
    EXPECT_EQ(Text(unknown->titleText), "scene title");
    Forget("epic");
    Ref<AchievementScrollItem> missing = Row("epic");
    EXPECT_FALSE(missing->achievement);
    EXPECT_EQ(Text(missing->titleText), "scene title");
    AchievementsController::updateAchievementPanels = true;
    Frame();
    EXPECT_EQ(Text(missing->titleText), "scene title");
}

TEST_F(AchievementsListTest, RowsRefreshWhenTheControllerFlagsAChange)
{
    Record("luckystrike", 3.0f, 10.0f);
    Ref<AchievementScrollItem> row = Row("luckystrike");
    Record("luckystrike", 10.0f, 10.0f);
    Frame();
    EXPECT_FALSE(row->tick->get_activeSelf()) << "no refresh without the flag";
    AchievementsController::updateAchievementPanels = true;
    Frame();
    EXPECT_TRUE(row->tick->get_activeSelf());
    EXPECT_EQ(row->boxRenderer->get_color(), kAchieved);
    // An inactive row waits.
    Record("luckystrike", 4.0f, 10.0f);
    row->get_gameObject()->SetActive(false);
    Frame();
    EXPECT_TRUE(row->tick->get_activeSelf());
}
} // namespace
} // namespace menutest
