// The level bot's command line: the chain's run and the single level's, the search's
// switches, and a clear refusal for what it cannot take.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Tools/LevelBot/LevelBotOptions.h"

namespace LevelBotOptionsTestsFile
{
namespace
{
bool Parse(const std::vector<std::string>& arguments, LevelBotOptions& options, std::string& error)
{
    return ParseLevelBotOptions(arguments, options, error);
}

TEST(LevelBotOptions, TakesTheChainsRun)
{
    LevelBotOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"-prefix", "p.txt", "-home", "h", "-play", "10", "-out", "o.txt", "-jobs", "8", "-seed", "42"},
                      options, error))
        << error;
    EXPECT_EQ("p.txt", options.prefix);
    EXPECT_EQ("h", options.home);
    EXPECT_EQ(10, options.play);
    EXPECT_EQ("o.txt", options.out);
    EXPECT_EQ(8, options.search.jobs);
    EXPECT_TRUE(options.hasSeed);
    EXPECT_EQ(42u, options.seed);
    EXPECT_EQ(0, options.chapter);
    EXPECT_TRUE(options.verify);
    EXPECT_FALSE(options.batchmode);
}

TEST(LevelBotOptions, TakesASingleLevelAndTheSearchsSwitches)
{
    LevelBotOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"-level", "3-10", "-shots", "2", "-angles", "10,22.5,170", "-arrows", "9,4", "-waits", "0,30",
                       "-expand", "5", "-trial-seconds", "9", "-batchmode", "-no-verify", "-quiet", "-size", "128x96"},
                      options, error))
        << error;
    EXPECT_EQ(3, options.chapter);
    EXPECT_EQ(10, options.level);
    EXPECT_EQ(2, options.shots);
    EXPECT_EQ((std::vector<float>{10.0f, 22.5f, 170.0f}), options.search.angles);
    EXPECT_EQ((std::vector<int>{9, 4}), options.search.arrows);
    EXPECT_EQ((std::vector<int>{0, 30}), options.search.waits);
    EXPECT_EQ(5, options.search.expand);
    EXPECT_EQ(9.0, options.search.trialSeconds);
    EXPECT_TRUE(options.batchmode);
    EXPECT_FALSE(options.verify);
    EXPECT_TRUE(options.quiet);
    EXPECT_EQ("128x96", options.size);
}

TEST(LevelBotOptions, TheDefaultSearchCoversTheUpperHalfPlane)
{
    const SearchSettings search = DefaultSearchSettings();
    ASSERT_EQ(37u, search.angles.size());
    EXPECT_EQ(0.0f, search.angles.front());
    EXPECT_EQ(180.0f, search.angles.back());
    EXPECT_EQ((std::vector<int>{3, 5, 7, 9}), search.arrows);
    EXPECT_EQ((std::vector<int>{0}), search.waits);
}

TEST(LevelBotOptions, RefusesWhatItCannotTakeAndSaysWhy)
{
    struct Row
    {
        std::vector<std::string> arguments;
        const char* reason;
    };
    const Row rows[] = {
        {{}, "either -prefix"},
        {{"-prefix", "p.txt", "-out", "o.txt"}, "-prefix needs -play and -out"},
        {{"-prefix", "p.txt", "-play", "1"}, "-prefix needs -play and -out"},
        {{"-prefix", "p.txt", "-play", "1", "-out", "o", "-level", "1-1"}, "either -prefix"},
        {{"-level", "1-1", "-play", "2"}, "no -play or -home"},
        {{"-level", "1-1", "-home", "h"}, "no -play or -home"},
        {{"-level", "11-1"}, "-level needs"},
        {{"-level", "1"}, "-level needs"},
        {{"-level", "1-0"}, "-level needs"},
        {{"-level", "1-1", "-jobs", "0"}, "-jobs needs"},
        {{"-level", "1-1", "-jobs", "4x"}, "-jobs needs"},
        {{"-level", "1-1", "-seed", "4294967296"}, "-seed needs"},
        {{"-level", "1-1", "-seed", "-1"}, "-seed needs"},
        {{"-level", "1-1", "-arrows", "0,9"}, "-arrows needs"},
        {{"-level", "1-1", "-arrows", "9,"}, "-arrows needs"},
        {{"-level", "1-1", "-angles", "45,abc"}, "-angles needs"},
        {{"-level", "1-1", "-waits", "601"}, "-waits needs"},
        {{"-level", "1-1", "-size", "64"}, "-size needs"},
        {{"-level", "1-1", "-shots"}, "-shots needs a value"},
        {{"-level", "1-1", "-frobnicate", "1"}, "unknown switch -frobnicate"},
    };
    for (const Row& row : rows)
    {
        LevelBotOptions options;
        options.play = 77;
        std::string error;
        EXPECT_FALSE(Parse(row.arguments, options, error)) << row.reason;
        EXPECT_NE(std::string::npos, error.find(row.reason)) << error;
        // Nothing of a refused line is taken.
        EXPECT_EQ(77, options.play) << row.reason;
    }
}

TEST(LevelBotOptions, HelpNeedsNothingElse)
{
    LevelBotOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"-help"}, options, error)) << error;
    EXPECT_TRUE(options.help);
    EXPECT_NE(std::string::npos, std::string(kLevelBotUsage).find("-prefix"));
}
} // namespace
} // namespace LevelBotOptionsTestsFile
