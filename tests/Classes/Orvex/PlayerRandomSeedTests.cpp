#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Classes/Orvex/PlayerRandomSeed.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"

namespace
{
// The generator's state and seed as the process had them, put back afterwards.
class PlayerRandomSeedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Seed = GetScriptingRandomSeed();
        for (int i = 0; i < 4; ++i)
            m_State[i] = GetScriptingRandomState()[i];
    }
    void TearDown() override
    {
        ResetPlayerRandomSeed();
        SeedScriptingRandomState(m_Seed);
        for (int i = 0; i < 4; ++i)
            GetScriptingRandomState()[i] = m_State[i];
    }
    bool Parse(std::vector<std::string> words, std::string& error)
    {
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        return ParsePlayerRandomSeedSwitch(int(argv.size()), argv.data(), error);
    }

private:
    uint32_t m_Seed = 0;
    uint32_t m_State[4] = {};
};
} // namespace

TEST_F(PlayerRandomSeedTest, TheSwitchRestartsTheGeneratorAsTheStartUpSeedsIt)
{
    std::string error;
    ASSERT_TRUE(Parse({"OrvexPlayer", "-batchmode", "-seed", "42"}, error)) << error;
    EXPECT_EQ(42u, GetPlayerRandomSeed());
    const uint32_t* state = GetScriptingRandomState();
    EXPECT_EQ(42u, state[0]);
    EXPECT_EQ(1812433253u * 42u + 1u, state[1]);
    EXPECT_EQ(1812433253u * state[1] + 1u, state[2]);
    EXPECT_EQ(1812433253u * state[2] + 1u, state[3]);
    // The same seed again (as the recorded input of the run may give it) is no conflict.
    EXPECT_TRUE(FixPlayerRandomSeed(42, "the recorded input", error)) << error;
}

TEST_F(PlayerRandomSeedTest, BadValuesAndAConflictingSeedAreRefused)
{
    const struct
    {
        std::vector<std::string> words;
        const char* error;
    } cases[] = {
        {{"OrvexPlayer", "-seed"}, "-seed needs a whole number from 0 to 4294967295"},
        {{"OrvexPlayer", "-seed", "-3"}, "-seed needs a whole number from 0 to 4294967295"},
        {{"OrvexPlayer", "-seed", "4294967296"}, "-seed needs a whole number from 0 to 4294967295"},
        {{"OrvexPlayer", "-seed", "12ab"}, "-seed needs a whole number from 0 to 4294967295"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.words.back());
        std::string error;
        const uint32_t before = GetPlayerRandomSeed();
        EXPECT_FALSE(Parse(c.words, error));
        EXPECT_EQ(c.error, error);
        EXPECT_EQ(before, GetPlayerRandomSeed());
    }
    std::string error;
    ASSERT_TRUE(Parse({"OrvexPlayer", "-seed", "5"}, error)) << error;
    EXPECT_FALSE(FixPlayerRandomSeed(6, "the recorded input in.txt", error));
    EXPECT_EQ("the recorded input in.txt fixes the random seed 6, but -seed fixed it to 5", error);
    EXPECT_EQ(5u, GetPlayerRandomSeed());
    // Without the switch nothing is fixed, and a later caller may fix any seed.
    ResetPlayerRandomSeed();
    EXPECT_TRUE(Parse({"OrvexPlayer", "-frames", "3"}, error));
    EXPECT_TRUE(FixPlayerRandomSeed(6, "the recorded input", error)) << error;
    EXPECT_EQ(6u, GetPlayerRandomSeed());
}
