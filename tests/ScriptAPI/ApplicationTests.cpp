#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/Logging/LogCallbacks.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerSettings.h"
#include "ScriptAPI/Application.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/OrvexException.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "tests/TestSupport/LogCapture.h"

using OrvexEngine::Application;
using OrvexEngine::Debug;
using OrvexEngine::LogType;

namespace
{
struct Received
{
    std::string handler;
    std::string message;
    std::string stackTrace;
    LogType type;
};

class ApplicationApiTest : public scripttest::ScriptHostTest
{
protected:
    Application::LogCallback::Handler Recorder(const char* name)
    {
        std::vector<Received>* log = &received;
        return Application::LogCallback::OfCallable(
            [log, name](const ScriptString& message, const ScriptString& stackTrace, LogType type) {
                log->push_back(Received{name, std::string(message.View()), std::string(stackTrace.View()), type});
            });
    }

    void TearDown() override
    {
        Application::s_LogCallbackHandler.Clear();
        Application::s_LogCallbackHandlerThreaded.Clear();
        Application::s_RegisterLogCallbackDeprecated = Application::LogCallback::Handler();
        SetLogCallback(nullptr, false);
        scripttest::ScriptHostTest::TearDown();
    }

    std::vector<Received> received;
};

// The context object of each entry the engine's log writes.
std::vector<const Object*> gContexts;
void RecordContext(const char*, int, const char*, int, int, const Object* context, int, int)
{
    gContexts.push_back(context);
}
} // namespace

TEST_F(ApplicationApiTest, HandlersReceiveEveryMessageInTheOrderAdded)
{
    LogCapture capture;
    const Application::LogCallback::Handler first = Recorder("first");
    const Application::LogCallback::Handler second = Recorder("second");
    Application::add_logMessageReceived(first);
    Application::add_logMessageReceived(second);

    Debug::Log(ScriptValue("hello"));
    Debug::LogWarning(ScriptValue(12));
    Debug::LogError(ScriptValue(true));
    ASSERT_EQ(6u, received.size());
    const struct
    {
        const char* message;
        LogType type;
    } expected[] = {{"hello", LogType::Log}, {"12", LogType::Warning}, {"True", LogType::Error}};
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ("first", received[2 * i].handler);
        EXPECT_EQ("second", received[2 * i + 1].handler);
        EXPECT_EQ(expected[i].message, received[2 * i].message);
        EXPECT_EQ(expected[i].type, received[2 * i].type);
        EXPECT_EQ(received[2 * i].message, received[2 * i + 1].message);
    }
    EXPECT_EQ((std::vector<std::string>{"hello", "12", "True"}), capture.messages);

    // Messages the engine itself logs reach the handlers too.
    received.clear();
    Application::remove_logMessageReceived(first);
    Application::remove_logMessageReceived(second);
    Debug::Log(ScriptValue("unheard"));
    EXPECT_TRUE(received.empty());
}

TEST_F(ApplicationApiTest, LogLevelsGiveTheirLogTypesAndNullMessages)
{
    LogCapture capture;
    Application::add_logMessageReceived(Recorder("h"));
    Debug::Log(ScriptValue());
    Debug::LogError(ScriptValue());
    ASSERT_EQ(2u, received.size());
    EXPECT_EQ("Null", received[0].message);
    EXPECT_EQ(LogType::Log, received[0].type);
    EXPECT_EQ("Null", received[1].message);
    EXPECT_EQ(LogType::Error, received[1].type);
    EXPECT_EQ((std::vector<int>{17408, 16640}), capture.modes);

    EXPECT_THROW(Debug::LogWarning(ScriptValue()), NullReferenceException);
    EXPECT_THROW(Debug::LogWarning(ScriptValue(), nullptr), NullReferenceException);
    EXPECT_THROW(Debug::LogError(ScriptValue(), nullptr), NullReferenceException);
    EXPECT_EQ(2u, received.size());
}

TEST_F(ApplicationApiTest, MessagesCarryTheirContextObjectAndExceptionsLogAsExceptions)
{
    Ref<OrvexEngine::GameObject> keeper = NewScriptObject<OrvexEngine::GameObject>(ScriptString("Keeper"));
    Object* native = keeper->GetCachedPtr();
    ASSERT_NE(nullptr, native);
    Application::add_logMessageReceived(Recorder("h"));
    gContexts.clear();
    SetLogEntrySink(&RecordContext);
    Debug::LogError(ScriptValue("bad"), keeper);
    Debug::LogWarning(ScriptValue("careful"), keeper);
    Debug::Log(ScriptValue("plain"));
    Debug::LogException(NewScriptObject<ArgumentException>("wrong value"));
    SetLogEntrySink(nullptr);
    EXPECT_EQ((std::vector<const Object*>{native, native, nullptr, nullptr}), gContexts);
    ASSERT_EQ(4u, received.size());
    EXPECT_EQ(LogType::Warning, received[1].type);
    EXPECT_EQ(LogType::Exception, received[3].type);
    EXPECT_NE(std::string::npos, received[3].message.find("ArgumentException: wrong value")) << received[3].message;
    DestroyObjectImmediate(native);
}

