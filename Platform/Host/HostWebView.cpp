#include "Platform/Host/HostWebView.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/URLText.h"

HostWebView::HostWebView(float x, float y, float width, float height)
    : HostView(width, height), m_X(x), m_Y(y), m_Alive(std::make_shared<bool>(true))
{
}

HostWebView::~HostWebView()
{
    *m_Alive = false;
}

void HostWebView::LoadRequest(const std::string& url)
{
    if (m_Delegate != nullptr && !m_Delegate->WebViewShouldStartLoad(this, url))
        return;
    m_RequestURL = url;
    const std::string description = !LooksLikeURL(url)
                                        ? "The URL \"" + url + "\" is not valid"
                                        : "Web pages cannot be shown on this device: " + url;
    m_Loading = true;
    const unsigned load = ++m_LoadNumber;
    std::shared_ptr<bool> alive = m_Alive;
    DispatchToMainQueue([this, alive, load, description] {
        // A later load replaces this one.
        if (!*alive || load != m_LoadNumber)
            return;
        if (m_Delegate != nullptr)
            m_Delegate->WebViewDidStartLoad(this);
        m_Loading = false;
        if (m_Delegate != nullptr)
            m_Delegate->WebViewDidFailLoad(this, description);
    });
}

void HostWebView::LoadHTMLString(const std::string& html)
{
    ++m_LoadNumber;
    m_Loading = false;
    m_ShownHTML = html;
    if (m_Delegate != nullptr)
        m_Delegate->WebViewDidFinishLoad(this);
}
