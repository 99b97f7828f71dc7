#include "Platform/Host/HostView.h"
#include <algorithm>
#include "Platform/Host/Application.h"
#include "Platform/Host/GLLayer.h"
#include "Platform/Host/HostBackEnd.h"
#include "Platform/Host/HostWindow.h"

HostView::HostView(float width, float height) : m_Width(width), m_Height(height)
{
}

HostView::~HostView()
{
    RemoveFromSuperview();
    for (HostView* view : m_Subviews)
        view->m_Superview = nullptr;
}

void HostView::SetBounds(float width, float height)
{
    m_Width = width;
    m_Height = height;
    if (m_Layer)
        m_Layer->SetBounds(width, height);
}

void HostView::SetContentScaleFactor(float scale)
{
    m_ContentScale = scale;
    if (m_Layer)
        m_Layer->SetContentsScale(scale);
}

void HostView::CreateGLLayer()
{
    m_Layer = std::make_unique<GLLayer>(GetApplicationBackEnd());
    m_Layer->SetBounds(m_Width, m_Height);
    m_Layer->SetContentsScale(m_ContentScale);
}

void HostView::AddSubview(HostView* view)
{
    if (view == nullptr || view == this)
        return;
    view->RemoveFromSuperview();
    m_Subviews.push_back(view);
    view->m_Superview = this;
    view->MovedToWindow();
}

void HostView::RemoveFromSuperview()
{
    if (m_Superview == nullptr)
        return;
    std::vector<HostView*>& siblings = m_Superview->m_Subviews;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_Superview = nullptr;
    MovedToWindow();
}

void HostView::BringSubviewToFront(HostView* view)
{
    auto found = std::find(m_Subviews.begin(), m_Subviews.end(), view);
    if (found == m_Subviews.end())
        return;
    m_Subviews.erase(found);
    m_Subviews.push_back(view);
}

HostWindow* HostView::GetWindow()
{
    HostView* top = this;
    while (top->m_Superview != nullptr)
        top = top->m_Superview;
    return dynamic_cast<HostWindow*>(top);
}

void HostView::LayoutIfNeeded()
{
    LayoutSubviews();
}

void HostView::MovedToWindow()
{
    HostWindow* window = GetWindow();
    if (m_Layer)
        m_Layer->SetNativeWindow(window != nullptr ? window->GetNativeWindow() : nullptr);
    DidMoveToWindow();
    for (HostView* view : m_Subviews)
        view->MovedToWindow();
}
