#include "Platform/Host/HostView.h"
#include <algorithm>
#include "Platform/Host/Application.h"
#include "Platform/Host/GLLayer.h"
#include "Platform/Host/HostBackEnd.h"
#include "Platform/Host/HostWindow.h"

HostView::HostView(const HostRect& frame) : m_Frame(frame)
{
}

HostView::HostView(float width, float height)
{
    m_Frame.width = width;
    m_Frame.height = height;
}

HostView::~HostView()
{
    for (const std::shared_ptr<HostView>& view : m_Subviews)
        view->m_Superview = nullptr;
}

void HostView::SetFrame(const HostRect& frame)
{
    m_Frame = frame;
    ResizeLayer();
}

HostRect HostView::GetBounds() const
{
    HostRect bounds;
    bounds.width = m_Frame.width;
    bounds.height = m_Frame.height;
    return bounds;
}

void HostView::SetBoundsSize(float width, float height)
{
    m_Frame.width = width;
    m_Frame.height = height;
    ResizeLayer();
}

void HostView::SetContentScaleFactor(float scale)
{
    m_ContentScale = scale;
    if (m_Layer)
        m_Layer->SetContentsScale(scale);
}

void HostView::ResizeLayer()
{
    if (m_Layer)
        m_Layer->SetBounds(m_Frame.width, m_Frame.height);
}

void HostView::CreateGLLayer()
{
    m_Layer = std::make_unique<GLLayer>(GetApplicationBackEnd());
    m_Layer->SetBounds(m_Frame.width, m_Frame.height);
    m_Layer->SetContentsScale(m_ContentScale);
}

void HostView::AddSubview(const std::shared_ptr<HostView>& view)
{
    if (!view || view.get() == this)
        return;
    // Held here while it leaves its old superview, which may hold the last reference.
    std::shared_ptr<HostView> keep = view;
    keep->RemoveFromSuperview();
    keep->m_Superview = this;
    m_Subviews.push_back(keep);
    keep->MovedToWindow();
}

void HostView::RemoveFromSuperview()
{
    HostView* superview = m_Superview;
    if (superview == nullptr)
        return;
    // The superview may hold the last reference.
    std::shared_ptr<HostView> keep = weak_from_this().lock();
    m_Superview = nullptr;
    std::vector<std::shared_ptr<HostView>>& siblings = superview->m_Subviews;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                  [this](const std::shared_ptr<HostView>& view) { return view.get() == this; }),
                   siblings.end());
    MovedToWindow();
}

void HostView::BringSubviewToFront(const std::shared_ptr<HostView>& view)
{
    auto found = std::find(m_Subviews.begin(), m_Subviews.end(), view);
    if (found == m_Subviews.end())
        return;
    std::shared_ptr<HostView> keep = *found;
    m_Subviews.erase(found);
    m_Subviews.push_back(keep);
}

HostWindow* HostView::GetWindow()
{
    HostView* top = this;
    while (top->m_Superview != nullptr)
        top = top->m_Superview;
    return dynamic_cast<HostWindow*>(top);
}

HostPoint HostView::ConvertFromWindow(const HostPoint& point) const
{
    HostPoint local = point;
    for (const HostView* view = this; view != nullptr; view = view->m_Superview)
    {
        local.x -= view->m_Frame.x;
        local.y -= view->m_Frame.y;
    }
    return local;
}

HostPoint HostView::ConvertToWindow(const HostPoint& point) const
{
    HostPoint window = point;
    for (const HostView* view = this; view != nullptr; view = view->m_Superview)
    {
        window.x += view->m_Frame.x;
        window.y += view->m_Frame.y;
    }
    return window;
}

HostRect HostView::ConvertRectFromWindow(const HostRect& rect) const
{
    HostPoint origin;
    origin.x = rect.x;
    origin.y = rect.y;
    const HostPoint local = ConvertFromWindow(origin);
    HostRect result = rect;
    result.x = local.x;
    result.y = local.y;
    return result;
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
    for (const std::shared_ptr<HostView>& view : m_Subviews)
        view->MovedToWindow();
}