TEST_F(ApplicationApiTest, AnyOtherLevelLogsAsAnAssertion)
{
    typedef void InternalLog(int32_t, const ScriptString&, const ScriptingObject*);
    auto* internalLog = reinterpret_cast<InternalLog*>(ResolveInternalCall("OrvexEngine.Debug::Internal_Log"));
    ASSERT_NE(nullptr, internalLog);
    LogCapture capture;
    Application::add_logMessageReceived(Recorder("h"));
    internalLog(7, ScriptString("seven"), nullptr);
    internalLog(-1, ScriptString(), nullptr);
    ASSERT_EQ(2u, received.size());
    EXPECT_EQ(LogType::Assert, received[0].type);
    EXPECT_EQ(LogType::Assert, received[1].type);
    EXPECT_EQ("", received[1].message);
    EXPECT_EQ((std::vector<int>{2113536, 2113536}), capture.modes);
}

TEST_F(ApplicationApiTest, RegisterLogCallbackKeepsOnlyTheLastHandler)
{
    LogCapture capture;
    Application::RegisterLogCallback(Recorder("old"));
    Application::RegisterLogCallback(Recorder("new"));
    Debug::Log(ScriptValue("one"));
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ("new", received[0].handler);

    Application::RegisterLogCallback(Application::LogCallback::Handler());
    Debug::Log(ScriptValue("two"));
    EXPECT_EQ(1u, received.size());
}

TEST_F(ApplicationApiTest, ThreadedHandlersRunAfterTheMainThreadOnes)
{
    LogCapture capture;
    Application::add_logMessageReceivedThreaded(Recorder("threaded"));
    Application::add_logMessageReceived(Recorder("main"));
    Debug::Log(ScriptValue("m"));
    ASSERT_EQ(2u, received.size());
    EXPECT_EQ("main", received[0].handler);
    EXPECT_EQ("threaded", received[1].handler);

    // From another thread only the threaded handlers run.
    received.clear();
    Application::CallLogCallback(ScriptString("t"), ScriptString(""), LogType::Log, false);
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ("threaded", received[0].handler);
}

TEST_F(ApplicationApiTest, PlayerFacts)
{
    EXPECT_FALSE(Application::get_isEditor());
    EXPECT_EQ(OrvexEngine::RuntimePlatform::IPhonePlayer, Application::get_platform());
    EXPECT_EQ("5.1.0p1", Application::get_orvexVersion().View());
}

TEST_F(ApplicationApiTest, RunInBackgroundIsThePlayerSettingAndSwitchingItOnResumesThePlayer)
{
    // The pause state changes only while build settings are loaded.
    auto produce = [](int classID) { return Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::Default); };
    PlayerSettings* settings = static_cast<PlayerSettings*>(produce(ClassID(PlayerSettings)));
    BuildSettings* build = static_cast<BuildSettings*>(produce(ClassID(BuildSettings)));
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(build, nullptr);
    Object* previousSettings = OptionalManagerByIndex(kPlayerSettings);
    Object* previousBuild = OptionalManagerByIndex(kBuildSettings);
    SetManagerByIndex(kPlayerSettings, settings);
    SetManagerByIndex(kBuildSettings, build);
    const int previousPause = GetPlayerPause();
    struct Case
    {
        bool value;
        int pauseAfter;
    };
    // From a paused player: only a change to true resumes it.
    const Case cases[] = {{false, kPlayerPaused}, {true, kPlayerRunning}, {true, kPlayerPaused}, {false, kPlayerPaused}};
    for (const Case& c : cases)
    {
        SetPlayerPauseDirect(kPlayerPaused);
        Application::set_runInBackground(c.value);
        EXPECT_EQ(c.value, settings->GetRunInBackground());
        EXPECT_EQ(c.pauseAfter, GetPlayerPause()) << c.value;
    }
    SetPlayerPauseDirect(previousPause);
    SetManagerByIndex(kPlayerSettings, previousSettings);
    SetManagerByIndex(kBuildSettings, previousBuild);
    DestroySingleObject(build);
    DestroySingleObject(settings);
}

TEST_F(ApplicationApiTest, ALevelOutsideTheBuildLoadsNothing)
{
    LogCapture capture;
    EXPECT_EQ(nullptr, Application::LoadLevelAsync(ScriptString("NoSuchLevel")).Get());
    ASSERT_EQ(1u, capture.messages.size());
    EXPECT_EQ("Level 'NoSuchLevel' (-1) couldn't be loaded because it has not been added to the build settings.\n"
              "To add a level to the build settings use the menu File->Build Settings...",
              capture.messages[0]);
}

TEST(EngineExceptions, WithoutAMessageTheyReportARuntimeError)
{
    EXPECT_EQ("A Orvex Runtime error occurred!", OrvexEngine::OrvexException().get_Message().View());
    EXPECT_EQ("A Orvex Runtime error occurred!", OrvexEngine::UnassignedReferenceException().get_Message().View());
    EXPECT_EQ("field unset", OrvexEngine::UnassignedReferenceException("field unset").get_Message().View());
    EXPECT_TRUE(OrvexEngine::UnassignedReferenceException::StaticClass()->IsSubclassOf(SystemException::StaticClass()));
}
