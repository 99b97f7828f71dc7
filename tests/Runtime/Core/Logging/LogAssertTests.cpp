#include <gtest/gtest.h>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Logging/LogCallbacks.h"
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace
{
std::string Format(const char* format, va_list arguments)
{
    char buffer[4096];
    std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    return buffer;
}

struct ConsoleRecord
{
    int stream;
    std::string format;
    std::string text;
};
std::vector<ConsoleRecord> gConsole;
int gConsoleAnswer = 0;

int RecordConsole(int stream, const char* format, va_list arguments)
{
    gConsole.push_back({stream, format, Format(format, arguments)});
    return gConsoleAnswer;
}

struct CallbackRecord
{
    std::string message;
    std::string stackText;
    int logType;
};
std::vector<CallbackRecord> gCallbacks;

void RecordCallback(const char* message, const char* stackText, int logType)
{
    gCallbacks.push_back({message, stackText, logType});
}

// Every hook is cleared around each test so that tests do not see each other's.
class LogAssertTest : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        SetConsoleOverride(nullptr);
        SetLogCallback(nullptr, false);
        SetLogPreprocessor(nullptr);
        SetLogEntrySink(nullptr);
        ClearLogListeners();
        gConsole.clear();
        gConsoleAnswer = 0;
        gCallbacks.clear();
    }
};

struct ModeCase
{
    int mode;
    int logType;
    int stream;
};

TEST_F(LogAssertTest, ModeBitsGiveTheLogTypeAndTheConsoleStream)
{
    const ModeCase cases[] = {
        {0, kLogTypeLog, 0},
        {kLogModeError, kLogTypeError, 0},
        {kLogModeAssert, kLogTypeAssert, 1},
        {kLogModeLog, kLogTypeLog, 3},
        {kLogModeFatal, kLogTypeError, 0},
        {kLogModeAssetImportError, kLogTypeError, 0},
        {kLogModeAssetImportWarning, kLogTypeWarning, 2},
        {kLogModeScriptingError, kLogTypeError, 0},
        {kLogModeScriptingWarning, kLogTypeWarning, 2},
        {kLogModeScriptingLog, kLogTypeLog, 3},
        {kLogModeScriptCompileError, kLogTypeError, 0},
        {kLogModeScriptCompileWarning, kLogTypeWarning, 0},
        {kLogModeStickyError, kLogTypeError, 0},
        {kLogModeReportBug, kLogTypeLog, 0},
        {kLogModeScriptingException, kLogTypeException, 0},
        {kLogModeGraphCompileError, kLogTypeError, 0},
        {kLogModeScriptingAssertion, kLogTypeAssert, 1},
        {0x8011, kLogTypeError, 0},      // the out-of-memory report
        {0x20001, kLogTypeException, 0}, // exception before error
        {0x3, kLogTypeError, 1},         // error before assert
        {0x82, kLogTypeAssert, 2},       // assert before warning; 0x280 before 0x200002
        {0x481, kLogTypeError, 3},       // bits 2 and 10 before the others
        {0x1000000, kLogTypeLog, 0},     // only the low 24 bits are read
        {static_cast<int>(0x81000000u), kLogTypeLog, 0},
    };
    SetConsoleOverride(&RecordConsole);
    SetLogCallback(&RecordCallback, true);
    for (const ModeCase& c : cases)
    {
        gConsole.clear();
        gCallbacks.clear();
        DebugLogMessage("m", 0, "f", 1, c.mode);
        ASSERT_EQ(1u, gCallbacks.size());
        ASSERT_EQ(1u, gConsole.size());
        EXPECT_EQ(c.logType, gCallbacks[0].logType) << std::hex << c.mode;
        EXPECT_EQ(c.stream, gConsole[0].stream) << std::hex << c.mode;
    }
}

struct ConsoleCase
{
    const char* message;
    int errorNumber;
    const char* file;
    int line;
    int mode;
    const char* expected;
};

