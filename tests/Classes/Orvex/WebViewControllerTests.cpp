#include <gtest/gtest.h>
#include "Classes/OrvexAppController.h"
#include "Classes/Orvex/WebViewController.h"
#include "Classes/ShellState.h"
#include "Classes/UI/ShellWindow.h"
#include "Platform/Host/HostStatusBar.h"
#include "Platform/Host/HostView.h"
#include "tests/Classes/Orvex/AdTestSupport.h"

namespace
{
HostView* gWindow = nullptr;
int gStatusBarHidden = -1;

class WebViewTest : public AdTest
{
protected:
    void SetUp() override
    {
        AdTest::SetUp();
        gWindow = &m_Window;
        gStatusBarHidden = -1;
        WebViewShellHooks hooks;
        hooks.keyWindow = [] { return gWindow; };
        hooks.setStatusBarHidden = [](bool hidden) { gStatusBarHidden = hidden ? 1 : 0; };
        SetWebViewShellHooks(hooks);
    }
    void TearDown() override
    {
        SetWebViewShellHooks(WebViewShellHooks());
        gWindow = nullptr;
        AdTest::TearDown();
    }
    HostView m_Window{320.0f, 480.0f};
};

TEST_F(WebViewTest, ShowsTheViewsAndAFailedPageBecomesTheErrorPage)
{
    WebViewController controller;
    EXPECT_EQ(432.0f, controller.GetWebView()->GetBounds().height);
    EXPECT_EQ(16.0f, controller.GetWebView()->GetOriginY());
    EXPECT_TRUE(controller.GetWebView()->HasWhiteBackground());
    EXPECT_TRUE(controller.GetWebView()->ScalesPageToFit());
    EXPECT_EQ("Close", controller.GetCloseButton()->title);
    EXPECT_EQ(448.0f, controller.GetCloseButton()->originY);

    controller.Load("https://example.org/");
    ASSERT_EQ(2u, m_Window.GetSubviews().size());
    EXPECT_EQ(controller.GetWebView(), m_Window.GetSubviews()[0].get());
    EXPECT_EQ(controller.GetCloseButton(), m_Window.GetSubviews()[1].get());
    EXPECT_EQ(0, gStatusBarHidden);
    EXPECT_TRUE(controller.GetWebView()->IsLoading());
    DrainMainQueue();
    EXPECT_EQ("<html><center><font size=+5 color='red'>An error occurred:<br>Web pages cannot be shown on this "
              "device: https://example.org/</font></center></html>",
              controller.GetWebView()->GetShownHTML());

    // The close button still works over the error page.
    SetPlayerPauseDirect(kPlayerPaused);
    controller.GetCloseButton()->touchUpInside();
    EXPECT_TRUE(m_Window.GetSubviews().empty());
    EXPECT_EQ(1, gStatusBarHidden);
    EXPECT_EQ(kPlayerRunning, GetPlayerPause());
}

TEST_F(WebViewTest, TheErrorPageShowsMarkupAsText)
{
    WebViewController controller;
    controller.Load("<script>alert('x')</script>");
    DrainMainQueue();
    const std::string& page = controller.GetWebView()->GetShownHTML();
    EXPECT_EQ(std::string::npos, page.find("<script>"));
    EXPECT_NE(std::string::npos, page.find("The URL &quot;&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&quot; is "
                                           "not valid"))
        << page;
    EXPECT_EQ("<html><center><font size=+5 color='red'>An error occurred:<br>a &amp; b</font></center></html>",
              WebViewErrorPage("a & b"));
}

TEST_F(WebViewTest, ClosingWhileLoadingRemovesTheViewsAtOnce)
{
    WebViewController controller;
    controller.Load("https://example.org/slow");
    controller.Action();
    EXPECT_TRUE(m_Window.GetSubviews().empty());
    controller.Load("https://example.org/again");
    EXPECT_EQ(2u, m_Window.GetSubviews().size());
}
// The running delegate gives the web view its window and status bar.
class WindowedAppController : public OrvexAppController
{
public:
    WindowedAppController() { m_Window = std::make_shared<ShellWindow>(HostRect{0.0f, 0.0f, 320.0f, 480.0f}); }
};

TEST_F(AdTest, TheDelegatesWindowAndStatusBarServeTheWebView)
{
    const HostStatusBar savedStatusBar = GetHostStatusBar();
    {
        WindowedAppController delegate;
        WebViewController controller;
        GetHostStatusBar().hidden = true;
        controller.Load("https://example.org/");
        ASSERT_EQ(2u, delegate.GetWindow()->GetSubviews().size());
        EXPECT_EQ(controller.GetWebView(), delegate.GetWindow()->GetSubviews()[0].get());
        EXPECT_FALSE(GetHostStatusBar().hidden);
        controller.Action();
        EXPECT_TRUE(delegate.GetWindow()->GetSubviews().empty());
        EXPECT_TRUE(GetHostStatusBar().hidden);
    }
    GetHostStatusBar() = savedStatusBar;
    ResetShellState();
}
} // namespace
