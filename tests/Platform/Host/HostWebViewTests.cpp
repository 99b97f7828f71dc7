#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Platform/Host/Application.h"
#include "Platform/Host/HostWebView.h"

namespace
{
// Records what the view tells and answers the load question as told.
class Recorder : public HostWebViewDelegate
{
public:
    void WebViewDidStartLoad(HostWebView*) override { calls.push_back("start"); }
    void WebViewDidFinishLoad(HostWebView*) override { calls.push_back("finish"); }
    void WebViewDidFailLoad(HostWebView*, const std::string&) override { calls.push_back("fail"); }
    bool WebViewShouldStartLoad(HostWebView*, const std::string& url) override
    {
        calls.push_back("ask " + url);
        return allow;
    }
    bool allow = true;
    std::vector<std::string> calls;
};

TEST(HostWebView, TheDelegateDecidesEveryLoadAndTheViewKeepsTheAddressItLoads)
{
    DrainMainQueue();
    HostWebView view(0.0f, 0.0f, 100.0f, 100.0f);
    Recorder recorder;
    view.SetDelegate(&recorder);
    EXPECT_EQ(view.GetRequestURL(), "");

    view.LoadRequest("file:///page.html");
    EXPECT_EQ(view.GetRequestURL(), "file:///page.html");
    EXPECT_TRUE(view.IsLoading());
    DrainMainQueue();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"ask file:///page.html", "start", "fail"}));

    recorder.calls.clear();
    recorder.allow = false;
    view.ClickLink("https://elsewhere.example/");
    DrainMainQueue();
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"ask https://elsewhere.example/"});
    EXPECT_EQ(view.GetRequestURL(), "file:///page.html");
    EXPECT_FALSE(view.IsLoading());
}
} // namespace
