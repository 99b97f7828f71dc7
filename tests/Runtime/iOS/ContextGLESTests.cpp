// The OpenGL ES device's platform hooks: initialisation answers whether the shell made a
// context, the surface context is read again when it was missing, and the device never
// takes its reset path.
#include <gtest/gtest.h>
#include "Runtime/iOS/ContextGLES.h"
#include "tests/Classes/ShellDisplayFixture.h"

TEST(ContextGLES, WithoutAShellContextInitialisationDoesItsStepsAndAnswersFalse)
{
    ResetContextGLES();
    EXPECT_FALSE(InitializeContextGLES());
    EXPECT_EQ(nullptr, GetShellContext());
    bool reset = true;
    EXPECT_TRUE(HandleInvalidContextState(&reset));
    EXPECT_FALSE(reset);
    EXPECT_TRUE(IsContextStateValid());
    ResetContextGLES();
    DisplayManager::Destroy();
}

typedef ShellDisplayFixture ContextGLESDisplayTest;

TEST_F(ContextGLESDisplayTest, InitialisationMakesTheMainDisplaysContextCurrentAndAcquireTakesItAgain)
{
    // The main display has no surface yet: initialisation makes its record and context.
    ResetContextGLES();
    EXPECT_TRUE(InitializeContextGLES());
    EXPECT_EQ(ShellEAGLContext(), GetShellContext());
    ASSERT_NE(nullptr, ShellMainDisplayContextForEngine());
    EXPECT_EQ(ShellMainDisplayContextForEngine(), CurrentContextForEngine());
    ReleaseContext();
    EXPECT_EQ(nullptr, CurrentContextForEngine());
    EXPECT_TRUE(AcquireContext());
    EXPECT_EQ(ShellMainDisplayContextForEngine(), CurrentContextForEngine());
    EXPECT_NE(0u, GetBackBufferBlit().readFramebuffer);
    ReleaseBackBufferBlit();
}
