#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "Platform/Posix/AppFolders.h"
#include "Runtime/Core/Utilities/DataPaths.h"

namespace fs = std::filesystem;

TEST(DataPaths, PersistentDataAndCacheFoldersAreThePlatformFoldersCreated)
{
    const char* root = std::getenv("ORVEX_TEST_TMP");
    fs::path scratch = fs::path(root != nullptr ? root : fs::temp_directory_path().string()) /
                       ("DataPaths-" + std::to_string(getpid()));
    fs::remove_all(scratch);
    // The platform folders are computed once per process: this only takes effect when
    // nothing asked for them before.
    setenv("ORVEX_APP_ROOT", scratch.c_str(), 1);

    struct Case
    {
        const char* name;
        const char* (*platformFolder)();
        std::string (*dataPath)();
    };
    std::vector<Case> cases = {
        {"persistent data", GetDocumentsPath, GetPersistentDataPath},
        {"temporary cache", GetCachesPath, GetTemporaryCachePath},
    };
    for (const Case& c : cases)
    {
        const char* folder = c.platformFolder();
        ASSERT_NE(folder, nullptr) << c.name;
        bool inScratch = std::string(folder).rfind(scratch.string(), 0) == 0;
        if (inScratch)
        {
            EXPECT_FALSE(fs::exists(folder)) << c.name;
        }
        EXPECT_EQ(c.dataPath(), folder) << c.name;
        EXPECT_TRUE(fs::is_directory(folder)) << c.name;
        EXPECT_EQ(c.dataPath(), folder) << c.name << ", asked again";
    }
    fs::remove_all(scratch);
}
