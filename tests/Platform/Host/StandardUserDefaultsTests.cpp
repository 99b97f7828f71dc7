#include <gtest/gtest.h>
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Host/UserDefaults.h"
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace
{
TEST(StandardUserDefaults, LivesInThePreferencesFolderOfTheGivenFolder)
{
    EXPECT_EQ("/lib/Preferences/UserDefaults.txt", GetUserDefaultsFilePath("/lib"));
    EXPECT_EQ("/lib/Preferences/UserDefaults.txt", GetUserDefaultsFilePath("/lib/"));

    const char* root = std::getenv("ORVEX_TEST_TMP");
    std::string base = root != nullptr && root[0] != '\0' ? root : "/tmp";
    ::mkdir(base.c_str(), 0755);
    std::string folder = base + "/standard-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(folder.data()));

    std::string error;
    ASSERT_TRUE(SetStandardUserDefaultsFolder(folder.c_str(), &error)) << error;
    UserDefaults& store = GetStandardUserDefaults();
    EXPECT_EQ(&store, &GetStandardUserDefaults());
    EXPECT_EQ(folder + "/Preferences/UserDefaults.txt", store.GetFilePath());
    store.SetString("k", "v");
    ASSERT_TRUE(store.Synchronize(&error)) << error;

    UserDefaults reloaded(folder + "/Preferences/UserDefaults.txt");
    ASSERT_TRUE(reloaded.Load(&error)) << error;
    EXPECT_TRUE(reloaded.HasKey("k"));

    // Without a folder the standard store keeps the file it had and says why.
    for (const char* none : {static_cast<const char*>(nullptr), ""})
    {
        EXPECT_FALSE(SetStandardUserDefaultsFolder(none, &error));
        EXPECT_EQ("No folder given for the user defaults file", error);
        EXPECT_EQ(folder + "/Preferences/UserDefaults.txt", store.GetFilePath());
    }
}
} // namespace
