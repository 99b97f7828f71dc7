// A recorded-input switch: nothing to start without it, a start with the file it names, and a
// logged refusal when it names no file.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Classes/Orvex/ScriptedInputSwitch.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
struct SwitchCase
{
    const char* name;
    std::vector<const char*> arguments;
    // The file the start is given; null when it is not called.
    const char* started;
    bool refused;
};

class ScriptedInputSwitch : public ::testing::TestWithParam<SwitchCase>
{
protected:
    void SetUp() override
    {
        m_Argc = GetArgc();
        m_Argv = GetArgv();
    }
    void TearDown() override { SetupArgv(m_Argc, m_Argv); }

    int m_Argc = 0;
    const char** m_Argv = nullptr;
};

TEST_P(ScriptedInputSwitch, StartsWithTheFileItNamesOrRefusesItWithoutOne)
{
    const SwitchCase& c = GetParam();
    std::vector<const char*> arguments = c.arguments;
    arguments.insert(arguments.begin(), "OrvexPlayer");
    SetupArgv(int(arguments.size()), arguments.data());
    // The start's own answer comes back, both ways.
    for (const bool answer : {true, false})
    {
        SCOPED_TRACE(answer);
        LogCapture log;
        std::vector<std::string> started;
        const auto start = [&](const std::string& path) {
            started.push_back(path);
            return answer;
        };
        const bool result = StartWithScriptedInputSwitch("input", "the file of recorded input", start);
        EXPECT_EQ(c.refused ? false : c.started != nullptr ? answer : true, result);
        EXPECT_EQ(c.started != nullptr ? std::vector<std::string>{c.started} : std::vector<std::string>(), started);
        EXPECT_EQ(c.refused, log.Contains("-input needs the file of recorded input"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Switches, ScriptedInputSwitch,
    ::testing::Values(SwitchCase{"Absent", {"-batchmode", "Data"}, nullptr, false},
                      SwitchCase{"WithAFile", {"-input", "taps.txt", "Data"}, "taps.txt", false},
                      SwitchCase{"WithAnEmptyFile", {"-input", "", "Data"}, nullptr, true},
                      SwitchCase{"Last", {"Data", "-input"}, nullptr, true},
                      SwitchCase{"BeforeAnotherSwitch", {"-input", "-batchmode", "Data"}, nullptr, true},
                      SwitchCase{"OfAnotherName", {"-record", "taps.txt"}, nullptr, false}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });
} // namespace
