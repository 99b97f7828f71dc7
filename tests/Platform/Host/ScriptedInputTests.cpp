#include <gtest/gtest.h>
#include <fstream>
#include <string>
#include <vector>
#include "Platform/Host/ScriptedInput.h"
#include "tests/TestSupport/TestTempFolder.h"

TEST(ScriptedInputTest, ReadsEventsWithCommentsAndBlankLines)
{
    const std::string text = "# a tap and a tilt\n"
                             "\n"
                             "0 down 0 100 150   # finger down\n"
                             "  2\tmove 0 101.5 149\r\n"
                             "2 accel 0 -1 0.25\n"
                             "3 up 0 101.5 149\n"
                             "3 down 0 5 6\n"
                             "9 cancel 0 5 6";
    std::vector<ScriptedInputEvent> events;
    std::string error;
    ASSERT_TRUE(ParseScriptedInput(text, events, error)) << error;
    ASSERT_EQ(6u, events.size());
    const struct
    {
        uint32_t frame;
        ScriptedInputEvent::Kind kind;
        int touch;
        float x, y, z;
        int line;
    } expected[] = {
        {0, ScriptedInputEvent::kDown, 0, 100.0f, 150.0f, 0.0f, 3},
        {2, ScriptedInputEvent::kMove, 0, 101.5f, 149.0f, 0.0f, 4},
        {2, ScriptedInputEvent::kAcceleration, 0, 0.0f, -1.0f, 0.25f, 5},
        {3, ScriptedInputEvent::kUp, 0, 101.5f, 149.0f, 0.0f, 6},
        {3, ScriptedInputEvent::kDown, 0, 5.0f, 6.0f, 0.0f, 7},
        {9, ScriptedInputEvent::kCancel, 0, 5.0f, 6.0f, 0.0f, 8},
    };
    for (size_t i = 0; i < events.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].frame, events[i].frame);
        EXPECT_EQ(expected[i].kind, events[i].kind);
        EXPECT_EQ(expected[i].touch, events[i].touch);
        EXPECT_FLOAT_EQ(expected[i].x, events[i].x);
        EXPECT_FLOAT_EQ(expected[i].y, events[i].y);
        EXPECT_FLOAT_EQ(expected[i].z, events[i].z);
        EXPECT_EQ(expected[i].line, events[i].line);
    }
}

TEST(ScriptedInputTest, BadLinesAreRefusedWithTheirNumberAndChangeNothing)
{
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"0 down 0 1 1\nx down 1 1 1\n", "line 2: the frame \"x\" is not a whole number of 0 or more"},
        {"-1 down 0 1 1\n", "line 1: the frame \"-1\" is not a whole number of 0 or more"},
        {"0 tap 0 1 1\n", "line 1: unknown kind \"tap\" (down, move, up, cancel, accel or end)"},
        {"0\n", "line 1: expected \"<frame> <kind> ...\""},
        {"0 down 0 1\n", "line 1: expected \"<frame> down <touch> <x> <y>\""},
        {"0 down 0 1 1 1\n", "line 1: expected \"<frame> down <touch> <x> <y>\""},
        {"0 down 1024 1 1\n", "line 1: the touch \"1024\" is not a whole number from 0 to 1023"},
        {"0 down 0 1 nan\n", "line 1: the position needs two finite numbers"},
        {"0 down 0 1e99 1\n", "line 1: the position needs two finite numbers"},
        {"0 down 0 1x 1\n", "line 1: the position needs two finite numbers"},
        {"0 accel 1 2\n", "line 1: expected \"<frame> accel <x> <y> <z>\""},
        {"0 accel 1 2 inf\n", "line 1: the acceleration needs three finite numbers"},
        {"# c\n\n0 move 3 1 1\n", "line 3: touch 3 is not down"},
        {"0 down 3 1 1\n1 down 3 1 1\n", "line 2: touch 3 is down already"},
        {"0 down 3 1 1\n1 up 3 1 1\n2 up 3 1 1\n", "line 3: touch 3 is not down"},
        {"5 down 0 1 1\n4 up 0 1 1\n", "line 2: frame 4 comes after frame 5"},
        {"99999999999 down 0 1 1\n", "line 1: the frame \"99999999999\" is not a whole number of 0 or more"},
        {"0 down 0 1 1\nseed 4\n", "line 2: \"seed\" comes before the first event or scene"},
        {"scene A\nview 10 10\n", "line 2: \"view\" comes before the first event or scene"},
        {"seed 4\nseed 4\n", "line 2: the seed is given twice"},
        {"seed -4\n", "line 1: expected \"seed <whole number from 0 to 4294967295>\""},
        {"seed 4294967296\n", "line 1: expected \"seed <whole number from 0 to 4294967295>\""},
        {"seed\n", "line 1: expected \"seed <whole number from 0 to 4294967295>\""},
        {"view 0 10\n", "line 1: expected \"view <width> <height>\" with sizes above 0"},
        {"view 10\n", "line 1: expected \"view <width> <height>\" with sizes above 0"},
        {"view 10 10\nview 10 10\n", "line 2: the view size is given twice"},
        {"scene\n", "line 1: expected \"scene <name>\""},
        {"scene Main Menu\n", "line 1: expected \"scene <name>\""},
        {"scene A\n3 down 0 1 1\n2 up 0 1 1\n", "line 3: frame 2 comes after frame 3"},
        {"4 end 1\n", "line 1: expected \"<frame> end\""},
        {"4 end\n# done\n5 down 0 1 1\n", "line 3: nothing can follow the end on line 1"},
        {"4 end\nscene A\n", "line 2: nothing can follow the end on line 1"},
        {"3 down 0 1 1\nscene A\n0 down 0 1 1\n", "line 3: touch 0 is down already"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::vector<ScriptedInputEvent> events(2);
        std::string error;
        EXPECT_FALSE(ParseScriptedInput(c.text, events, error));
        EXPECT_EQ(c.error, error);
        EXPECT_EQ(2u, events.size());
    }
}

