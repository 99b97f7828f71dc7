#include "Runtime/Serialize/Remapper.h"
#include <limits>
#include "Runtime/Core/BaseClasses/DenseIntHashTable.h"

namespace
{
// Keeps window IDs inside the positive 32-bit range.
constexpr int64_t kLargestWindowPathID = 0x1FFFFFFF;

// The table's markers: file indices are never negative.
constexpr ObjectLocation kEmptyLocation{std::numeric_limits<int32_t>::min(), 0};
constexpr ObjectLocation kDeletedLocation{std::numeric_limits<int32_t>::min() + 1, 0};

struct LocationHash
{
    size_t operator()(const ObjectLocation& location) const
    {
        // Path IDs of one file are often consecutive: mixed so that every bit spreads.
        uint64_t h = uint64_t(location.pathID) ^ (uint64_t(uint32_t(location.fileIndex)) << 40);
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53ull;
        h ^= h >> 33;
        return size_t(h);
    }
};
} // namespace

struct Remapper::Tables
{
    google::dense_hash_map<ObjectLocation, InstanceID, LocationHash, std::equal_to<ObjectLocation>,
                           DenseIntHashTableAllocator<std::pair<const ObjectLocation, InstanceID>>>
        locationToID;
    DenseIntHashTable<ObjectLocation> idToLocation;

    Tables()
    {
        locationToID.set_empty_key(kEmptyLocation);
        locationToID.set_deleted_key(kDeletedLocation);
    }
};

Remapper::Remapper() : m_Tables(ORVEX_NEW(Tables, kMemSerialization)())
{
}

Remapper::~Remapper()
{
    ORVEX_DELETE(m_Tables, kMemSerialization);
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
    if (location.fileIndex < 0)
        return 0;
    if (IsInWindow(location.fileIndex, location.pathID))
        return m_WindowBase + InstanceID(2 * location.pathID);
    auto inserted = m_Tables->locationToID.insert(std::make_pair(location, m_Counter + 2));
    if (!inserted.second)
        return inserted.first->second;
    m_Counter += 2;
    m_Tables->idToLocation.Insert(m_Counter, location);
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
    const ObjectLocation* found = m_Tables->idToLocation.Find(instanceID);
    if (found == nullptr)
    {
        location = ObjectLocation();
        return false;
    }
    location = *found;
    return true;
}

void Remapper::Remove(InstanceID instanceID)
{
    const ObjectLocation* found = m_Tables->idToLocation.Find(instanceID);
    if (found == nullptr)
        return;
    m_Tables->locationToID.erase(*found);
    m_Tables->idToLocation.Erase(instanceID);
}

void Remapper::Reserve(size_t count)
{
    m_Tables->locationToID.resize(m_Tables->locationToID.size() + count);
    m_Tables->idToLocation.Grow(count);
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
