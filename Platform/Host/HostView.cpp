#include "Platform/Host/HostView.h"
#include <algorithm>

HostView::HostView(const HostRect& frame) : m_Frame(frame)
{
}

HostView::~HostView()
{
    for (const std::shared_ptr<HostView>& view : m_Subviews)
        view->m_Superview = nullptr;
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
}

void HostView::RemoveFromSuperview()
{
    HostView* superview = m_Superview;
    if (superview == nullptr)
        return;
    m_Superview = nullptr;
    std::vector<std::shared_ptr<HostView>>& siblings = superview->m_Subviews;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                  [this](const std::shared_ptr<HostView>& view) { return view.get() == this; }),
                   siblings.end());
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
