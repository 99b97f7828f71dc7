#include "Platform/Host/HostWebView.h"
#include "Platform/Host/Application.h"
#include <cctype>

HostWebView::HostWebView(float x, float y, float width, float height)
    : HostView(width, height), m_X(x), m_Y(y), m_Alive(std::make_shared<bool>(true))
{
}

HostWebView::~HostWebView()
{
    *m_Alive = false;
}

namespace
{
// A scheme (a letter, then letters, digits, "+", "-" or ".") and something after its colon.
bool LooksLikeURL(const std::string& text)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size() ||
        !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (size_t i = 1; i < colon; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    for (unsigned char c : text)
        if (c <= ' ' || c == 0x7F)
            return false;
    return true;
}
} // namespace

void HostWebView::LoadRequest(const std::string& url)
{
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
