#include <gtest/gtest.h>
#include <map>
#include <string>
#include "PlayerTestSupport.h"
#include "Runtime/Player/KeyNames.h"

namespace
{
// The expected name of every key code, written out independently of the tables.
std::map<int, std::string> ExpectedNames()
{
    std::map<int, std::string> names = {
        {8, "backspace"},
        {9, "tab"},
        {12, "clear"},
        {13, "return"},
        {19, "pause"},
        {27, "escape"},
        {32, "space"},
        {33, "!"},
        {34, "\""},
        {35, "#"},
        {36, "$"},
        {38, "&"},
        {39, "'"},
        {40, "("},
        {41, ")"},
        {42, "*"},
        {43, "+"},
        {44, ","},
        {45, "-"},
        {46, "."},
        {47, "/"},
        {48, "0"},
        {49, "1"},
        {50, "2"},
        {51, "3"},
        {52, "4"},
        {53, "5"},
        {54, "6"},
        {55, "7"},
        {56, "8"},
        {57, "9"},
        {58, ":"},
        {59, ";"},
        {60, "<"},
        {61, "="},
        {62, ">"},
        {63, "?"},
        {64, "@"},
        {91, "["},
        {92, "\\"},
        {93, "]"},
        {94, "^"},
        {95, "_"},
        {96, "`"},
        {127, "delete"},
        {256, "[0]"},
        {257, "[1]"},
        {258, "[2]"},
        {259, "[3]"},
        {260, "[4]"},
        {261, "[5]"},
        {262, "[6]"},
        {263, "[7]"},
        {264, "[8]"},
        {265, "[9]"},
        {266, "[.]"},
        {267, "[/]"},
        {268, "[*]"},
        {269, "[-]"},
        {270, "[+]"},
        {271, "enter"},
        {272, "equals"},
        {273, "up"},
        {274, "down"},
        {275, "right"},
        {276, "left"},
        {277, "insert"},
        {278, "home"},
        {279, "end"},
        {280, "page up"},
        {281, "page down"},
        {282, "f1"},
        {283, "f2"},
        {284, "f3"},
        {285, "f4"},
        {286, "f5"},
        {287, "f6"},
        {288, "f7"},
        {289, "f8"},
        {290, "f9"},
        {291, "f10"},
        {292, "f11"},
        {293, "f12"},
        {294, "f13"},
        {295, "f14"},
        {296, "f15"},
        {300, "numlock"},
        {301, "caps lock"},
        {302, "scroll lock"},
        {303, "right shift"},
        {304, "left shift"},
        {305, "right ctrl"},
        {306, "left ctrl"},
        {307, "right alt"},
        {308, "left alt"},
        {309, "right cmd"},
        {310, "left cmd"},
        {311, "left super"},
        {312, "right super"},
        {313, "alt gr"},
        {314, "compose"},
        {315, "help"},
        {316, "print screen"},
        {317, "sys req"},
        {318, "break"},
        {319, "menu"},
        {320, "power"},
        {321, "euro"},
        {322, "undo"},
        {323, "mouse 0"},
        {324, "mouse 1"},
        {325, "mouse 2"},
        {326, "mouse 3"},
        {327, "mouse 4"},
        {328, "mouse 5"},
        {329, "mouse 6"},
    };
    const char* letters = "abcdefghijklmnopqrstuvwxyz";
    for (int i = 0; i < 26; ++i)
        names[97 + i] = std::string(1, letters[i]);
    for (int n = 0; n < 96; ++n)
        names[160 + n] = "world " + std::to_string(n);
    for (int button = 0; button < 20; ++button)
        names[330 + button] = "joystick button " + std::to_string(button);
    for (int joystick = 1; joystick < 12; ++joystick)
        for (int button = 0; button < 20; ++button)
            names[330 + 20 * joystick + button] =
                "joystick " + std::to_string(joystick) + " button " + std::to_string(button);
    return names;
}

class KeyNamesTest : public ::testing::Test
{
protected:
    void SetUp() override { playertest::RegisterPlayerClasses(); }
};
} // namespace

TEST_F(KeyNamesTest, EveryCodeHasItsNameAndEveryNameItsCode)
{
    const std::map<int, std::string> expected = ExpectedNames();
    int named = 0;
    for (int code = 0; code < kKeyCodeCount; ++code)
    {
        auto it = expected.find(code);
        const std::string name = it != expected.end() ? it->second : std::string();
        EXPECT_EQ(name, KeyCodeToString(code)) << "code " << code;
        if (!name.empty())
        {
            ++named;
            EXPECT_EQ(code, StringToKeyCode(name)) << "name " << name;
        }
    }
    EXPECT_EQ(478, named);
    EXPECT_EQ(569, expected.rbegin()->first);
}

TEST_F(KeyNamesTest, Lookups)
{
    const struct
    {
        const char* name;
        int code;
    } cases[] = {
        {"space", 32},
        {"Space", 0},
        {"left ctrl", 306},
        {"[+]", 270},
        {"f15", 296},
        {"%", 0},
        {"", 0},
        {"A", 0},
        {"f16", 0},
        {"joystick button 0", 330},
        {"joystick 1 button 0", 350},
        {"joystick 11 button 19", 569},
        {"joystick 0 button 3", 0},
        {"joystick 12 button 0", 0},
        {"joystick button 20", 0},
        {"world 95", 255},
        {"mouse 6", 329},
        {"mouse 7", 0},
        {" space", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.code, StringToKeyCode(c.name)) << c.name;
}

TEST_F(KeyNamesTest, CodesWithoutNames)
{
    for (int code :
         {0, 1, 7, 10, 11, 14, 18, 20, 26, 28, 31, 37, 65, 90, 123, 126, 128, 159, 297, 299, -1, 570, 1000})
        EXPECT_EQ("", KeyCodeToString(code)) << code;
    EXPECT_EQ("a", KeyCodeToString(97));
    EXPECT_EQ("joystick 11 button 19", KeyCodeToString(569));
}

TEST_F(KeyNamesTest, BuildingTwiceChangesNothing)
{
    BuildKeyNameTables();
    BuildKeyNameTables();
    EXPECT_EQ(306, StringToKeyCode("left ctrl"));
    EXPECT_EQ("left ctrl", KeyCodeToString(306));
    EXPECT_EQ(0, StringToKeyCode("Space"));
}

TEST_F(KeyNamesTest, WithoutTablesNothingIsNamed)
{
    DestroyKeyNameTables();
    EXPECT_EQ(0, StringToKeyCode("space"));
    EXPECT_EQ("", KeyCodeToString(32));
    BuildKeyNameTables();
    EXPECT_EQ(32, StringToKeyCode("space"));
}