TEST_F(LogAssertTest, TheConsoleLineNamesFileAndLineExactly)
{
    const ConsoleCase cases[] = {
        {"x", 5, "f", 7, 1, "x\n \n(Error: 5 Filename: f Line: 7)\n\n"},
        {"Hello", 0, "a", 3, 1, "Hello\n \n(Filename: a Line: 3)\n\n"},
        {"warn", 0, "dir/file.cpp", 120, kLogModeScriptingWarning,
         "warn\n \n(Filename: dir/file.cpp Line: 120)\n\n"},
        {"neg", -2, "", 0, kLogModeLog, "neg\n \n(Error: -2 Filename:  Line: 0)\n\n"},
        {"", 0, "f", 1, 1, "\n \n(Filename: f Line: 1)\n\n"},
        {nullptr, 0, nullptr, 1, 1, "\n \n(Filename:  Line: 1)\n\n"},
    };
    for (const ConsoleCase& c : cases)
    {
        testing::internal::CaptureStdout();
        DebugLogMessage(c.message, c.errorNumber, c.file, c.line, c.mode);
        EXPECT_EQ(c.expected, testing::internal::GetCapturedStdout());
    }
}

// Compiled with the source tree's folder mapped away: a log line names the file as it sits
// in the tree, whichever machine built it.
TEST_F(LogAssertTest, TheFileOfALogLineIsRelativeToTheSourceTree)
{
    testing::internal::CaptureStdout();
    const int line = __LINE__ + 1;
    ErrorString("where");
    EXPECT_EQ("where\n \n(Filename: tests/Runtime/Core/Logging/LogAssertTests.cpp Line: " + std::to_string(line) +
                  ")\n\n",
              testing::internal::GetCapturedStdout());
}

struct DispatchCase
{
    const char* message;
    const char* consoleStackText;
    int errorNumber;
    const char* expected;
};

TEST_F(LogAssertTest, WithoutAConsoleStackTextASingleLineMessageGetsTheOneLineFormat)
{
    const DispatchCase cases[] = {
        {"m", nullptr, 0, "m (Filename: f Line: 9)\n"},
        {"m", nullptr, 3, "m (Error: 3 Filename: f Line: 9)\n"},
        {"two\nlines", nullptr, 0, "two\nlines \n(Filename: f Line: 9)\n\n"},
        {"m", "", 0, "m\n \n(Filename: f Line: 9)\n\n"},
        {"m", "at Main()", 4, "m\nat Main() \n(Error: 4 Filename: f Line: 9)\n\n"},
    };
    for (const DispatchCase& c : cases)
    {
        testing::internal::CaptureStdout();
        DispatchLogEntry(c.message, nullptr, c.consoleStackText, c.errorNumber, "f", 9, kLogModeError,
                         nullptr, 0, 0);
        EXPECT_EQ(c.expected, testing::internal::GetCapturedStdout());
    }
}

TEST_F(LogAssertTest, TheConsoleOverrideDecidesWhetherStandardOutputGetsTheText)
{
    struct Case
    {
        int answer;
        bool written;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{-1, false}})
    {
        gConsole.clear();
        gConsoleAnswer = c.answer;
        SetConsoleOverride(&RecordConsole);
        testing::internal::CaptureStdout();
        DebugLogMessage("x", 5, "f", 7, 1);
        LogPrintf("plain %d\n", 42);
        const std::string output = testing::internal::GetCapturedStdout();

        EXPECT_EQ(c.written ? "x\n \n(Error: 5 Filename: f Line: 7)\n\nplain 42\n" : "", output) << c.answer;
        ASSERT_EQ(2u, gConsole.size());
        EXPECT_EQ(0, gConsole[0].stream);
        EXPECT_EQ("%s \n(Error: %i Filename: %s Line: %i)\n\n", gConsole[0].format);
        EXPECT_EQ("x\n \n(Error: 5 Filename: f Line: 7)\n\n", gConsole[0].text);
        EXPECT_EQ(5, gConsole[1].stream); // LogPrintf's stream
        EXPECT_EQ("plain 42\n", gConsole[1].text);
    }
}

