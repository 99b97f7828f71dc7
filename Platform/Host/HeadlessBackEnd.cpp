#include "Platform/Host/HeadlessBackEnd.h"
#include <EGL/egl.h>
#include <algorithm>
#include <cstdio>
#include "Platform/Host/EGLConnection.h"
#include "Platform/Host/HostInputSink.h"

HeadlessBackEnd::HeadlessBackEnd() : HeadlessBackEnd(Options())
{
}

HeadlessBackEnd::HeadlessBackEnd(const Options& options) : m_Options(options)
{
    m_Options.refreshRate = std::max(1, m_Options.refreshRate);
}

HeadlessBackEnd::~HeadlessBackEnd()
{
    Close();
}

void HeadlessBackEnd::ScheduleEvent(uint64_t refreshIndex, HostLifecycleEvent event)
{
    // Stable: events of one refresh keep their order.
    auto at = std::upper_bound(m_Events.begin(), m_Events.end(), refreshIndex,
                               [](uint64_t index, const ScheduledEvent& e) { return index < e.refreshIndex; });
    m_Events.insert(at, ScheduledEvent{refreshIndex, event});
}

bool HeadlessBackEnd::Open(std::string* error)
{
    if (m_Open)
        return true;
    if (m_Options.graphics && !OpenEGLConnection(kEGLPlatformSurfaceless, nullptr, error))
        return false;
    m_Open = true;
    m_RefreshIndex = 0;
    m_Refreshed = false;
    return true;
}

void HeadlessBackEnd::Close()
{
    if (!m_Open)
        return;
    if (m_Options.graphics)
        CloseEGLConnection();
    m_Open = false;
}

void* HeadlessBackEnd::CreateNativeWindow(float, float)
{
    return nullptr;
}

void HeadlessBackEnd::DestroyNativeWindow(void*)
{
}

void HeadlessBackEnd::PumpEvents(LifecycleCallback callback, void* context)
{
    const uint64_t now = m_RefreshIndex;
    size_t due = 0;
    while (due < m_Events.size() && m_Events[due].refreshIndex <= now)
        ++due;
    // Handlers may schedule more events: take the due ones out first.
    std::vector<ScheduledEvent> events(m_Events.begin(), m_Events.begin() + due);
    m_Events.erase(m_Events.begin(), m_Events.begin() + due);
    for (const ScheduledEvent& e : events)
        callback(e.event, context);
    if (HostInputSink* sink = GetHostInputSink())
        sink->OnRefresh(now);
}

double HeadlessBackEnd::WaitForRefresh()
{
    // The first refresh is at time 0; the clock never waits for the wall clock.
    if (m_Refreshed)
        ++m_RefreshIndex;
    m_Refreshed = true;
    return double(m_RefreshIndex) / double(m_Options.refreshRate);
}

void* HeadlessBackEnd::CreateLayerSurface(GLLayer&, int width, int height)
{
    if (!IsEGLConnectionOpen())
        return nullptr;
    const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(GetEGLDisplayHandle(), GetEGLConfigHandle(), attributes);
    if (surface == EGL_NO_SURFACE)
    {
        std::fprintf(stderr, "[Host]Error: no %dx%d pbuffer: %s\n", width, height, DescribeEGLError().c_str());
        return nullptr;
    }
    return surface;
}

void HeadlessBackEnd::DestroyLayerSurface(void* surface)
{
    if (surface != nullptr && IsEGLConnectionOpen())
        eglDestroySurface(GetEGLDisplayHandle(), surface);
}
