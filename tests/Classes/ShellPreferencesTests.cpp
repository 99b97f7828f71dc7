// The shell's start-up keeps the engine's preferences in the standard user-defaults store and
// its file; once the shutdown has removed the store, nothing is read from it.
#include <gtest/gtest.h>
#include <string>
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Host/UserDefaults.h"
#include "Runtime/Core/Utilities/Preferences.h"
#include "Runtime/iOS/ShellPreferences.h"
#include "tests/Runtime/iOS/PreferencesTestScope.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
// Stops the preferences however the test ends.
struct StartedShellPreferences
{
    explicit StartedShellPreferences(const std::string& folder) { StartShellPreferences(folder.c_str()); }
    ~StartedShellPreferences() { StopShellPreferences(); }
};

std::string StoredString(const UserDefaults& store, const char* key)
{
    std::string value;
    return store.GetString(key, &value) ? value : "(none)";
}
} // namespace

TEST(ShellPreferences, AfterTheStartUpASetLandsInTheStandardStoreAndItsFile)
{
    PreferencesTestScope scope("shell_preferences");
    StartedShellPreferences started(scope.GetFolder());
    SetBoolPreference("sound", true);
    SetBoolPreference("music", false);
    EXPECT_EQ("yes", StoredString(GetStandardUserDefaults(), "sound"));
    EXPECT_EQ("no", StoredString(GetStandardUserDefaults(), "music"));

    UserDefaults file(scope.GetFilePath());
    std::string error;
    ASSERT_TRUE(file.Load(&error)) << error;
    EXPECT_EQ("yes", StoredString(file, "sound"));
    EXPECT_EQ("no", StoredString(file, "music"));

    // The store's own values read back; only a string counts.
    GetStandardUserDefaults().SetString("vibration", "no");
    GetStandardUserDefaults().SetInteger("counted", 1);
    EXPECT_FALSE(GetBoolPreference("vibration", true));
    EXPECT_TRUE(GetBoolPreference("counted", true));
    EXPECT_FALSE(GetBoolPreference("counted", false));
}

TEST(ShellPreferences, NothingIsReadFromTheStoreTheShutdownRemoved)
{
    PreferencesTestScope scope("shell_preferences");
    {
        StartedShellPreferences started(scope.GetFolder());
        SetBoolPreference("sound", true);
        ASSERT_TRUE(GetBoolPreference("sound", false));
    }
    EXPECT_EQ(nullptr, GetPreferenceStore());
    EXPECT_FALSE(GetBoolPreference("sound", false));
    EXPECT_EQ("", GetStringPreference("sound"));

    LogCapture log;
    SetBoolPreference("sound", false);
    EXPECT_TRUE(log.Contains("The preference \"sound\" was not set: no preference store is installed"))
        << log.console;
    EXPECT_EQ("yes", StoredString(GetStandardUserDefaults(), "sound"));
}
