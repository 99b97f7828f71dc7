#pragma once
// The platform web view. This host cannot show web pages: every page load fails, from the
// main queue, with a description of why; HTML text given directly is taken as the content
// shown (it needs no network).
#include <memory>
#include <string>
#include "Platform/Host/HostView.h"

class HostWebView;

class HostWebViewDelegate
{
public:
    virtual ~HostWebViewDelegate() = default;
    virtual void WebViewDidStartLoad(HostWebView* view) = 0;
    virtual void WebViewDidFinishLoad(HostWebView* view) = 0;
    virtual void WebViewDidFailLoad(HostWebView* view, const std::string& localizedDescription) = 0;
    // Asked before every load, a page's own or a tapped link's; false leaves the view as it is.
    virtual bool WebViewShouldStartLoad(HostWebView* /*view*/, const std::string& /*url*/) { return true; }
};

class HostWebView : public HostView
{
public:
    HostWebView(float x, float y, float width, float height);
    ~HostWebView() override;

    float GetOriginX() const { return m_X; }
    float GetOriginY() const { return m_Y; }
    void SetDelegate(HostWebViewDelegate* delegate) { m_Delegate = delegate; }
    void SetWhiteBackground(bool white) { m_WhiteBackground = white; }
    bool HasWhiteBackground() const { return m_WhiteBackground; }
    void SetScalesPageToFit(bool scales) { m_ScalesPageToFit = scales; }
    bool ScalesPageToFit() const { return m_ScalesPageToFit; }

    // An empty text is no URL. The delegate may refuse the load first.
    void LoadRequest(const std::string& url);
    // A link of the shown page tapped: a load of its address, as the platform's view starts it.
    void ClickLink(const std::string& url) { LoadRequest(url); }
    // The address of the last load the view started, "" before any.
    const std::string& GetRequestURL() const { return m_RequestURL; }
    void LoadHTMLString(const std::string& html);
    bool IsLoading() const { return m_Loading; }
    // The HTML text shown, "" before any.
    const std::string& GetShownHTML() const { return m_ShownHTML; }

private:
    HostWebViewDelegate* m_Delegate = nullptr;
    float m_X;
    float m_Y;
    bool m_WhiteBackground = false;
    bool m_ScalesPageToFit = false;
    bool m_Loading = false;
    unsigned m_LoadNumber = 0;
    std::string m_ShownHTML;
    std::string m_RequestURL;
    std::shared_ptr<bool> m_Alive;
};
