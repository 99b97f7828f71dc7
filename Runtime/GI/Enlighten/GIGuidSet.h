#pragma once
// A set of GI objects keyed by their identifier: appended to freely, put in key order and
// de-duplicated when next read, with a hash of its keys so that two sets compare by hash.
// Every entry type begins with its 16-byte Geo::GeoGuid key.
#include <algorithm>
#include <cstdint>
#include "Platform/GIKit/GeoGuid.h"
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Utilities/Hash128.h"
#include "Runtime/Core/Utilities/SpookyHash.h"

template <class Entry>
class GIGuidSet
{
public:
    GIGuidSet() : m_Entries(kMemGI) {}

    // The owner marks the set after appending (MarkChanged).
    void Append(const Entry& entry) { m_Entries.push_back(entry); }
    void AppendRange(const Entry* first, const Entry* last)
    {
        m_Entries.insert(m_Entries.end(), first, last);
    }
    void AssignRange(const Entry* first, const Entry* last)
    {
        m_Entries.clear();
        m_Entries.insert(m_Entries.end(), first, last);
    }
    void MarkChanged()
    {
        m_NeedsSort = true;
        m_HashStale = true;
    }

    const Entry* begin() { return Ordered().begin(); }
    const Entry* end() { return Ordered().end(); }
    const Entry& operator[](size_t i) { return Ordered()[i]; }
    size_t size() { return Ordered().size(); }
    bool empty() const { return m_Entries.empty(); }

    // The entry of key, or null.
    const Entry* Find(const Geo::GeoGuid& key)
    {
        dynamic_array<Entry>& entries = Ordered();
        const Entry* found = std::lower_bound(entries.begin(), entries.end(), key,
                                              [](const Entry& e, const Geo::GeoGuid& k) { return KeyOf(e) < k; });
        return found != entries.end() && KeyOf(*found) == key ? found : nullptr;
    }

    // SpookyHash of each key in order, chained from (0, 0); an empty set hashes to zero.
    Hash128 KeyHash()
    {
        if (m_HashStale)
        {
            Hash128 hash;
            for (const Entry& entry : Ordered())
                SpookyHash128(&entry, sizeof(Geo::GeoGuid), &hash.hashData.u64[0], &hash.hashData.u64[1]);
            m_KeyHash = hash;
            m_HashStale = false;
        }
        return m_KeyHash;
    }

    bool SameKeys(GIGuidSet& other)
    {
        const Hash128 a = KeyHash(), b = other.KeyHash();
        return a.hashData.u64[0] == b.hashData.u64[0] && a.hashData.u64[1] == b.hashData.u64[1];
    }

    void Clear()
    {
        m_Entries.clear();
        MarkChanged();
    }

private:
    static const Geo::GeoGuid& KeyOf(const Entry& entry) { return reinterpret_cast<const Geo::GeoGuid&>(entry); }

    dynamic_array<Entry>& Ordered()
    {
        if (m_NeedsSort)
        {
            if (m_Entries.size() >= 2)
            {
                std::sort(m_Entries.begin(), m_Entries.end(),
                          [](const Entry& a, const Entry& b) { return KeyOf(a) < KeyOf(b); });
                Entry* last = std::unique(m_Entries.begin(), m_Entries.end(),
                                          [](const Entry& a, const Entry& b) { return KeyOf(a) == KeyOf(b); });
                m_Entries.resize_uninitialized(size_t(last - m_Entries.begin()));
            }
            m_NeedsSort = false;
        }
        return m_Entries;
    }

    dynamic_array<Entry> m_Entries;
    bool m_NeedsSort = false;
    Hash128 m_KeyHash;
    bool m_HashStale = false;
};
