// What the bot takes from a prefix: the level scene its last section waits for, that
// section's last frame, and the seed and view lines to put before it; and what it refuses,
// with the reason: a prefix that does not end at a level, ends the run, leaves a finger down,
// has points of another view, or leaves the seed open.
#include <gtest/gtest.h>
#include <string>
#include "Tools/LevelBot/BotPrefix.h"

namespace BotPrefixTestsFile
{
namespace
{
const char kMenu[] = "seed 5\nview 1024 768\nscene MainMenu\n60 down 0 397 476\n62 up 0 397 476\n";

TEST(BotPrefix, TakesTheLevelAndItsLastFrame)
{
    struct Row
    {
        std::string text;
        std::string scene;
        int lastFrame;
    };
    const Row rows[] = {
        {std::string(kMenu) + "scene Chapter_1_Level_1\n", "Chapter_1_Level_1", -1},
        {std::string(kMenu) + "scene Chapter_2_Level_7\n# taps\n400 down 1 512 441\n402 up 1 512 441\n",
         "Chapter_2_Level_7", 402},
        {std::string(kMenu) + "scene ShopPopupScreen\n60 down 0 681 553\n62 up 0 681 553\nscene Chapter_1_Level_6",
         "Chapter_1_Level_6", -1},
    };
    for (const Row& row : rows)
    {
        PrefixFacts facts;
        std::string error;
        ASSERT_TRUE(ReadBotPrefix(row.text, false, 0, facts, error)) << error << "\n" << row.text;
        EXPECT_EQ(row.scene, facts.startScene);
        EXPECT_EQ(row.lastFrame, facts.lastFrame) << row.text;
        EXPECT_EQ("", facts.header);
    }
}

TEST(BotPrefix, AddsTheSeedAndTheViewItDoesNotName)
{
    PrefixFacts facts;
    std::string error;
    ASSERT_TRUE(ReadBotPrefix("scene MainMenu\nscene Chapter_1_Level_1\n", true, 77, facts, error)) << error;
    EXPECT_EQ("seed 77\nview 1024 768\n", facts.header);
    // The same seed as the prefix's is no conflict.
    ASSERT_TRUE(ReadBotPrefix(std::string(kMenu) + "scene Chapter_1_Level_1\n", true, 5, facts, error)) << error;
    EXPECT_EQ("", facts.header);
}

TEST(BotPrefix, RefusesWhatTheBotCannotGoOnFrom)
{
    struct Row
    {
        std::string text;
        bool hasSeed;
        const char* reason;
    };
    const Row rows[] = {
        {std::string(kMenu), false, "must end with the \"scene\" line of a level"},
        {std::string(kMenu) + "scene Chapter_1_Level_1\nscene ShopPopupScreen\n", false, "must end with"},
        {std::string(kMenu) + "scene Chapter_1_Level_1\n500 end\n", false, "the prefix ends the run (line 7)"},
        {std::string(kMenu) + "scene Chapter_1_Level_1\n400 down 3 512 441\n", false, "leaves finger 3 down"},
        {"seed 5\nview 640 480\nscene Chapter_1_Level_1\n", false, "of the view 1024 768"},
        {"seed 5\n10 down 0 1 1\n12 up 0 1 1\nscene Chapter_1_Level_1\n", false, "names no view size"},
        {"view 1024 768\nscene Chapter_1_Level_1\n", false, "fixes no random seed: give -seed"},
        {std::string(kMenu) + "scene Chapter_1_Level_1\n", true, "fixes the seed 5, not 9"},
        {"scene MainMenu\n10 wiggle 0 1 1\nscene Chapter_1_Level_1\n", true, "line 2"},
    };
    for (const Row& row : rows)
    {
        PrefixFacts facts;
        facts.startScene = "untouched";
        std::string error;
        EXPECT_FALSE(ReadBotPrefix(row.text, row.hasSeed, 9, facts, error)) << row.text;
        EXPECT_NE(std::string::npos, error.find(row.reason)) << error;
        EXPECT_EQ("untouched", facts.startScene);
    }
}
} // namespace
} // namespace BotPrefixTestsFile
