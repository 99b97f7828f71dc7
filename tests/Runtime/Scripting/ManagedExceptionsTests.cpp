#include <gtest/gtest.h>
#include <string>
#include <thread>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingThreads.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Scripting/ManagedExceptions.h"
#include "tests/Runtime/Scripting/ScriptingTestDoubles.h"
#include "tests/TestSupport/LogCapture.h"

namespace ExceptionTests
{
// Stands in for the scripting API's StackTraceUtility; each test sets what it answers.
class StackTraceUtility : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(StackTraceUtility)
public:
    static inline std::string trace;
    static inline bool extractThrows = false;
    static inline int extractCalls = 0;
    static inline std::vector<std::string> projectFolders;
    static inline bool infoThrows = false;

    static ScriptString ExtractStackTrace()
    {
        ++extractCalls;
        if (extractThrows)
            throw InvalidOperationException("no trace");
        return ScriptString(trace.c_str());
    }
    static void SetProjectFolder(const ScriptString& folder) { projectFolders.push_back(folder.CStr()); }
    static ScriptString PostprocessStacktrace(const ScriptString& stack, bool) { return ScriptString("post:") + stack; }
    static ScriptValue ExtractStringFromExceptionInternal(const ScriptValue& exception)
    {
        if (infoThrows)
            throw FormatException("while extracting");
        const Exception* thrown = dynamic_cast<const Exception*>(exception.AsObject());
        const ScriptValue texts[] = {ScriptValue(ScriptString("Managed: ") + thrown->get_Message()), ScriptValue("at Thrower ()")};
        return ScriptValue::List(texts, 2);
    }
};
} // namespace ExceptionTests

ORVEX_SCRIPT_CLASS(ExceptionTests::StackTraceUtility, "ExceptionTests.dll", "OrvexEngine", "StackTraceUtility",
                   ScriptingObject, kTypeAttributePublic)
{
    ORVEX_METHOD(ExtractStackTrace);
    ORVEX_METHOD(SetProjectFolder);
    ORVEX_METHOD(PostprocessStacktrace);
    ORVEX_METHOD(ExtractStringFromExceptionInternal);
}

using ExceptionTests::StackTraceUtility;

namespace
{
class ManagedExceptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StackTraceUtility::StaticClass();
        StackTraceUtility::trace = "at Game.Ball:Update ()";
        StackTraceUtility::extractThrows = false;
        StackTraceUtility::infoThrows = false;
        StackTraceUtility::extractCalls = 0;
        StackTraceUtility::projectFolders.clear();
        ResetStackTracePostprocessing();
        InitializeScriptingRuntime("PELVAN Root Domain", 0, nullptr);
        InstallScriptStackTraceHook();
    }
    void TearDown() override
    {
        RemoveScriptStackTraceHook();
        ResetStackTracePostprocessing();
    }
    ScriptImagesDouble m_Images{{"ExceptionTests.dll"}};
};
} // namespace

TEST_F(ManagedExceptionsTest, LogLinesGetTheScriptTraceWithFileAndLineUnlessTheModeSaysOtherwise)
{
    struct Case
    {
        int mode;
        const char* entry;
    };
    const Case cases[] = {
        {kLogModeLog, "hello\npost:at Game.Ball:Update ()\n[Ball.cs line 12]"},
        {kLogModeLog | kLogModeMayIgnoreLineNumber, "hello\npost:at Game.Ball:Update ()"},
        {kLogModeLog | kLogModeDontExtractStacktrace, "hello"},
    };
    for (const Case& c : cases)
    {
        LogCapture capture;
        DebugLogMessage("hello", 0, "Ball.cs", 12, c.mode);
        ASSERT_EQ(capture.messages.size(), 1u);
        EXPECT_EQ(capture.messages[0], c.entry);
    }
    // The full trace goes to the console's text, the post-processed one to the entry.
    std::string stripped;
    std::string full;
    std::string file = "Ball.cs";
    int line = 12;
    ExtractStackTraceForLog("hello", stripped, full, 0, file, &line, kLogModeLog, nullptr);
    EXPECT_EQ(full, "at Game.Ball:Update ()\n[Ball.cs line 12]");
    EXPECT_EQ(stripped, "post:at Game.Ball:Update ()\n[Ball.cs line 12]");
    EXPECT_EQ(StackTraceUtility::projectFolders, std::vector<std::string>{"PELVANTOBEIMPLEMENTED"});
}

