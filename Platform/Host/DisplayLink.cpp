#include "Platform/Host/DisplayLink.h"
#include <algorithm>
#include <vector>

namespace
{
std::vector<DisplayLink*>& Links()
{
    static std::vector<DisplayLink*> links;
    return links;
}
} // namespace

DisplayLink::DisplayLink(std::function<void()> action) : m_Action(std::move(action))
{
}

DisplayLink::~DisplayLink()
{
    RemoveFromRunLoop();
}

void DisplayLink::SetFrameInterval(int interval)
{
    m_FrameInterval = std::max(1, interval);
}

void DisplayLink::AddToRunLoop()
{
    if (m_Added)
        return;
    m_Added = true;
    Links().push_back(this);
}

void DisplayLink::RemoveFromRunLoop()
{
    if (!m_Added)
        return;
    m_Added = false;
    Links().erase(std::remove(Links().begin(), Links().end(), this), Links().end());
}

void DisplayLink::OnRefresh(uint64_t refreshIndex)
{
    // An action may add or remove links.
    const std::vector<DisplayLink*> links = Links();
    for (DisplayLink* link : links)
    {
        if (std::find(Links().begin(), Links().end(), link) != Links().end())
            link->Refresh(refreshIndex);
    }
}

void DisplayLink::Refresh(uint64_t refreshIndex)
{
    if (m_Paused)
        return;
    if (m_HasFired && refreshIndex - m_LastFired < uint64_t(m_FrameInterval))
        return;
    m_HasFired = true;
    m_LastFired = refreshIndex;
    if (m_Action)
        m_Action();
}
