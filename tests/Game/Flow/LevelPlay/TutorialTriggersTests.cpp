// Tutorials: shown by key through the popup stack, logged, once per save where the save
// counts them, and the scroll hints held back under the relative mouse.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "Game/Flow/GameController.h"
#include "Game/Flow/LevelPlay/TutorialController.h"
#include "Game/Flow/LevelPlay/TutorialTriggers.h"
#include "Game/Flow/SaveData/SaveDataRecords.h"
#include "Game/Input/InputController.h"
#include "LevelTestSupport.h"
#include "TutorialTestSupport.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/Serialization/TransferScriptFields.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
using Game::ControlState;
using tutorialtest::PopupDouble;

class TutorialTest : public leveltest::LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        previousPopup = Game::TutorialPopupLink::current;
        Game::TutorialPopupLink::current = &popup;
        control = Game::InputController::get_currentControlState();
        BuildLevel();
        AddFootballer(2.0f, 0.5f);
        Ref<Game::TutorialController> controller = New("Tutorials")->AddComponent<Game::TutorialController>();
        tutorialtest::GiveEntries(*controller, {"T_SCROLL", "T_ZOOM", "T_TUTORIAL_KNOCKOUT_BALL", "T_TUTORIAL_HEAVY"});
        StartLevel(Game::LevelState::IDLE);
        menus.calls.clear();
    }
    void TearDown() override
    {
        Game::InputController::set_currentControlState(control);
        Game::TutorialPopupLink::current = previousPopup;
        Game::TutorialController::instance = nullptr;
        LevelTest::TearDown();
    }
    int32_t Counter(const std::string& key) { return tutorialtest::TimesShown(*game, key); }
    int Popups() const { return tutorialtest::TutorialPopupsOpened(menus); }

    PopupDouble popup;
    Game::TutorialPopupLink* previousPopup = nullptr;
    ControlState control = ControlState::PAD_ONSCREEN;
};

TEST_F(TutorialTest, AKeyIsLoggedAndAMissingEntryOpensNothing)
{
    LogCapture log;
    Game::TutorialController::ShowTutorial("T_TUTORIAL_HEAVY");
    Game::TutorialController::ShowTutorial("T_NOT_THERE");
    EXPECT_TRUE(std::find_if(log.messages.begin(), log.messages.end(), [](const std::string& m) {
                    return m.rfind("SHOW TUT: T_NOT_THERE", 0) == 0;
                }) != log.messages.end());
    EXPECT_EQ((std::vector<std::string>{"T_TUTORIAL_HEAVY"}), popup.shown);
    EXPECT_EQ(1, Popups());
}

TEST_F(TutorialTest, ScrollOnceThenZoomOnceThenNothingCountedInTheSave)
{
    Ref<OrvexEngine::GameObject> holder = New("ScrollTutorials");
    Ref<Game::Tutorial_7> scroll = holder->AddComponent<Game::Tutorial_7>();
    holder->AddComponent<Game::Tutorial_8>();
    for (int round = 0; round < 3; ++round)
    {
        scroll->ShowTutorial();
        RunFor(0.2);
        EXPECT_EQ(round, Popups()) << "0.3 s later, round " << round;
        RunFor(0.2);
    }
    EXPECT_EQ((std::vector<std::string>{"T_SCROLL", "T_ZOOM"}), popup.shown);
    EXPECT_EQ(1, Counter("T_SCROLL"));
    EXPECT_EQ(2, Counter("T_ZOOM"));
    // The counters are in the save file.
    game->WriteSaveGame();
    const std::string saved = ReadFile(SavePath());
    EXPECT_NE(std::string::npos, saved.find("T_SCROLL"));
    EXPECT_NE(std::string::npos, saved.find("T_ZOOM"));
}

TEST_F(TutorialTest, TheRelativeMouseShowsNoScrollHintsAndCountsNothing)
{
    Game::InputController::set_currentControlState(ControlState::MOUSE_RELATIVE);
    Ref<OrvexEngine::GameObject> holder = New("ScrollTutorials");
    Ref<Game::Tutorial_7> scroll = holder->AddComponent<Game::Tutorial_7>();
    Ref<Game::Tutorial_8> zoom = holder->AddComponent<Game::Tutorial_8>();
    scroll->ShowTutorial();
    zoom->ShowTutorial();
    RunFor(0.5);
    EXPECT_TRUE(popup.shown.empty());
    EXPECT_EQ(-1, Counter("T_SCROLL"));
    EXPECT_EQ(-1, Counter("T_ZOOM"));
}

