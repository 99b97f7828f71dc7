#include <gtest/gtest.h>
#include "Runtime/Core/Utilities/CommandLine.h"
#include <string>
#include <vector>

namespace
{
// Each test sets its own arguments and puts the test program's back afterwards.
class CommandLineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedArgc = GetArgc();
        savedArgv = GetArgv();
    }
    void TearDown() override { SetupArgv(savedArgc, savedArgv); }

    void Use(const std::vector<std::string>& arguments)
    {
        storage = arguments;
        pointers.clear();
        for (const std::string& a : storage)
            pointers.push_back(a.c_str());
        SetupArgv(static_cast<int>(pointers.size()), pointers.data());
    }

    int savedArgc = 0;
    const char** savedArgv = nullptr;
    std::vector<std::string> storage;
    std::vector<const char*> pointers;
};

struct SwitchCase
{
    std::vector<std::string> arguments;
    bool batchmode;
    bool automated;
    bool runUnitTests;
    bool interactive;
};

TEST_F(CommandLineTest, SwitchesMatchDashAndNameIgnoringASCIICase)
{
    const std::vector<SwitchCase> cases = {
        {{"app"}, false, false, false, true},
        {{"app", "-batchmode"}, true, false, false, false},
        {{"app", "-BATCHMODE"}, true, false, false, false},
        {{"app", "-BatchMode"}, true, false, false, false},
        {{"app", "-automated"}, false, true, false, false},
        {{"app", "-runUnitTests"}, false, false, true, true},
        {{"app", "-RUNUNITTESTS", "-Automated"}, false, true, true, false},
        {{"-batchmode"}, true, false, false, false}, // argv[0] counts too
        {{"app", "batchmode"}, false, false, false, true},
        {{"app", "--batchmode"}, false, false, false, true},
        {{"app", "-batchmodes"}, false, false, false, true},
        {{"app", "-batch"}, false, false, false, true},
        {{"app", "-"}, false, false, false, true},
    };
    for (const SwitchCase& c : cases)
    {
        Use(c.arguments);
        SCOPED_TRACE(c.arguments.back());
        EXPECT_EQ(c.batchmode, IsBatchmode());
        EXPECT_EQ(c.automated, IsAutomated());
        EXPECT_EQ(c.runUnitTests, IsRunUnitTests());
        EXPECT_EQ(c.interactive, IsInteractiveSession());
        EXPECT_EQ(c.batchmode, HasCommandLineArgument("batchmode"));
        EXPECT_EQ(static_cast<int>(c.arguments.size()), GetArgc());
    }
}

struct ValuesCase
{
    std::vector<std::string> arguments;
    const char* name;
    std::vector<std::string> values;
};

TEST_F(CommandLineTest, ValuesFollowTheFirstMatchingOptionUpToTheNextDash)
{
    const std::vector<std::string> sample = {"app", "-logFile", "a", "b", "-x"};
    const std::vector<ValuesCase> cases = {
        {sample, "logFile", {"a", "b"}},
        {sample, "LOGFILE", {"a", "b"}},
        {sample, "x", {}},
        {sample, "missing", {}},
        {sample, "app", {}},
        {{"app", "-v", "1", "-v", "2"}, "v", {"1"}},
        {{"app", "-out", "-", "c"}, "out", {}},
        {{"app", "-files", "one", "two", "three"}, "files", {"one", "two", "three"}},
        {{"-data", "x"}, "data", {"x"}},
    };
    for (const ValuesCase& c : cases)
    {
        Use(c.arguments);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.values, GetValuesForArgument(c.name));
        EXPECT_EQ(c.values.empty() ? std::string() : c.values[0], GetFirstValueForArgument(c.name));
    }
}

TEST_F(CommandLineTest, KeepsTheArgumentsItWasGiven)
{
    Use({"app", "-a"});
    ASSERT_EQ(2, GetArgc());
    EXPECT_EQ(pointers.data(), GetArgv());
    EXPECT_STREQ("-a", GetArgv()[1]);

    SetupArgv(0, nullptr);
    EXPECT_EQ(0, GetArgc());
    EXPECT_FALSE(HasCommandLineArgument("a"));
    EXPECT_TRUE(GetValuesForArgument("a").empty());
    EXPECT_TRUE(IsInteractiveSession());
}
} // namespace
