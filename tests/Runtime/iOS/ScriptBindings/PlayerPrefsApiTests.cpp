#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Host/UserDefaults.h"
#include "ScriptAPI/PlayerPrefs.h"
#include "tests/Runtime/iOS/PreferencesTestScope.h"

using OrvexEngine::PlayerPrefs;

TEST(PlayerPrefsApi, AValueIsReadOnlyByTheGetterOfItsType)
{
    PreferencesTestScope scope("PlayerPrefsApi");
    PlayerPrefs::SetInt("k", 3);
    EXPECT_EQ(3, PlayerPrefs::GetInt("k", 0));
    EXPECT_EQ(1.5f, PlayerPrefs::GetFloat("k", 1.5f));
    EXPECT_EQ("", PlayerPrefs::GetString("k").View());
    EXPECT_EQ("d", PlayerPrefs::GetString("k", "d").View());
    EXPECT_TRUE(PlayerPrefs::HasKey("k"));

    PlayerPrefs::SetFloat("f", 2.25f);
    EXPECT_EQ(2.25f, PlayerPrefs::GetFloat("f", 0.0f));
    EXPECT_EQ(-1, PlayerPrefs::GetInt("f", -1));

    PlayerPrefs::SetString("s", "text ü");
    EXPECT_EQ("text ü", PlayerPrefs::GetString("s").View());
    EXPECT_EQ(7, PlayerPrefs::GetInt("s", 7));

    EXPECT_EQ("", PlayerPrefs::GetString("missing").View());
    // A null default gives an empty string, a null key is the empty key.
    EXPECT_FALSE(PlayerPrefs::GetString("missing", nullptr).IsNull());
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
    PlayerPrefs::SetInt(nullptr, 4);
    EXPECT_EQ(4, PlayerPrefs::GetInt("", 0));

    PlayerPrefs::DeleteKey("k");
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_EQ(9, PlayerPrefs::GetInt("k", 9));
}

TEST(PlayerPrefsApi, AtSignKeysNeverAliasOtherKeys)
{
    PreferencesTestScope scope("PlayerPrefsApi");
    PlayerPrefs::SetInt("best@level", 12);
    EXPECT_FALSE(PlayerPrefs::HasKey("best_level"));
    PlayerPrefs::SetInt("best_level", 3);
    EXPECT_EQ(12, PlayerPrefs::GetInt("best@level", 0));
    EXPECT_EQ(3, PlayerPrefs::GetInt("best_level", 0));
    PlayerPrefs::DeleteKey("best_level");
    EXPECT_TRUE(PlayerPrefs::HasKey("best@level"));
}

TEST(PlayerPrefsApi, SaveWritesTheStoreAndARefusedWriteRaises)
{
    PreferencesTestScope scope("PlayerPrefsApi");
    UserDefaults& store = GetStandardUserDefaults();
    const std::string path = store.GetFilePath();
    PlayerPrefs::SetString("name", "kept");
    PlayerPrefs::Save();
    ASSERT_TRUE(std::filesystem::exists(path));
    {
        UserDefaults reread(path);
        std::string error;
        ASSERT_TRUE(reread.Load(&error)) << error;
        std::string value;
        EXPECT_TRUE(reread.GetString("name", &value));
        EXPECT_EQ("kept", value);
    }

    // A file the store could not read is never overwritten: a write to it raises.
    std::filesystem::remove(path);
    std::filesystem::create_directories(path);
    std::string error;
    EXPECT_FALSE(store.Load(&error));
    for (int which = 0; which < 3; ++which)
    {
        SCOPED_TRACE(which);
        std::string message;
        try
        {
            if (which == 0)
                PlayerPrefs::SetInt("k", 1);
            else if (which == 1)
                PlayerPrefs::SetFloat("k", 1.0f);
            else
                PlayerPrefs::SetString("k", "v");
        }
        catch (const OrvexEngine::PlayerPrefsException& refused)
        {
            message = std::string(refused.get_Message().View());
        }
        EXPECT_EQ("Could not store preference value", message);
    }
    std::filesystem::remove_all(path);
}
