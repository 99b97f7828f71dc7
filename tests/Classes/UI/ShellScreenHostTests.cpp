// While the application delegate lives, the screen manager's questions are answered by the
// shell: the rendering view's surface in pixels and its content orientation, the device's
// DPI and the idle sleep; afterwards the headless host answers again.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "Classes/OrvexAppController.h"
#include "Classes/ShellState.h"
#include "Classes/UI/OrvexView.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/HeadlessBackEnd.h"
#include "Runtime/Player/HeadlessScreenHost.h"
#include "Runtime/Player/ScreenHost.h"
#include "Runtime/iOS/DeviceGeneration.h"
#include "Runtime/iOS/PlatformServices.h"

namespace
{
// The delegate with a rendering view of its own, as its launch gives it one.
class ControllerWithView : public OrvexAppController
{
public:
    void AdoptView(std::shared_ptr<OrvexView> view) { m_OrvexView = std::move(view); }
};
} // namespace

TEST(ShellScreenHost, TheDelegateAnswersTheScreenManagersQuestionsWhileItLives)
{
    HeadlessBackEnd backEnd;
    std::string error;
    ASSERT_TRUE(backEnd.Open(&error)) << error;
    SetApplicationBackEnd(&backEnd);
    {
        ControllerWithView controller;
        ScreenHost& host = GetScreenHost();
        EXPECT_EQ(GetScreenDPI(), host.GetDeviceDPI());
        // No rendering view yet: no surface.
        EXPECT_EQ(0, host.GetSurfaceWidth());
        EXPECT_EQ(0, host.GetSurfaceHeight());
        EXPECT_EQ(0, host.GetContentOrientation());

        controller.AdoptView(std::make_shared<OrvexView>(64.0f, 48.0f, 2.0f));
        EXPECT_EQ(128, host.GetSurfaceWidth());
        EXPECT_EQ(96, host.GetSurfaceHeight());
        EXPECT_EQ(controller.GetOrvexView()->GetContentOrientation(), host.GetContentOrientation());

        EXPECT_TRUE(IsScreenSleepAllowed());
        SetScreenSleepAllowed(false);
        EXPECT_FALSE(IsScreenSleepAllowed());
        EXPECT_FALSE(host.IsScreenSleepAllowed());
        controller.AdoptView(nullptr);
    }
    // The headless host is back, with its own answers.
    EXPECT_EQ(int(HeadlessScreenHost::kDefaultWidth), GetScreenHost().GetSurfaceWidth());
    EXPECT_EQ(int(HeadlessScreenHost::kDefaultHeight), GetScreenHost().GetSurfaceHeight());
    ResetShellState();
    SetApplicationBackEnd(nullptr);
    backEnd.Close();
}