TEST(ScriptedInputTest, FilesNameThemselvesInTheirErrors)
{
    const std::string folder = TestTempFolder("scripted_input");
    const std::string path = folder + "/bad.txt";
    {
        std::ofstream file(path);
        file << "0 down 0 1 1\n0 jump 0 1 1\n";
    }
    std::vector<ScriptedInputEvent> events;
    std::string error;
    EXPECT_FALSE(LoadScriptedInputFile(path, events, error));
    EXPECT_EQ(path + ": line 2: unknown kind \"jump\" (down, move, up, cancel, accel or end)", error);
    EXPECT_FALSE(LoadScriptedInputFile(folder + "/missing.txt", events, error));
    EXPECT_EQ("cannot read " + folder + "/missing.txt", error);
    EXPECT_FALSE(LoadScriptedInputFile(folder, events, error));
    EXPECT_EQ("cannot read " + folder, error);
    EXPECT_TRUE(events.empty());
}

TEST(ScriptedInputTest, SectionsRestartTheFrameCountAndTheHeaderFixesSeedAndViewSize)
{
    const std::string text = "# a play-through\n"
                             "seed 4294967295\n"
                             "view 1024 768.5\n"
                             "7 down 0 1 1\n"
                             "scene MainMenu\n"
                             "0 up 0 1 1\n"
                             "scene Chapter_1_Level_1   # the level\n"
                             "scene Chapter_1_Level_1\n"
                             "2 accel 0 0 1\n"
                             "5 end\n";
    ScriptedInput input;
    std::string error;
    ASSERT_TRUE(ParseScriptedInput(text, input, error)) << error;
    EXPECT_TRUE(input.hasSeed);
    EXPECT_EQ(4294967295u, input.seed);
    EXPECT_FLOAT_EQ(1024.0f, input.viewWidth);
    EXPECT_FLOAT_EQ(768.5f, input.viewHeight);
    EXPECT_EQ((std::vector<std::string>{"", "MainMenu", "Chapter_1_Level_1", "Chapter_1_Level_1"}), input.sections);
    const struct
    {
        uint32_t frame;
        ScriptedInputEvent::Kind kind;
        int section;
        int line;
    } expected[] = {
        {7, ScriptedInputEvent::kDown, 0, 4},
        {0, ScriptedInputEvent::kUp, 1, 6},
        {2, ScriptedInputEvent::kAcceleration, 3, 9},
        {5, ScriptedInputEvent::kEnd, 3, 10},
    };
    ASSERT_EQ(4u, input.events.size());
    for (size_t i = 0; i < input.events.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].frame, input.events[i].frame);
        EXPECT_EQ(expected[i].kind, input.events[i].kind);
        EXPECT_EQ(expected[i].section, input.events[i].section);
        EXPECT_EQ(expected[i].line, input.events[i].line);
    }

    // A file without the new lines is one section from the run's start, its seed free.
    ASSERT_TRUE(ParseScriptedInput("0 down 0 1 1\n", input, error)) << error;
    EXPECT_FALSE(input.hasSeed);
    EXPECT_EQ(0.0f, input.viewWidth);
    EXPECT_EQ(std::vector<std::string>{""}, input.sections);
    ASSERT_EQ(1u, input.events.size());
    EXPECT_EQ(0, input.events[0].section);
}
