// Script components the data builder authored by field name: the player loads the first
// scene and the scripts see the values the builder set, references included.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Tools/PlayerDataBuilder/PlayerDataBuilder.h"
#include "tests/Classes/PlayerTestScripts/FieldReportScript.h"
#include "tests/Classes/PlayerTestScripts/PlayerTestScripts.h"
#include "tests/TestSupport/CommandRun.h"
#include "tests/TestSupport/TestTempFolder.h"

TEST(PlayerScriptedObjectTest, ThePlayerRunsScriptsWithTheFieldValuesTheBuilderSet)
{
    Object::InitializeAllClasses();
    RegisterPlayerTestScripts();
    const std::string folder = TestTempFolder("player_scripted") + "/data";
    std::filesystem::remove_all(folder);
    PlayerDataOptions options;
    options.scriptedObjects.resize(2);
    options.scriptedObjects[0].name = "Reporter";
    options.scriptedObjects[0].scriptClass = kFieldReportScriptClass;
    options.scriptedObjects[0].fields = {
        {"speed", ScriptValue(2.5f)}, {"count", ScriptValue(int32_t(3))}, {"label", ScriptValue("corner kick")}};
    options.scriptedObjects[0].references = {{"target", "Goalpost"}};
    options.scriptedObjects[1].name = "Goalpost";
    options.scriptedObjects[1].scriptClass = kFieldReportScriptClass;
    options.scriptedObjects[1].fields = {{"count", ScriptValue(int32_t(-1))}};
    std::string error;
    ASSERT_TRUE(BuildPlayerData(folder, options, error)) << error;

    const std::string home = TestTempFolder("player_scripted") + "/home";
    const CommandRun run =
        RunCommand("ORVEX_APP_ROOT='" + home + "' '" ORVEX_TEST_PLAYER_PATH "' -batchmode -frames 3 '" +
                   folder + "' 2>&1");
    EXPECT_EQ(0, run.exitCode) << run.output;
    EXPECT_NE(run.output.find("FieldReport: speed 2.500000, count 3, label corner kick, target Goalpost\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("FieldReport: speed 0.000000, count -1, label , target none\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("OrvexPlayer: level 0 (Main) loaded, 8 game objects\n"), std::string::npos) << run.output;
}