TEST_F(TutorialTest, ThePowerTutorialShowsOncePerSaveAndNotAfterTheLevelIsOver)
{
    Ref<Game::Tutorial_4> destruction = New("Tutorial4")->AddComponent<Game::Tutorial_4>();
    destruction->ShowTutorial();
    RunFor(0.4);
    destruction->ShowTutorial();
    RunFor(0.4);
    EXPECT_EQ((std::vector<std::string>{"T_TUTORIAL_KNOCKOUT_BALL"}), popup.shown);
    EXPECT_EQ(2, Counter("T_TUTORIAL_KNOCKOUT_BALL"));

    Ref<Game::Tutorial_Heavy> heavy = New("TutorialHeavy")->AddComponent<Game::Tutorial_Heavy>();
    level->SetState(Game::LevelState::GAMEOVER);
    heavy->ShowTutorial();
    EXPECT_EQ(1u, popup.shown.size());
}

TEST_F(TutorialTest, ASecondControllerRemovesItself)
{
    Ref<Game::TutorialController> first = Game::TutorialController::instance;
    Ref<OrvexEngine::GameObject> other = New("MoreTutorials");
    const int32_t id = other->GetInstanceID();
    other->AddComponent<Game::TutorialController>();
    Frame(1.0 / 60.0);
    EXPECT_TRUE(Game::TutorialController::instance == first);
    EXPECT_EQ(nullptr, Object::IDToPointer(id));
}

TEST_F(TutorialTest, TheEntriesGoThroughTheStoredFormWithTheController)
{
    Ref<Game::TutorialController> original = Game::TutorialController::instance;
    Ref<Game::Tutorial> heavy = tutorialtest::Entry("T_TUTORIAL_HEAVY");
    heavy->closeButtonDelay = 2.0f;
    heavy->textSize = 0.5f;
    heavy->textWidth = 10.0f;
    heavy->textOffset = OrvexEngine::Vector3(1.0f, 2.0f, 0.0f);
    original->tutorials = ScriptArray<Ref<Game::Tutorial>>::New(2);
    original->tutorials.Set(1, heavy);

    // Through the stored form into a controller of the next scene.
    dynamic_array<uint8_t> stored(kMemTempAlloc);
    {
        auto& native = *static_cast<MonoBehaviour*>(original->GetCachedPtr());
        ASSERT_NE(nullptr, native.GetManagedClass());
        StreamWriteTransfer write(stored, 0);
        TransferScriptFields(write, native.GetInstance(), native.GetManagedClass(), native.GetScriptCache());
    }
    OrvexEngine::Object::DestroyImmediate(original->get_gameObject());
    Ref<Game::TutorialController> copied = New("NextTutorials")->AddComponent<Game::TutorialController>();
    {
        auto& native = *static_cast<MonoBehaviour*>(copied->GetCachedPtr());
        StreamReadTransfer read(stored.data(), stored.size(), 0, kMemTempAlloc);
        TransferScriptFields(read, native.GetInstance(), native.GetManagedClass(), native.GetScriptCache());
        ASSERT_FALSE(read.HasFailed());
    }
    ASSERT_TRUE(Game::TutorialController::instance == copied);

    ASSERT_EQ(2, copied->tutorials.Length());
    // Held inline: the empty slot comes back as a blank entry, which no key finds.
    Ref<Game::Tutorial> blank = copied->tutorials.Get(0);
    EXPECT_TRUE(!blank || blank->key.IsNullOrEmpty());
    const Game::Tutorial* found = copied->Find("T_TUTORIAL_HEAVY");
    ASSERT_NE(nullptr, found);
    EXPECT_NE(heavy.Get(), found) << "held inline, not shared";
    EXPECT_EQ(2.0f, found->closeButtonDelay);
    EXPECT_EQ(0.5f, found->textSize);
    EXPECT_EQ(10.0f, found->textWidth);
    EXPECT_EQ(OrvexEngine::Vector3(1.0f, 2.0f, 0.0f), found->textOffset);
    Game::TutorialController::ShowTutorial("T_TUTORIAL_HEAVY");
    EXPECT_EQ((std::vector<std::string>{"T_TUTORIAL_HEAVY"}), popup.shown);
}
} // namespace
