#pragma once
// A small map that keeps its keys in insertion order; setting a key already there replaces
// its value in place. Lookups are linear: the framework's maps hold a handful of entries.
#include <cstddef>
#include <utility>
#include <vector>

namespace kvinternal
{
template <class K, class V> class OrderedMap
{
public:
    typedef std::pair<K, V> Entry;
    typedef typename std::vector<Entry>::iterator iterator;
    typedef typename std::vector<Entry>::const_iterator const_iterator;

    V* Find(const K& key)
    {
        for (Entry& entry : m_Entries)
            if (entry.first == key)
                return &entry.second;
        return nullptr;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }
    void Set(const K& key, V value)
    {
        if (V* found = Find(key))
            *found = std::move(value);
        else
            m_Entries.emplace_back(key, std::move(value));
    }
    // Adds at the end; the key must not be there yet.
    void Append(const K& key, V value) { m_Entries.emplace_back(key, std::move(value)); }
    bool Remove(const K& key)
    {
        for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it)
            if (it->first == key)
            {
                m_Entries.erase(it);
                return true;
            }
        return false;
    }
    void Clear() { m_Entries.clear(); }
    size_t Size() const { return m_Entries.size(); }
    bool Empty() const { return m_Entries.empty(); }
    iterator begin() { return m_Entries.begin(); }
    iterator end() { return m_Entries.end(); }
    const_iterator begin() const { return m_Entries.begin(); }
    const_iterator end() const { return m_Entries.end(); }

private:
    std::vector<Entry> m_Entries;
};
} // namespace kvinternal
