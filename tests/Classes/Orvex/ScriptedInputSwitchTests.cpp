// The file a recorded-input switch names: none without the switch, the file after it, and a
// logged refusal when the switch names no file.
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
    bool accepted;
    const char* path;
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

TEST_P(ScriptedInputSwitch, NamesTheFileOrRefusesTheSwitchWithoutOne)
{
    std::vector<const char*> arguments = GetParam().arguments;
    arguments.insert(arguments.begin(), "OrvexPlayer");
    SetupArgv(int(arguments.size()), arguments.data());
    LogCapture log;
    std::string path = "left over";
    EXPECT_EQ(GetParam().accepted, ScriptedInputFileFromCommandLine("input", "the file of recorded input", path));
    EXPECT_EQ(GetParam().path, path);
    EXPECT_EQ(!GetParam().accepted, log.Contains("-input needs the file of recorded input"));
}

INSTANTIATE_TEST_SUITE_P(
    Switches, ScriptedInputSwitch,
    ::testing::Values(SwitchCase{"Absent", {"-batchmode", "Data"}, true, ""},
                      SwitchCase{"WithAFile", {"-input", "taps.txt", "Data"}, true, "taps.txt"},
                      SwitchCase{"WithAnEmptyFile", {"-input", "", "Data"}, false, ""},
                      SwitchCase{"Last", {"Data", "-input"}, false, ""},
                      SwitchCase{"BeforeAnotherSwitch", {"-input", "-batchmode", "Data"}, false, ""},
                      SwitchCase{"OfAnotherName", {"-record", "taps.txt"}, true, ""}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });
} // namespace
