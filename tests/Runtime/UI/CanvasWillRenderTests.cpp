#include <gtest/gtest.h>
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/UI/CanvasModule.h"
#include "ScriptAPI/Rendering/Canvas.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"

namespace
{
namespace api = OrvexEngine;

int gWillRender = 0;
void CountWillRender()
{
    ++gWillRender;
}

class CanvasWillRenderTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        m_PreviousHooks = GetPlayerLoopCallbacks();
        UI::InitializeCanvasModule();
        gWillRender = 0;
    }
    void TearDown() override
    {
        api::Canvas::remove_willRenderCanvases(api::Canvas::WillRenderCanvases::Of<&CountWillRender>());
        UI::CleanupCanvasModule();
        GetPlayerLoopCallbacks() = m_PreviousHooks;
        ScriptHostTest::TearDown();
    }

private:
    PlayerLoopCallbacks m_PreviousHooks;
};

TEST_F(CanvasWillRenderTest, TheScriptEventRunsOnceAFrameForItsSubscribers)
{
    RunFrame();
    EXPECT_EQ(gWillRender, 0);
    api::Canvas::add_willRenderCanvases(api::Canvas::WillRenderCanvases::Of<&CountWillRender>());
    RunFrame();
    EXPECT_EQ(gWillRender, 1);
    RunFrame();
    EXPECT_EQ(gWillRender, 2);
    // The hook alone, as a camera rendered on its own runs it.
    UI::CanvasWillRenderCanvases();
    EXPECT_EQ(gWillRender, 3);
}
} // namespace
