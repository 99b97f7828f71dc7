#include <gtest/gtest.h>
#include <algorithm>
#include "GameServicesFixture.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/Managed/Game/ExpansionLoader.h"
#include "tests/Services/Managed/ServiceGlobals.h"

namespace servicestest
{
namespace
{
using Game::ExpansionLoader;

// No scene is in this suite's build: a request for scene 1 shows as the loader's refusal.
constexpr const char* kSceneOneRequested = "(1) couldn't be loaded";

class ExpansionLoaderTest : public GameServicesTest
{
protected:
    int SceneOneRequests()
    {
        const std::vector<std::string> log = TakeLog();
        return static_cast<int>(std::count_if(log.begin(), log.end(), [](const std::string& line) {
            return line.find(kSceneOneRequested) != std::string::npos;
        }));
    }
};

TEST_F(ExpansionLoaderTest, StartBringsTheFrameworkUpThenLoadsSceneOne)
{
    ResetServiceGlobals();
    ASSERT_FALSE(kvutil::PluginRegistry::IsInitialized());
    ExpansionLoader& loader = AddFlowScript<ExpansionLoader>("ExpansionLoader");
    TakeLog();
    loader.Start();
    EXPECT_TRUE(kvutil::PluginRegistry::IsInitialized());
    EXPECT_EQ(SceneOneRequests(), 1);
}

TEST_F(ExpansionLoaderTest, AnyAvailableFileLoadsSceneOne)
{
    ExpansionLoader& loader = AddFlowScript<ExpansionLoader>("ExpansionLoader");
    for (const char* module : {"", "ApkExpansion", "Other"})
    {
        TakeLog();
        loader.OnExpansionFileAvailable(module);
        EXPECT_EQ(SceneOneRequests(), 1) << module;
    }
}

TEST_F(ExpansionLoaderTest, ACheckedExpansionFileLoadsSceneOneOnceTheManagerAnswers)
{
    ExpansionLoader& loader = AddFlowScript<ExpansionLoader>("ExpansionLoader");
    // Its own Start would load scene 1 in the next frame.
    loader.set_enabled(false);
    TakeLog();
    loader.LoadExpansionFile();
    EXPECT_EQ(SceneOneRequests(), 0);
    Settle();
    EXPECT_EQ(SceneOneRequests(), 1);
}
} // namespace
} // namespace servicestest
