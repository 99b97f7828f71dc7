#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "Runtime/iOS/PlayerPrefs.h"
#include "tests/Runtime/iOS/PreferencesTestScope.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/FileContents.h"

namespace
{
enum StoredAs
{
    kAsInt,
    kAsFloat,
    kAsString,
};

struct TypeRow
{
    StoredAs stored;
    int32_t expectedInt;
    float expectedFloat;
    const char* expectedString;
};

// Each type answers only its own reads; the others give their defaults.
TEST(PlayerPrefs, EachTypeIsReadOnlyAsItself)
{
    const TypeRow rows[] = {
        {kAsInt, 42, -1.5f, "default"},
        {kAsFloat, -7, 2.25f, "default"},
        {kAsString, -7, -1.5f, "text"},
    };
    for (const TypeRow& row : rows)
    {
        PreferencesTestScope scope("PlayerPrefs");
        if (row.stored == kAsInt)
            EXPECT_TRUE(PlayerPrefs::SetInt("key", 42));
        else if (row.stored == kAsFloat)
            EXPECT_TRUE(PlayerPrefs::SetFloat("key", 2.25f));
        else
            EXPECT_TRUE(PlayerPrefs::SetString("key", "text"));
        EXPECT_TRUE(PlayerPrefs::HasKey("key"));
        EXPECT_EQ(row.expectedInt, PlayerPrefs::GetInt("key", -7)) << row.stored;
        EXPECT_EQ(row.expectedFloat, PlayerPrefs::GetFloat("key", -1.5f)) << row.stored;
        EXPECT_EQ(row.expectedString, PlayerPrefs::GetString("key", "default")) << row.stored;
    }
}

TEST(PlayerPrefs, AWriteOfAnotherTypeReplacesTheValue)
{
    PreferencesTestScope scope("PlayerPrefs");
    PlayerPrefs::SetInt("k", 3);
    PlayerPrefs::SetString("k", "three");
    EXPECT_EQ(-1, PlayerPrefs::GetInt("k", -1));
    EXPECT_EQ("three", PlayerPrefs::GetString("k", ""));
    PlayerPrefs::SetFloat("k", 3.0f);
    EXPECT_EQ("", PlayerPrefs::GetString("k", ""));
    EXPECT_EQ(3.0f, PlayerPrefs::GetFloat("k", 0.0f));
}

TEST(PlayerPrefs, AKeyWithAnAtSignNamesOnlyItself)
{
    PreferencesTestScope scope("PlayerPrefs");
    PlayerPrefs::SetInt("player@level@", 12);
    PlayerPrefs::SetInt("player_level_", 7);
    EXPECT_EQ(12, PlayerPrefs::GetInt("player@level@", 0));
    EXPECT_EQ(7, PlayerPrefs::GetInt("player_level_", 0));
    EXPECT_FALSE(PlayerPrefs::HasKey("player@level_"));

    PlayerPrefs::DeleteKey("player_level_");
    EXPECT_TRUE(PlayerPrefs::HasKey("player@level@"));
    EXPECT_FALSE(PlayerPrefs::HasKey("player_level_"));
}

TEST(PlayerPrefs, AWriteTheStoreCannotKeepAnswersFalse)
{
    PreferencesTestScope scope("PlayerPrefs");
    UserDefaults& store = GetStandardUserDefaults();
    const std::string path = store.GetFilePath();
    // A folder where the file should be: unreadable, so the store will not overwrite it.
    std::filesystem::create_directories(path);
    std::string error;
    EXPECT_FALSE(store.Load(&error));
    EXPECT_FALSE(PlayerPrefs::SetInt("k", 1));
    EXPECT_FALSE(PlayerPrefs::SetFloat("k", 1.0f));
    EXPECT_FALSE(PlayerPrefs::SetString("k", "v"));
    // Held for the run all the same.
    EXPECT_EQ("v", PlayerPrefs::GetString("k", ""));
    std::filesystem::remove_all(path);
    EXPECT_TRUE(store.Load(&error)) << error;
    EXPECT_TRUE(PlayerPrefs::SetInt("k", 2));
}

TEST(PlayerPrefs, DeletingAMissingKeyChangesNothing)
{
    PreferencesTestScope scope("PlayerPrefs");
    PlayerPrefs::SetString("kept", "v");
    PlayerPrefs::DeleteKey("missing");
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
    EXPECT_EQ("v", PlayerPrefs::GetString("kept", ""));
    EXPECT_EQ("", PlayerPrefs::GetString("missing", ""));
    EXPECT_EQ("fallback", PlayerPrefs::GetString("missing", "fallback"));
}

TEST(PlayerPrefs, ARestartReadsBackWhatWasSynced)
{
    PreferencesTestScope scope("PlayerPrefs");
    PlayerPrefs::SetInt("int", -2147483647 - 1);
    PlayerPrefs::SetFloat("float", 0.1f);
    PlayerPrefs::SetString("string", "tab\there, line\nthere, ünïcødé");
    PlayerPrefs::SetString("empty", "");
    // Nothing is on disk before Sync.
    EXPECT_FALSE(std::filesystem::exists(scope.GetFilePath()));
    ASSERT_TRUE(PlayerPrefs::Sync());
    PlayerPrefs::SetInt("unsynced", 1);

    std::string error;
    ASSERT_TRUE(scope.Reload(&error)) << error;
    EXPECT_EQ(-2147483647 - 1, PlayerPrefs::GetInt("int", 0));
    EXPECT_EQ(0.1f, PlayerPrefs::GetFloat("float", 0.0f));
    EXPECT_EQ("tab\there, line\nthere, ünïcødé", PlayerPrefs::GetString("string", ""));
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_FALSE(PlayerPrefs::HasKey("unsynced"));
    // Types survive the file: the float is still no integer.
    EXPECT_EQ(5, PlayerPrefs::GetInt("float", 5));
}

TEST(PlayerPrefs, AStoreFileCutShortLoadsEmptyAndIsNotOverwrittenBeforeSync)
{
    PreferencesTestScope scope("PlayerPrefs");
    PlayerPrefs::SetString("name", "keeper");
    PlayerPrefs::SetInt("coins", 250);
    ASSERT_TRUE(PlayerPrefs::Sync());
    const std::string whole = ReadFileContents(scope.GetFilePath());
    const std::string cut = whole.substr(0, whole.size() - 5);
    {
        std::ofstream out(scope.GetFilePath(), std::ios::binary | std::ios::trunc);
        out << cut;
    }

    std::string error;
    EXPECT_FALSE(scope.Reload(&error));
    EXPECT_NE(std::string::npos, error.find("is corrupt")) << error;
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    // The cut file is kept aside as it was, and nothing is written until a Sync.
    const std::string aside = scope.GetFilePath() + ".damaged";
    EXPECT_NE(std::string::npos, error.find(aside)) << error;
    EXPECT_EQ(cut, ReadFileContents(aside));
    EXPECT_FALSE(std::filesystem::exists(scope.GetFilePath()));
    PlayerPrefs::SetInt("coins", 1);
    EXPECT_FALSE(std::filesystem::exists(scope.GetFilePath()));

    ASSERT_TRUE(PlayerPrefs::Sync());
    ASSERT_TRUE(scope.Reload(&error)) << error;
    EXPECT_EQ(1, PlayerPrefs::GetInt("coins", 0));
    EXPECT_EQ(cut, ReadFileContents(aside));
}

TEST(PlayerPrefs, ASyncThatCannotWriteIsLoggedAndAnswersFalse)
{
    PreferencesTestScope scope("PlayerPrefs");
    // A file where the Preferences folder should be.
    std::filesystem::remove_all(scope.GetFolder() + "/Preferences");
    std::ofstream(scope.GetFolder() + "/Preferences") << "x";
    PlayerPrefs::SetInt("k", 1);
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Sync());
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ(0u, log.messages[0].find("The player preferences could not be written: ")) << log.messages[0];
    std::filesystem::remove(scope.GetFolder() + "/Preferences");
}
} // namespace
