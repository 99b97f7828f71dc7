#include <gtest/gtest.h>
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Host/UserDefaults.h"
#include "Runtime/Core/Logging/LogCallbacks.h"
#include "Runtime/Core/Utilities/Preferences.h"
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string MakeTempFolder()
{
    const char* root = std::getenv("ORVEX_TEST_TMP");
    std::string base = root != nullptr && root[0] != '\0' ? root : "/tmp";
    ::mkdir(base.c_str(), 0755);
    std::string pattern = base + "/preferences-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        ADD_FAILURE() << "mkdtemp failed under " << base;
    return pattern;
}

class PreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = MakeTempFolder();
        std::string error;
        ASSERT_TRUE(SetStandardUserDefaultsFolder(folder.c_str(), &error)) << error;
    }
    void TearDown() override { SetConsoleOverride(nullptr); }
    std::string folder;
};

TEST_F(PreferencesTest, BoolPreferencesReadYesAndNoAndOtherwiseTheDefault)
{
    UserDefaults& store = GetStandardUserDefaults();
    store.SetString("yes", "yes");
    store.SetString("no", "no");
    store.SetString("upper", "YES");
    store.SetString("one", "1");
    store.SetString("empty", "");
    store.SetInteger("integer", 1); // only a stored string counts

    struct Case
    {
        const char* key;
        bool whenDefaultTrue;
        bool whenDefaultFalse;
    };
    const Case cases[] = {
        {"absent", true, false}, {"yes", true, true},    {"no", false, false},     {"upper", true, false},
        {"one", true, false},    {"empty", true, false}, {"integer", true, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.whenDefaultTrue, GetBoolPreference(c.key, true)) << c.key;
        EXPECT_EQ(c.whenDefaultFalse, GetBoolPreference(c.key, false)) << c.key;
    }
    EXPECT_EQ("", GetStringPreference("absent"));
    EXPECT_EQ("", GetStringPreference("integer"));
    EXPECT_EQ("YES", GetStringPreference("upper"));
}

TEST_F(PreferencesTest, SetPreferencesStoreStringsAndReachTheFileAtOnce)
{
    SetBoolPreference("on", true);
    SetBoolPreference("off", false);
    SetStringPreference("name", "value");
    EXPECT_EQ("yes", GetStringPreference("on"));
    EXPECT_EQ("no", GetStringPreference("off"));
    EXPECT_TRUE(GetBoolPreference("on", false));
    EXPECT_FALSE(GetBoolPreference("off", true));

    UserDefaults reloaded(GetUserDefaultsFilePath(folder.c_str()));
    std::string error;
    ASSERT_TRUE(reloaded.Load(&error)) << error;
    std::string value;
    ASSERT_TRUE(reloaded.GetString("on", &value));
    EXPECT_EQ("yes", value);
    ASSERT_TRUE(reloaded.GetString("off", &value));
    EXPECT_EQ("no", value);
    ASSERT_TRUE(reloaded.GetString("name", &value));
    EXPECT_EQ("value", value);
}

TEST_F(PreferencesTest, AFailedWriteIsLoggedAndTheValueStaysReadable)
{
    // A plain file where the preferences folder should be.
    std::ofstream(folder + "/Preferences") << "x";
    GetStandardUserDefaults().SetFilePath(GetUserDefaultsFilePath(folder.c_str()));

    testing::internal::CaptureStdout();
    SetStringPreference("k", "v");
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, output.find("Could not create folder '" + folder + "/Preferences'"))
        << output;
    EXPECT_EQ("v", GetStringPreference("k"));
}
} // namespace
