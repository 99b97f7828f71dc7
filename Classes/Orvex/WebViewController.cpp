#include "Classes/Orvex/WebViewController.h"
#include "Runtime/Player/PlayerLoop.h"

namespace
{
WebViewShellHooks gHooks;

void SetStatusBarHidden(bool hidden)
{
    if (gHooks.setStatusBarHidden != nullptr)
        gHooks.setStatusBarHidden(hidden);
}

std::string EscapeHTML(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text)
    {
        switch (c)
        {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
            break;
        }
    }
    return escaped;
}
} // namespace

void SetWebViewShellHooks(const WebViewShellHooks& hooks)
{
    gHooks = hooks;
}

WebViewCloseButton::WebViewCloseButton(float x, float y, float width, float height)
    : HostView(width, height), originX(x), originY(y)
{
}

std::string WebViewErrorPage(const std::string& localizedDescription)
{
    // The description may come from the page's address: it is text, never markup.
    return "<html><center><font size=+5 color='red'>An error occurred:<br>" + EscapeHTML(localizedDescription) +
           "</font></center></html>";
}

WebViewController::WebViewController()
    : m_WebView(new HostWebView(0.0f, 16.0f, 320.0f, 432.0f)),
      m_CloseButton(new WebViewCloseButton(0.0f, 448.0f, 320.0f, 32.0f))
{
    m_WebView->SetWhiteBackground(true);
    m_WebView->SetScalesPageToFit(true);
    m_WebView->SetDelegate(this);
    m_CloseButton->title = "Close";
    m_CloseButton->clearBackground = true;
    m_CloseButton->touchUpInside = [this] { Action(); };
}

WebViewController::~WebViewController()
{
    m_WebView->SetDelegate(nullptr);
    m_WebView->RemoveFromSuperview();
    m_CloseButton->RemoveFromSuperview();
}

void WebViewController::Load(const std::string& url)
{
    HostView* window = gHooks.keyWindow != nullptr ? gHooks.keyWindow() : nullptr;
    if (window != nullptr)
    {
        window->AddSubview(m_WebView);
        window->AddSubview(m_CloseButton);
    }
    SetStatusBarHidden(false);
    m_WebView->LoadRequest(url);
}

void WebViewController::Action()
{
    m_WebView->RemoveFromSuperview();
    m_CloseButton->RemoveFromSuperview();
    SetStatusBarHidden(true);
    SetPlayerPause(kPlayerRunning);
}

void WebViewController::WebViewDidStartLoad(HostWebView*)
{
}

void WebViewController::WebViewDidFinishLoad(HostWebView*)
{
}

void WebViewController::WebViewDidFailLoad(HostWebView* view, const std::string& localizedDescription)
{
    view->LoadHTMLString(WebViewErrorPage(localizedDescription));
}
