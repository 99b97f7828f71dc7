#include <gtest/gtest.h>
#include "tests/Game/Input/InputTestSupport.h"
#include "Game/Input/InputController.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Player/LoadedLevelState.h"
#include "Services/Managed/Game/MoregamesController.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
enum KeyCodes
{
    kReturn = 13,
    kEscape = 27,
};

// The controls of the "MoreGames" scene over the input fixture. The player has no scenes in
// its build here, so a requested load shows as the load's refusal in the log.
class MoregamesControllerTest : public inputtest::InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        savedLevel = GetLoadedLevelState();
        StartController();
        AddInputController();
        Orvex::GameObject& holder = MakeGameObject("Moregames");
        AddScript(holder, Game::MoregamesController::StaticClass(), 50);
    }
    void TearDown() override
    {
        GetLoadedLevelState() = savedLevel;
        InputTest::TearDown();
    }
    void InScene(const char* name)
    {
        LoadedLevelState& state = GetLoadedLevelState();
        state.levelIndex = -1;
        state.fromBundle = true;
        state.bundleSceneName = name;
    }
    static bool LoadRequested(const LogCapture& log)
    {
        for (const std::string& message : log.messages)
            if (message.find("couldn't be loaded") != std::string::npos)
                return true;
        return false;
    }
    LoadedLevelState savedLevel;
};

TEST_F(MoregamesControllerTest, BackOrAConfirmReleaseMovesOnOnlyFromTheMoreGamesScene)
{
    struct Case
    {
        const char* scene;
        int key;
        bool releaseToo;
        bool loads;
    };
    const Case cases[] = {
        {"MoreGames", kEscape, false, true},
        {"MoreGames", kReturn, true, true},
        {"MoreGames", 0, false, false},
        {"Menu", kEscape, false, false},
        {"Menu", kReturn, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.scene) + " key " + std::to_string(c.key));
        InScene(c.scene);
        Frame();
        LogCapture log;
        if (c.key != 0)
            Key(c.key, true);
        Frame();
        if (c.releaseToo)
        {
            Key(c.key, false);
            Frame();
        }
        EXPECT_EQ(LoadRequested(log), c.loads);
        if (c.key != 0 && !c.releaseToo)
        {
            Key(c.key, false);
            Frame();
        }
    }
}
} // namespace
