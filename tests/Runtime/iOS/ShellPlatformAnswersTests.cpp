#include <gtest/gtest.h>
#include "Runtime/iOS/ShellPlatformAnswers.h"

TEST(ShellPlatformAnswers, OneDisplayWithNothingToSet)
{
    for (int index : {-1, 0, 1, 7})
    {
        EXPECT_EQ(index == 0, ShellIsDisplayIndexValid(index)) << index;
        EXPECT_EQ(0, ShellActivateDisplay(index));
        EXPECT_EQ(0, ShellSetDisplayParameters(index, 800, 600, 60));
    }
    ShellDisplayMousePosition position = {5.0f, 6.0f};
    EXPECT_EQ(0, ShellRelativeMouseAt(100.0f, 200.0f, position));
    EXPECT_EQ(0.0f, position.x);
    EXPECT_EQ(0.0f, position.y);
    EXPECT_EQ(0, GetShellRenderingAPI());
}