TEST_F(ManagedExceptionsTest, AFailingTraceExtractionPrintsOneConsoleLineAndKeepsTheGivenTrace)
{
    StackTraceUtility::extractThrows = true;
    LogCapture capture;
    DebugLogMessage("hello", 0, "", 0, kLogModeLog);
    EXPECT_NE(capture.console.find("Failed to extract pelvan stacktrace from Log message\n"), std::string::npos);
    EXPECT_EQ(capture.messages, std::vector<std::string>{"hello"});
}

TEST_F(ManagedExceptionsTest, OtherThreadsKeepTheirTraceWithoutCallingScripts)
{
    LogCapture capture;
    std::thread([] {
        AttachCurrentScriptingThread();
        DebugLogMessage("worker", 0, "", 0, kLogModeLog);
        DetachCurrentScriptingThread(GetCurrentScriptingThread());
    }).join();
    EXPECT_EQ(StackTraceUtility::extractCalls, 0);
    EXPECT_EQ(capture.messages, std::vector<std::string>{"worker"});
}

TEST_F(ManagedExceptionsTest, ExceptionsAreLoggedWithPrefixTraceAndExceptionMode)
{
    Ref<Exception> exception = NewScriptObject<ArgumentException>("bad value");
    LogCapture capture;
    LogManagedException(exception.Get(), 0, "In Awake: ");
    ASSERT_EQ(capture.messages.size(), 1u);
    EXPECT_EQ(capture.messages[0], "In Awake: Managed: bad value\npost:at Thrower ()");
    EXPECT_EQ(capture.modes[0], 0x20104);

    ManagedExceptionInfo info;
    ExtractExceptionInfo(exception.Get(), info);
    EXPECT_EQ(info.stackTrace, "at Thrower ()");
    EXPECT_EQ(info.strippedStackTrace, "post:at Thrower ()");
    EXPECT_EQ(info.file, "currently not available on pelvan");
    EXPECT_EQ(info.line, -1);
    EXPECT_EQ(info.errorNumber, 0);
}

TEST_F(ManagedExceptionsTest, AnExceptionWhileExtractingLogsOnlyTheSecondExceptionsClass)
{
    StackTraceUtility::infoThrows = true;
    Ref<Exception> exception = NewScriptObject<ArgumentException>("bad value");
    LogCapture capture;
    LogManagedException(exception.Get(), 0, "");
    ASSERT_EQ(capture.messages.size(), 1u);
    const std::string expected = "Couldn't extract exception string from exception (another exception of class "
                                 "'FormatException' was thrown while processing the stack trace)";
    EXPECT_EQ(capture.messages[0].substr(0, expected.size()), expected);
    EXPECT_EQ(capture.modes[0], kLogModeError);
}

TEST(ManagedExceptions, WithoutTheHelperAnExceptionStillSaysWhatItIs)
{
    ScriptImagesDouble noImages{{}};
    Ref<Exception> exception = NewScriptObject<NullReferenceException>("gone");
    exception->SetStackTrace(ScriptString("Game.Ball:Update ()\n"));
    LogCapture capture;
    LogManagedException(exception.Get(), 0, "");
    EXPECT_EQ(capture.messages, std::vector<std::string>{"NullReferenceException: gone"});
    ManagedExceptionInfo info;
    EXPECT_TRUE(ExtractExceptionInfo(exception.Get(), info));
    EXPECT_EQ(info.stackTrace, "Game.Ball:Update ()\n");
    LogManagedException(nullptr, 0, "");
    EXPECT_EQ(capture.messages.size(), 1u);
}