TEST_F(LogAssertTest, WithoutOverrideLogPrintfWritesPlainText)
{
    testing::internal::CaptureStdout();
    LogPrintf("%d-%s|", 4, "z");
    LogPrintf("no newline");
    EXPECT_EQ("4-z|no newline", testing::internal::GetCapturedStdout());
}

void LogFromInsideCallback(const char* message, const char* stackText, int logType)
{
    RecordCallback(message, stackText, logType);
    DebugLogMessage("inner", 0, "g", 2, 1);
    LogMessageOnce("inner once", 1);
}

TEST_F(LogAssertTest, ALogRaisedInsideTheLogCallbackOnTheSameThreadIsDropped)
{
    SetLogCallback(&LogFromInsideCallback, false);
    for (int round = 0; round < 2; ++round)
    {
        gCallbacks.clear();
        testing::internal::CaptureStdout();
        DebugLogMessage("outer", 0, "f", 1, 1);
        EXPECT_EQ("outer\n \n(Filename: f Line: 1)\n\n", testing::internal::GetCapturedStdout());
        ASSERT_EQ(1u, gCallbacks.size());
        EXPECT_EQ("outer", gCallbacks[0].message);
    }
    ClearLogMessageOnceSet();
}

std::thread::id gSpawnedFrom;
void LogFromAnotherThreadInsideCallback(const char* message, const char* stackText, int logType)
{
    RecordCallback(message, stackText, logType);
    if (std::string(message) == "outer")
        std::thread([] { DebugLogMessage("other thread", 0, "g", 2, 1); }).join();
}

TEST_F(LogAssertTest, TheReentryGuardIsPerThread)
{
    SetLogCallback(&LogFromAnotherThreadInsideCallback, true);
    testing::internal::CaptureStdout();
    DebugLogMessage("outer", 0, "f", 1, 1);
    EXPECT_EQ("other thread\n \n(Filename: g Line: 2)\n\nouter\n \n(Filename: f Line: 1)\n\n",
              testing::internal::GetCapturedStdout());
    ASSERT_EQ(2u, gCallbacks.size());
    EXPECT_EQ("outer", gCallbacks[0].message);
    EXPECT_EQ("other thread", gCallbacks[1].message);
}

TEST_F(LogAssertTest, TheLogCallbackSkipsOtherThreadsUnlessDeclaredSafeForThem)
{
    for (bool anyThread : {false, true})
    {
        gCallbacks.clear();
        SetLogCallback(&RecordCallback, anyThread);
        testing::internal::CaptureStdout();
        std::thread([] { DebugLogMessage("worker", 0, "w", 3, 1); }).join();
        // The console line is written either way.
        EXPECT_EQ("worker\n \n(Filename: w Line: 3)\n\n", testing::internal::GetCapturedStdout());
        EXPECT_EQ(anyThread ? 1u : 0u, gCallbacks.size());

        DebugLogMessage("main", 0, "m", 4, 1);
        ASSERT_EQ(anyThread ? 2u : 1u, gCallbacks.size());
        EXPECT_EQ("main", gCallbacks.back().message);
    }
}

struct HookRecord
{
    std::string message;
    int errorNumber;
    int mode;
    const Object* context;
    std::string file;
    int line;
};
std::vector<HookRecord> gHookCalls;

void StackHook(const std::string& message, std::string& callbackStackText, std::string& consoleStackText,
               int errorNumber, std::string& file, int* line, int mode, const Object* contextObject)
{
    gHookCalls.push_back({message, errorNumber, mode, contextObject, file, *line});
    callbackStackText = "callback stack";
    consoleStackText = "console stack";
    file = "Assets/Script.cs";
    *line = 99;
}

struct SinkRecord
{
    std::string fullText;
    int errorNumber;
    std::string file;
    int line;
    int mode;
    const Object* context;
    int identifier1;
    int identifier2;
};
std::vector<SinkRecord> gSinkCalls;

