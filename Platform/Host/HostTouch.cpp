#include "Platform/Host/HostTouch.h"

HostTouch::HostTouch(const HostViewRef& view, const HostPoint& windowLocation, double timestamp)
    : m_View(view), m_WindowLocation(windowLocation), m_PreviousWindowLocation(windowLocation), m_Phase(kBegan),
      m_TapCount(1), m_Timestamp(timestamp)
{
}

HostPoint HostTouch::LocationInView(const HostView* view) const
{
    return view != nullptr ? view->ConvertFromWindow(m_WindowLocation) : m_WindowLocation;
}

HostPoint HostTouch::PreviousLocationInView(const HostView* view) const
{
    return view != nullptr ? view->ConvertFromWindow(m_PreviousWindowLocation) : m_PreviousWindowLocation;
}

void HostTouch::Update(int phase, const HostPoint& windowLocation, double timestamp)
{
    m_PreviousWindowLocation = m_WindowLocation;
    m_WindowLocation = windowLocation;
    m_Phase = phase;
    m_Timestamp = timestamp;
}
