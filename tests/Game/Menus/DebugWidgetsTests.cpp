#include <string>
#include <vector>
#include "MenusSceneTestSupport.h"
#include "Game/Flow/GameController.h"
#include "Game/Menus/DebugButtons.h"
#include "Game/Menus/DebugLanguageSelection.h"
#include "Game/Menus/MenuWidgetsNeighbours.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "tests/TestSupport/LogCapture.h"

namespace menutest
{
namespace
{
using Game::DebugLanguageSelection;

class LanguageSwitchDouble : public Game::LanguageSwitchLink
{
public:
    void DeviceLocale(std::string& language, std::string& country) const override
    {
        language = "en";
        country = "US";
        ++deviceAsked;
    }
    void ApplyLocale(const std::string& tablePath, const std::string& language, const std::string& country) override
    {
        applied.push_back(tablePath + " " + language + "-" + country);
    }
    std::vector<std::string> applied;
    mutable int deviceAsked = 0;
};

class DebugWidgetsTest : public MenusSceneTest
{
protected:
    void SetUp() override
    {
        MenusSceneTest::SetUp();
        AddInputController();
        m_Previous = Game::LanguageSwitchLink::current;
        Game::LanguageSwitchLink::current = &languages;
        DebugLanguageSelection::ResetStatics();
    }
    void TearDown() override
    {
        DebugLanguageSelection::ResetStatics();
        Game::LanguageSwitchLink::current = m_Previous;
        MenusSceneTest::TearDown();
    }
    // The language button with its label as first child, awake.
    Ref<CCText> LanguageButtonLabel()
    {
        Ref<OrvexEngine::GameObject> button = New("DebugLanguage");
        button->SetActive(false);
        Ref<OrvexEngine::GameObject> label = New("Label");
        label->get_transform()->set_parent(button->get_transform());
        Ref<OrvexEngine::GameObject> other = New("Other");
        other->get_transform()->set_parent(button->get_transform());
        other->AddComponent<CCText>();
        Ref<CCText> text = label->AddComponent<CCText>();
        button->AddComponent<Game::DebugLanguageSelectionButton>();
        button->SetActive(true);
        return text;
    }

    LanguageSwitchDouble languages;

private:
    Game::LanguageSwitchLink* m_Previous = nullptr;
};

TEST_F(DebugWidgetsTest, TheSwitchCyclesThroughTheFourteenLanguages)
{
    New("DebugLanguageSelection")->AddComponent<DebugLanguageSelection>();
    Frame();
    EXPECT_EQ(1, languages.deviceAsked) << "the device's locale is read at start";
    ASSERT_EQ(14u, DebugLanguageSelection::locales.size());
    EXPECT_EQ("en", DebugLanguageSelection::get_currentLanguage().LanguageCode);
    EXPECT_FALSE(DebugLanguageSelection::overrideLocale);

    std::vector<std::string> seen;
    for (int press = 0; press < 14; ++press)
    {
        DebugLanguageSelection::ChangeToNextLanguage();
        const Game::LocaleCodes& now = DebugLanguageSelection::get_currentLanguage();
        seen.push_back(now.LanguageCode + (now.CountryCode.empty() ? "" : "-" + now.CountryCode));
        EXPECT_TRUE(DebugLanguageSelection::overrideLocale);
    }
    EXPECT_EQ((std::vector<std::string>{"th", "de", "es", "fr", "it", "ja", "nl", "pt", "ru", "tr", "ko", "zh", "zh-TW",
                                        "en"}),
              seen);
    EXPECT_EQ(0, DebugLanguageSelection::currentLocaleIndex);
    ASSERT_EQ(14u, languages.applied.size());
    EXPECT_EQ("Data/Languages/Strings th-", languages.applied[0]);
    EXPECT_EQ("Data/Languages/Strings zh-TW", languages.applied[12]);
}

TEST_F(DebugWidgetsTest, AChangeReloadsTheRunningScene)
{
    LogCapture log;
    DebugLanguageSelection::ChangeToNextLanguage();
    // The test player has no scenes in its build: the reload of the running one is refused.
    bool reloadAsked = false;
    for (const std::string& message : log.messages)
        reloadAsked = reloadAsked || message.find("couldn't be loaded") != std::string::npos;
    EXPECT_TRUE(reloadAsked);
}

TEST_F(DebugWidgetsTest, TheButtonShowsTheCurrentLanguageAndSwitchesOnRelease)
{
    EXPECT_EQ("en-", std::string(LanguageButtonLabel()->get_Text().View()));
    DebugLanguageSelection::currentLocaleIndex = 13;
    EXPECT_EQ("zh-TW", std::string(LanguageButtonLabel()->get_Text().View()));

    // The rebuilt button after the reload shows the new language.
    Ref<Game::DebugLanguageSelectionButton> button = New("Bare")->AddComponent<Game::DebugLanguageSelectionButton>();
    button->OnButtonUp();
    EXPECT_EQ(0, DebugLanguageSelection::currentLocaleIndex);
    EXPECT_EQ("en-", std::string(LanguageButtonLabel()->get_Text().View()));
}

TEST_F(DebugWidgetsTest, UnlockingAllLevelsAddsTheMissingOnesOnceAndKeepsRecords)
{
    Game::GameController& game = StartController();
    game.SaveLevel(2, 3, 2, 41.5f);
    const bool firstOpen = game.CheckLevelUnlockStatus(1, 1);
    const int before = saves;
    Ref<Game::DebugUnlockAllLevelButton> button = New("Unlock")->AddComponent<Game::DebugUnlockAllLevelButton>();
    button->OnButtonUp();
    for (int chapter = 1; chapter <= 10; ++chapter)
        for (int level = 0; level <= 10; ++level)
            EXPECT_TRUE(game.CheckLevelUnlockStatus(chapter, level)) << chapter << "-" << level;
    EXPECT_FALSE(game.CheckLevelUnlockStatus(11, 1));
    EXPECT_FALSE(game.CheckLevelUnlockStatus(1, 11));
    EXPECT_EQ(2, game.GetCups(2, 3));
    EXPECT_FLOAT_EQ(41.5f, game.GetTime(2, 3));
    // One write for each level that had no record.
    EXPECT_EQ(110 - 1 - (firstOpen ? 1 : 0), saves - before);

    const std::string stamp = Stamp(SavePath());
    const int after = saves;
    button->OnButtonUp();
    EXPECT_EQ(after, saves);
    EXPECT_EQ(stamp, Stamp(SavePath()));
}
} // namespace
} // namespace menutest
