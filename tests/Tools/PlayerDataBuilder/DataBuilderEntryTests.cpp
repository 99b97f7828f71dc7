// The data builder's process entry: what it starts for the build and takes down after it.
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include "Runtime/Graphics/ProceduralMaterialSystem.h"
#include "Tools/PlayerDataBuilder/DataBuilderEntry.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
bool gSystemSeenByRegistration = false;

// Exit status 0 when the system was there for the build and is gone after it.
int BuildAndCheckTheProceduralSystem(const std::string& data)
{
    std::string program = "OrvexDataBuilder";
    std::string folder = data;
    char* argv[] = {program.data(), folder.data(), nullptr};
    const int status =
        RunDataBuilder(2, argv, [] { gSystemSeenByRegistration = GetProceduralMaterialSystem() != nullptr; });
    const bool removed = GetProceduralMaterialSystem() == nullptr;
    return status == 1 && gSystemSeenByRegistration && removed ? 0 : 1;
}
} // namespace

// A fresh process, since the entry stops the engine runtime: the procedural-material system
// is installed while the builder runs (its loads reach it) and gone when it has returned.
TEST(DataBuilderEntryDeathTest, TheProceduralMaterialSystemLivesWhileTheBuilderRuns)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A data folder below a plain file cannot be made: the build fails at once.
    const std::string blocker = TestTempFolder("data_builder_entry") + "/file";
    std::ofstream(blocker) << "x";
    const std::string data = blocker + "/Data";
    EXPECT_EXIT(std::_Exit(BuildAndCheckTheProceduralSystem(data)), testing::ExitedWithCode(0), "");
}
