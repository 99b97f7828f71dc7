#include "Runtime/Serialize/Remapper.h"

namespace
{
// Keeps window IDs inside the positive 32-bit range.
constexpr int64_t kLargestWindowPathID = 0x1FFFFFFF;
}

bool Remapper::IsInWindow(int32_t fileIndex, int64_t pathID) const
{
    // Only path IDs the window was sized for: two path IDs that share their low word must
    // not share an instance ID, so anything larger goes through the maps.
    return m_WindowFileIndex != -1 && fileIndex == m_WindowFileIndex && pathID > 0 &&
           m_WindowBase + 2 * pathID <= int64_t(m_WindowEnd);
}

InstanceID Remapper::LocationToInstanceID(const ObjectLocation& location)
{
    if (location.fileIndex == -1)
        return 0;
    if (IsInWindow(location.fileIndex, location.pathID))
        return m_WindowBase + InstanceID(2 * location.pathID);
    auto found = m_LocationToID.find(location);
    if (found != m_LocationToID.end())
        return found->second;
    m_Counter += 2;
    m_LocationToID.emplace(location, m_Counter);
    m_IDToLocation.emplace(m_Counter, location);
    return m_Counter;
}

bool Remapper::InstanceIDToLocation(InstanceID instanceID, ObjectLocation& location) const
{
    if (m_WindowFileIndex != -1 && instanceID >= m_WindowBase && instanceID <= m_WindowEnd)
    {
        location.fileIndex = m_WindowFileIndex;
        location.pathID = (instanceID - m_WindowBase) / 2;
        return true;
    }
    auto found = m_IDToLocation.find(instanceID);
    if (found == m_IDToLocation.end())
    {
        location = ObjectLocation();
        return false;
    }
    location = found->second;
    return true;
}

void Remapper::Remove(InstanceID instanceID)
{
    auto found = m_IDToLocation.find(instanceID);
    if (found == m_IDToLocation.end())
        return;
    m_LocationToID.erase(found->second);
    m_IDToLocation.erase(found);
}

InstanceID Remapper::OpenWindow(int32_t fileIndex, int64_t highestPathID)
{
    if (highestPathID < 0)
        highestPathID = 0;
    if (highestPathID > kLargestWindowPathID)
        highestPathID = kLargestWindowPathID;
    const InstanceID span = InstanceID(2 * highestPathID);
    m_WindowBase = m_Counter + 2;
    m_Counter = m_WindowBase + span;
    m_WindowEnd = m_WindowBase + span;
    m_WindowFileIndex = fileIndex;
    return m_WindowBase;
}

void Remapper::CloseWindow()
{
    m_WindowBase = 0;
    m_WindowEnd = 0;
    m_WindowFileIndex = -1;
}

void Remapper::RaiseCounter(InstanceID lowest)
{
    if (m_Counter < lowest)
        m_Counter = lowest;
}
