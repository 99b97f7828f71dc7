// The level's platforms as the opponents reach them: the heavy's tutorial is the level's own
// when it has one.
#include <gtest/gtest.h>
#include <string>
#include "Game/Flow/LevelPlay/TutorialTriggers.h"
#include "Game/Gameplay/ScenePlatforms.h"
#include "LevelTestSupport.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class ScenePlatformsTest : public leveltest::LevelTest
{
protected:
    static int Shown(const LogCapture& log)
    {
        int count = 0;
        for (const std::string& message : log.messages)
            count += message.rfind("SHOW TUT: T_TUTORIAL_HEAVY", 0) == 0;
        return count;
    }
};

TEST_F(ScenePlatformsTest, TheHeavyTutorialIsTheLevelsWhenItHasOne)
{
    BuildLevel();
    StartLevel();
    {
        LogCapture log;
        Game::ScenePlatforms::Shared().ShowHeavyTutorial();
        EXPECT_EQ(0, Shown(log)) << "a level without it";
    }
    New("Tutorials")->AddComponent<Game::Tutorial_Heavy>();
    Frame(1.0 / 60.0);
    LogCapture log;
    Game::ScenePlatforms::Shared().ShowHeavyTutorial();
    EXPECT_EQ(1, Shown(log));
}

TEST_F(ScenePlatformsTest, PlatformsWithoutTheirComponentTakeNobody)
{
    Ref<OrvexEngine::GameObject> plain = New("Plain");
    Ref<OrvexEngine::GameObject> body = New("Body");
    Game::ScenePlatforms::Shared().RegisterOnBalancePlatform(plain, body);
    Game::ScenePlatforms::Shared().RegisterOnMovingPlatform(plain, body);
    Game::ScenePlatforms::Shared().RegisterOnMovingPlatform(nullptr, body);
    EXPECT_FALSE(body->get_transform()->get_parent());
}
} // namespace