void RecordSink(const char* fullText, int errorNumber, const char* file, int line, int mode,
                const Object* contextObject, int identifier1, int identifier2)
{
    gSinkCalls.push_back({fullText, errorNumber, file, line, mode, contextObject, identifier1, identifier2});
}

TEST_F(LogAssertTest, ThePreprocessorSuppliesStackTextsFileAndLine)
{
    gHookCalls.clear();
    gSinkCalls.clear();
    const Object* context = reinterpret_cast<const Object*>(0x1000);
    SetLogPreprocessor(&StackHook);
    SetLogCallback(&RecordCallback, true);
    SetLogEntrySink(&RecordSink);

    testing::internal::CaptureStdout();
    DebugLogMessage("boom", 0, "native.cpp", 12, kLogModeScriptingException, context, 7, 8);
    EXPECT_EQ("boom\nconsole stack \n(Filename: Assets/Script.cs Line: 99)\n\n",
              testing::internal::GetCapturedStdout());

    ASSERT_EQ(1u, gHookCalls.size());
    EXPECT_EQ("boom", gHookCalls[0].message);
    EXPECT_EQ(kLogModeScriptingException, gHookCalls[0].mode);
    EXPECT_EQ(context, gHookCalls[0].context);
    EXPECT_EQ("native.cpp", gHookCalls[0].file);
    EXPECT_EQ(12, gHookCalls[0].line);

    ASSERT_EQ(1u, gCallbacks.size());
    EXPECT_EQ("boom", gCallbacks[0].message);
    EXPECT_EQ("callback stack", gCallbacks[0].stackText);
    EXPECT_EQ(kLogTypeException, gCallbacks[0].logType);

    ASSERT_EQ(1u, gSinkCalls.size());
    EXPECT_EQ("boom\ncallback stack", gSinkCalls[0].fullText);
    EXPECT_EQ(0, gSinkCalls[0].errorNumber);
    EXPECT_EQ("Assets/Script.cs", gSinkCalls[0].file);
    EXPECT_EQ(99, gSinkCalls[0].line);
    EXPECT_EQ(kLogModeScriptingException, gSinkCalls[0].mode);
    EXPECT_EQ(context, gSinkCalls[0].context);
    EXPECT_EQ(7, gSinkCalls[0].identifier1);
    EXPECT_EQ(8, gSinkCalls[0].identifier2);
}

TEST_F(LogAssertTest, WithoutPreprocessorTheSinkGetsTheMessageAndAnEmptyStackText)
{
    gSinkCalls.clear();
    SetLogEntrySink(&RecordSink);
    testing::internal::CaptureStdout();
    DebugLogMessage("plain", 3, "p.cpp", 5, 1);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(1u, gSinkCalls.size());
    EXPECT_EQ("plain\n", gSinkCalls[0].fullText);
    EXPECT_EQ(3, gSinkCalls[0].errorNumber);
}

int gHookDepth = 0;
void LoggingHook(const std::string&, std::string&, std::string&, int, std::string&, int*, int, const Object*)
{
    ++gHookDepth;
    if (gHookDepth < 5)
        DebugLogMessage("from the hook", 0, "h", 1, 1);
}

