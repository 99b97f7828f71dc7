#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Classes/UI/ApplicationInfoFile.h"
#include "Platform/Host/InfoDictionary.h"

TEST(ApplicationInfoFileTest, EachKindOfLineGivesItsValue)
{
    const std::string text = "# a comment line\n"
                             "\n"
                             "bool\tUIStatusBarHidden\tfalse\r\n"
                             "int\tOrvex_LoadingActivityIndicatorStyle\t-2\n"
                             "string\tUILaunchStoryboardName\tLaunch\tScreen\n"
                             "string\tEmptyText\t\n"
                             "list\tUISupportedInterfaceOrientations\tUIInterfaceOrientationPortrait\tUIInterfaceOrientationLandscapeLeft\n"
                             "list\tNoItems\n";
    InfoDictionary info;
    std::string error;
    ASSERT_TRUE(ReadApplicationInfo(text, info, error)) << error;
    bool hidden = true;
    EXPECT_TRUE(info.GetBool("UIStatusBarHidden", hidden));
    EXPECT_FALSE(hidden);
    int style = 0;
    EXPECT_TRUE(info.GetInt("Orvex_LoadingActivityIndicatorStyle", style));
    EXPECT_EQ(-2, style);
    std::string name;
    EXPECT_TRUE(info.GetString("UILaunchStoryboardName", name));
    EXPECT_EQ("Launch\tScreen", name) << "tabs after the key belong to the text";
    EXPECT_TRUE(info.GetString("EmptyText", name));
    EXPECT_EQ("", name);
    std::vector<std::string> list;
    EXPECT_TRUE(info.GetStringList("UISupportedInterfaceOrientations", list));
    EXPECT_EQ((std::vector<std::string>{"UIInterfaceOrientationPortrait", "UIInterfaceOrientationLandscapeLeft"}), list);
    EXPECT_TRUE(info.GetStringList("NoItems", list));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(info.Has("a comment line"));
}

TEST(ApplicationInfoFileTest, AMalformedLineRefusesTheWholeText)
{
    const struct
    {
        const char* line;
        const char* reason;
    } cases[] = {
        {"bool\tFlag\tyes", "line 2: the value of Flag is neither true nor false"},
        {"int\tNumber\t12x", "line 2: the value of Number is not a 32-bit integer"},
        {"int\tNumber\t2147483648", "line 2: the value of Number is not a 32-bit integer"},
        {"int\tNumber\t", "line 2: the value of Number is not a 32-bit integer"},
        {"int\tNumber\t1\t2", "line 2: more than one value for Number"},
        {"bool\tFlag", "line 2: no value for Flag"},
        {"string", "line 2: no key"},
        {"list\t\tItem", "line 2: no key"},
        {"float\tRatio\t1.5", "line 2: unknown kind \"float\""},
    };
    for (const auto& c : cases)
    {
        InfoDictionary info;
        info.SetInt("Kept", 7);
        std::string error;
        EXPECT_FALSE(ReadApplicationInfo(std::string("int\tEarlier\t1\n") + c.line + "\n", info, error)) << c.line;
        EXPECT_EQ(c.reason, error) << c.line;
        int kept = 0;
        EXPECT_TRUE(info.GetInt("Kept", kept) && kept == 7) << c.line;
        EXPECT_FALSE(info.Has("Earlier")) << "the lines before the bad one are not kept: " << c.line;
    }
}

TEST(ApplicationInfoFileTest, LaterLinesReplaceEarlierOnesAndKeysAlreadyThere)
{
    InfoDictionary info;
    info.SetString("UIStatusBarStyle", "UIStatusBarStyleDefault");
    std::string error;
    ASSERT_TRUE(ReadApplicationInfo("int\tStyle\t1\nint\tStyle\t3\nstring\tUIStatusBarStyle\tUIStatusBarStyleBlackOpaque\n",
                                    info, error))
        << error;
    int style = 0;
    EXPECT_TRUE(info.GetInt("Style", style));
    EXPECT_EQ(3, style);
    std::string text;
    EXPECT_TRUE(info.GetString("UIStatusBarStyle", text));
    EXPECT_EQ("UIStatusBarStyleBlackOpaque", text);
}
