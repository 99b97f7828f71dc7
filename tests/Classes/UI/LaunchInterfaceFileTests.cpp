#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Classes/UI/LaunchInterfaceFile.h"

TEST(LaunchInterfaceFileTest, TopLevelViewsInTheirOrder)
{
    std::vector<LaunchInterfaceTopLevelView> views;
    std::string error;
    ASSERT_TRUE(ReadLaunchInterface("# the first is shown\n\nview\t#1a2B3c\tLogo\r\nview\t#000000\n", views, error))
        << error;
    ASSERT_EQ(2u, views.size());
    EXPECT_EQ(0x1a, views[0].red);
    EXPECT_EQ(0x2b, views[0].green);
    EXPECT_EQ(0x3c, views[0].blue);
    EXPECT_EQ("Logo", views[0].image);
    EXPECT_EQ("", views[1].image);
    EXPECT_TRUE(ReadLaunchInterface("", views, error));
    EXPECT_TRUE(views.empty());
}

TEST(LaunchInterfaceFileTest, AMalformedLineGivesNoViews)
{
    const struct
    {
        const char* line;
        const char* reason;
    } cases[] = {
        {"label\t#000000", "line 2: not a view"},
        {"view", "line 2: the colour is not #RRGGBB"},
        {"view\t000000", "line 2: the colour is not #RRGGBB"},
        {"view\t#00000G", "line 2: the colour is not #RRGGBB"},
        {"view\t#0000000", "line 2: the colour is not #RRGGBB"},
        {"view\t#000000\tLogo\textra", "line 2: more than a colour and an image"},
        {"view\t#000000\t../Logo", "line 2: the image is not a resource name"},
        {"view\t#000000\t\tLogo", "line 2: more than a colour and an image"},
        {"view\t#000000\t\t", "line 2: the image is not a resource name"},
        {"view\t#000000\tLogo\r\r", "line 2: the image is not a resource name"},
    };
    for (const auto& c : cases)
    {
        std::vector<LaunchInterfaceTopLevelView> views;
        std::string error;
        EXPECT_FALSE(ReadLaunchInterface(std::string("view\t#FFFFFF\n") + c.line + "\n", views, error)) << c.line;
        EXPECT_EQ(c.reason, error) << c.line;
        EXPECT_TRUE(views.empty()) << c.line;
    }
}
