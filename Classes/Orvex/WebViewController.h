#pragma once
// A web page over the game with a "Close" button below it. Closing removes both views,
// hides the status bar and lets the engine run. A page that fails to load is replaced by a
// short error page naming the failure. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include "Platform/Host/HostWebView.h"

class HostView;

// What the web view needs of the shell: the application's key window and the status bar.
struct WebViewShellHooks
{
    HostView* (*keyWindow)() = nullptr;
    void (*setStatusBarHidden)(bool hidden) = nullptr;
};
void SetWebViewShellHooks(const WebViewShellHooks& hooks);

// The system's rounded-rectangle button with a title and an action on touch-up-inside.
class WebViewCloseButton : public HostView
{
public:
    WebViewCloseButton(float x, float y, float width, float height);
    std::string title;
    bool clearBackground = false;
    std::function<void()> touchUpInside;
    float originX;
    float originY;
};

class WebViewController : public HostWebViewDelegate
{
public:
    WebViewController();
    ~WebViewController() override;
    WebViewController(const WebViewController&) = delete;
    WebViewController& operator=(const WebViewController&) = delete;

    void Load(const std::string& url);
    void Action();

    HostWebView* GetWebView() const { return m_WebView.get(); }
    WebViewCloseButton* GetCloseButton() const { return m_CloseButton.get(); }

    void WebViewDidStartLoad(HostWebView* view) override;
    void WebViewDidFinishLoad(HostWebView* view) override;
    void WebViewDidFailLoad(HostWebView* view, const std::string& localizedDescription) override;

private:
    std::shared_ptr<HostWebView> m_WebView;
    std::shared_ptr<WebViewCloseButton> m_CloseButton;
};

// The error page of a failed load; the description is shown as text, markup escaped.
std::string WebViewErrorPage(const std::string& localizedDescription);