TEST_F(LogAssertTest, APreprocessorThatLogsDoesNotCallItselfAgain)
{
    gHookDepth = 0;
    SetLogPreprocessor(&LoggingHook);
    testing::internal::CaptureStdout();
    DebugLogMessage("outer", 0, "f", 1, 1);
    EXPECT_EQ("outer\n \n(Filename: f Line: 1)\n\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ(1, gHookDepth);
}

struct ListenerRecord
{
    int listener;
    int logType;
    std::string text;
};
std::vector<ListenerRecord> gListenerCalls;
void FirstListener(int logType, const char* format, va_list arguments)
{
    gListenerCalls.push_back({1, logType, Format(format, arguments)});
}
void SecondListener(int logType, const char* format, va_list arguments)
{
    gListenerCalls.push_back({2, logType, Format(format, arguments)});
}

TEST_F(LogAssertTest, ListenersGetTheTypeAndTheMessageWithItsErrorNumber)
{
    gListenerCalls.clear();
    AddLogListener(&FirstListener);
    AddLogListener(&SecondListener);
    SetConsoleOverride(&RecordConsole);
    DebugLogMessage("x", 5, "f", 7, 1);
    DebugLogMessage("w", 0, "f", 7, kLogModeScriptingWarning);
    ASSERT_EQ(4u, gListenerCalls.size());
    EXPECT_EQ(1, gListenerCalls[0].listener);
    EXPECT_EQ(kLogTypeError, gListenerCalls[0].logType);
    EXPECT_EQ("x (Error: 5)\n\n", gListenerCalls[0].text);
    EXPECT_EQ(2, gListenerCalls[1].listener);
    EXPECT_EQ("x (Error: 5)\n\n", gListenerCalls[1].text);
    EXPECT_EQ(kLogTypeWarning, gListenerCalls[2].logType);
    EXPECT_EQ("w\n\n", gListenerCalls[2].text);

    NotifyLogListeners(kLogTypeLog, "direct %d", 1);
    ASSERT_EQ(6u, gListenerCalls.size());
    EXPECT_EQ("direct 1", gListenerCalls[5].text);

    ClearLogListeners();
    DebugLogMessage("after", 0, "f", 7, 1);
    EXPECT_EQ(6u, gListenerCalls.size());
}

struct TextLinesCase
{
    const char* what;
    std::string text;
    int maxLineLength;
    std::vector<size_t> lengths; // of each printed line
    std::vector<std::string> lines;
};

TEST_F(LogAssertTest, LogTextLinesPrintsEachLineCutToTheLimit)
{
    const std::string long3000(3000, 'q');
    std::string longMixed = std::string(1500, 'a') + "\n" + std::string(10, 'b');
    const std::vector<TextLinesCase> cases = {
        {"CR LF runs", "a\r\n\r\nb", -1, {}, {"a", "b"}},
        {"leading breaks", "\r\n\nabc", -1, {}, {"abc"}},
        {"trailing break", "abc\n", -1, {}, {"abc"}},
        {"lone CRs", "x\ry\rz", -1, {}, {"x", "y", "z"}},
        {"empty", "", -1, {}, {}},
        {"only breaks", "\n\r\n", -1, {}, {}},
        {"cut", "abcdef", 4, {}, {"abcd", "ef"}},
        {"cut exactly", "abcdefgh", 4, {}, {"abcd", "efgh"}},
        {"zero means the default", "ab\rcd", 0, {}, {"ab", "cd"}},
        {"3000 characters", long3000, -1, {1023, 1023, 954}, {}},
        {"long then short", longMixed, -1, {1023, 477, 10}, {}},
        {"limit of one", "abc", 1, {}, {"a", "b", "c"}},
    };
    SetConsoleOverride(&RecordConsole);
    for (const TextLinesCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        gConsole.clear();
        LogTextLines(c.text.c_str(), c.maxLineLength);
        std::vector<std::string> printed;
        std::vector<size_t> lengths;
        for (const ConsoleRecord& r : gConsole)
        {
            EXPECT_EQ(5, r.stream);
            EXPECT_EQ("%s\n", r.format);
            ASSERT_FALSE(r.text.empty());
            EXPECT_EQ('\n', r.text.back());
            printed.push_back(r.text.substr(0, r.text.size() - 1));
            lengths.push_back(printed.back().size());
        }
        if (!c.lengths.empty())
            EXPECT_EQ(c.lengths, lengths);
        else
            EXPECT_EQ(c.lines, printed);
    }
    gConsole.clear();
    LogTextLines(nullptr);
    EXPECT_TRUE(gConsole.empty());
}
} // namespace
