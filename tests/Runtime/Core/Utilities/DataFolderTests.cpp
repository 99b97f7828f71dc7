#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "Runtime/Core/Utilities/DataPaths.h"

namespace
{
namespace fs = std::filesystem;

fs::path MakeScratchFolder(const char* name)
{
    const char* root = std::getenv("ORVEX_TEST_TMP");
    fs::path folder = fs::path(root != nullptr ? root : fs::temp_directory_path().string()) /
                      (std::string(name) + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}
}

TEST(DataFolder, MissingFolderIsCreatedWithItsParents)
{
    fs::path scratch = MakeScratchFolder("DataFolder");
    std::ofstream(scratch / "file") << "x";

    struct Case
    {
        const char* name;
        std::string folder;
        bool created;
    };
    std::vector<Case> cases = {
        {"existing", scratch.string(), true},
        {"missing", (scratch / "Documents").string(), true},
        {"missing with parents", (scratch / "a/b/c/Caches").string(), true},
        {"trailing slash", (scratch / "d/e/").string(), true},
        {"below a file", (scratch / "file/sub").string(), false},
        {"is a file", (scratch / "file").string(), false},
    };
    for (const Case& c : cases)
    {
        std::string answer = GetOrCreateDataFolder(c.folder.c_str());
        if (c.created)
        {
            EXPECT_EQ(answer, c.folder) << c.name;
            EXPECT_TRUE(fs::is_directory(c.folder)) << c.name;
        }
        else
        {
            EXPECT_EQ(answer, "") << c.name;
        }
    }
    EXPECT_TRUE(fs::is_regular_file(scratch / "file"));
    fs::remove_all(scratch);
}

TEST(DataFolder, NoPlatformFolderGivesEmpty)
{
    EXPECT_EQ(GetOrCreateDataFolder(nullptr), "");
    EXPECT_EQ(GetOrCreateDataFolder(""), "");
}
