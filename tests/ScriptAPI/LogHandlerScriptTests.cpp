// Messages a script logs while the host runs it, as the scripts' log handlers receive them.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Logging/LogCallbacks.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/EngineObjects.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "tests/Runtime/Mono/TestScripts.h"
#include "tests/TestSupport/LogCapture.h"

namespace Game
{
// Logs once a frame.
class PlatformLogProbe : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(PlatformLogProbe)
public:
    void Update() { OrvexEngine::Debug::Log(ScriptValue("tick")); }
};
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::PlatformLogProbe, kGameImageName, "Game", "PlatformLogProbe", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Update);
}

namespace
{
using OrvexEngine::Application;
using OrvexEngine::LogType;

struct Received
{
    std::string message;
    std::string stackTrace;
    LogType type;
};

class LogHandlerScriptTest : public scripttest::ScriptHostTest
{
protected:
    void TearDown() override
    {
        Application::s_LogCallbackHandler.Clear();
        Application::s_LogCallbackHandlerThreaded.Clear();
        SetLogCallback(nullptr, false);
        scripttest::ScriptHostTest::TearDown();
    }
};

TEST_F(LogHandlerScriptTest, AScriptsMessageArrivesWithTheScriptFramesAsItsStackTrace)
{
    std::vector<Received> received;
    Application::add_logMessageReceived(Application::LogCallback::OfCallable(
        [&received](const ScriptString& message, const ScriptString& stackTrace, LogType type) {
            received.push_back(Received{std::string(message.View()), std::string(stackTrace.View()), type});
        }));
    Orvex::GameObject& probe = MakeGameObject("probe");
    AddScript(probe, Game::PlatformLogProbe::StaticClass());
    LogCapture capture;
    RunFrame();
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ("tick", received[0].message);
    EXPECT_EQ(LogType::Log, received[0].type);
    EXPECT_EQ("Game.PlatformLogProbe:Update ()\n", received[0].stackTrace);
}
} // namespace
