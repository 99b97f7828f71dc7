// The maths types used from a script component the host runs: per-frame arithmetic, and an
// exception a maths member raises reaching the host's log instead of the engine.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Vector3.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "tests/Runtime/Mono/TestScripts.h"
#include "tests/TestSupport/LogCapture.h"

namespace Game
{
// Walks towards its target by one unit a frame and reports where it stands.
class MathWalker : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(MathWalker)
public:
    OrvexEngine::Vector3 position;
    OrvexEngine::Vector3 target{2.5f, 0.0f, 0.0f};

    void Update()
    {
        position = OrvexEngine::Vector3::MoveTowards(position, target, 1.0f);
        scripttest::Log().push_back(scripttest::NameOf(this) + " " + std::string(position.ToString().View()));
    }
    void ReadAxis(int32_t index)
    {
        scripttest::Log().push_back(scripttest::NameOf(this) + " axis " + std::to_string(position[index]));
    }
};
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::MathWalker, kGameImageName, "Game", "MathWalker", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Update);
    ORVEX_METHOD(ReadAxis);
    ORVEX_FIELD(position);
    ORVEX_FIELD(target);
}

namespace
{
using Strings = std::vector<std::string>;

class ScriptMathTest : public scripttest::ScriptHostTest
{
};

TEST_F(ScriptMathTest, AScriptStepsTowardsItsTargetAndStopsOnIt)
{
    Orvex::GameObject& walker = MakeGameObject("walker");
    AddScript(walker, Game::MathWalker::StaticClass());
    TakeLog();
    RunFrame();
    RunFrame();
    RunFrame();
    RunFrame();
    EXPECT_EQ(TakeLog(), (Strings{"walker (1.0, 0.0, 0.0)", "walker (2.0, 0.0, 0.0)", "walker (2.5, 0.0, 0.0)",
                                  "walker (2.5, 0.0, 0.0)"}));
}

TEST_F(ScriptMathTest, ABadVectorIndexIsLoggedAsTheScriptsException)
{
    Orvex::GameObject& walker = MakeGameObject("walker");
    AddScript(walker, Game::MathWalker::StaticClass());
    RunFrame();
    TakeLog();
    EXPECT_TRUE(SendMessageToGameObject(walker, "ReadAxis", ScriptValue(int32_t(0))));
    EXPECT_EQ(TakeLog(), Strings{"walker axis 1.000000"});
    LogCapture capture;
    SendMessageToGameObject(walker, "ReadAxis", ScriptValue(int32_t(3)));
    EXPECT_EQ(TakeLog(), Strings{});
    ASSERT_EQ(1u, capture.messages.size());
    EXPECT_EQ(0u, capture.messages[0].rfind("System.IndexOutOfRangeException: Invalid Vector3 index!", 0)) << capture.messages[0];
}
} // namespace
