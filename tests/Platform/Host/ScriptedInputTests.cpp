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
        {"0 tap 0 1 1\n", "line 1: unknown kind \"tap\" (down, move, up, cancel or accel)"},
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
    EXPECT_EQ(path + ": line 2: unknown kind \"jump\" (down, move, up, cancel or accel)", error);
    EXPECT_FALSE(LoadScriptedInputFile(folder + "/missing.txt", events, error));
    EXPECT_EQ("cannot read " + folder + "/missing.txt", error);
    EXPECT_FALSE(LoadScriptedInputFile(folder, events, error));
    EXPECT_EQ("cannot read " + folder, error);
    EXPECT_TRUE(events.empty());
}
