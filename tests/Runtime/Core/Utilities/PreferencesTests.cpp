// The engine's preferences over a store of the test's own: "yes" and "no" read as booleans and
// anything else as the default; each set reaches the store and is saved at once; without a
// store a get answers the default and a set is refused.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/Preferences.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class MemoryStore final : public PreferenceStore
{
public:
    bool GetString(const std::string& key, std::string& value) const override
    {
        const auto found = held.find(key);
        if (found == held.end())
            return false;
        value = found->second;
        return true;
    }
    void SetString(const std::string& key, const std::string& value) override { held[key] = value; }
    bool Save(std::string& error) override
    {
        if (!failure.empty())
        {
            error = failure;
            return false;
        }
        saved = held;
        return true;
    }

    std::map<std::string, std::string> held;
    // What the last save put on disk.
    std::map<std::string, std::string> saved;
    // Non-empty: saves fail with this reason.
    std::string failure;
};

bool LoggedError(const LogCapture& log, const std::string& part)
{
    for (size_t i = 0; i < log.messages.size(); ++i)
        if ((log.modes[i] & kLogModeError) != 0 && log.messages[i].find(part) != std::string::npos)
            return true;
    return false;
}

class PreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Previous = GetPreferenceStore();
        SetPreferenceStore(&store);
    }
    void TearDown() override { SetPreferenceStore(m_Previous); }

    MemoryStore store;

private:
    PreferenceStore* m_Previous = nullptr;
};

TEST_F(PreferencesTest, BoolPreferencesReadYesAndNoAndOtherwiseTheDefault)
{
    store.held = {{"yes", "yes"}, {"no", "no"}, {"upper", "YES"}, {"one", "1"}, {"empty", ""}};
    struct Case
    {
        const char* key;
        bool whenDefaultTrue;
        bool whenDefaultFalse;
    };
    const Case cases[] = {
        {"absent", true, false}, {"yes", true, true},  {"no", false, false},
        {"upper", true, false},  {"one", true, false}, {"empty", true, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.whenDefaultTrue, GetBoolPreference(c.key, true)) << c.key;
        EXPECT_EQ(c.whenDefaultFalse, GetBoolPreference(c.key, false)) << c.key;
    }
    EXPECT_EQ("", GetStringPreference("absent"));
    EXPECT_EQ("YES", GetStringPreference("upper"));
    EXPECT_FALSE(GetBoolPreference(nullptr, false));
    EXPECT_EQ("", GetStringPreference(nullptr));
}

TEST_F(PreferencesTest, EachSetReachesTheStoreAndIsSavedAtOnce)
{
    SetBoolPreference("on", true);
    EXPECT_EQ((std::map<std::string, std::string>{{"on", "yes"}}), store.saved);
    SetBoolPreference("off", false);
    SetStringPreference("name", "value");
    SetStringPreference("cleared", nullptr);
    const std::map<std::string, std::string> expected = {
        {"on", "yes"}, {"off", "no"}, {"name", "value"}, {"cleared", ""}};
    EXPECT_EQ(expected, store.held);
    EXPECT_EQ(expected, store.saved);
    EXPECT_TRUE(GetBoolPreference("on", false));
    EXPECT_FALSE(GetBoolPreference("off", true));
    EXPECT_EQ("value", GetStringPreference("name"));
}

TEST_F(PreferencesTest, AFailedSaveIsLoggedAndTheValueStaysReadable)
{
    store.failure = "Could not create folder '/nowhere/Preferences'";
    LogCapture log;
    SetStringPreference("k", "v");
    EXPECT_TRUE(LoggedError(log, store.failure)) << log.console;
    EXPECT_EQ("v", GetStringPreference("k"));
}

TEST_F(PreferencesTest, WithoutAStoreAGetAnswersTheDefaultAndASetIsRefused)
{
    store.held = {{"on", "yes"}};
    SetPreferenceStore(nullptr);
    EXPECT_FALSE(GetBoolPreference("on", false));
    EXPECT_TRUE(GetBoolPreference("on", true));
    EXPECT_EQ("", GetStringPreference("on"));

    LogCapture log;
    SetBoolPreference("on", false);
    SetStringPreference("name", "value");
    EXPECT_TRUE(LoggedError(log, "The preference \"on\" was not set: no preference store is installed"))
        << log.console;
    EXPECT_TRUE(LoggedError(log, "The preference \"name\" was not set")) << log.console;
    EXPECT_EQ((std::map<std::string, std::string>{{"on", "yes"}}), store.held);
    EXPECT_TRUE(store.saved.empty());
}
} // namespace
