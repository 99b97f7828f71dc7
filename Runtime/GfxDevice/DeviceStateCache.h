#pragma once
// State records interned by the bytes of their description: one record per distinct
// description, at an address that stays valid for the cache's lifetime.
#include <cstdint>
#include <cstring>
#include <map>

template <class Record, class Desc>
class DeviceStateCache
{
public:
    // The record for the description; `created` tells whether this call made it, in which case
    // only its sourceState is set and the rest is the caller's to fill in.
    Record& Intern(const Desc& desc, bool& created)
    {
        Key key;
        std::memcpy(key.bytes, &desc, sizeof(key.bytes));
        auto inserted = m_Records.try_emplace(key);
        created = inserted.second;
        if (created)
            inserted.first->second.sourceState = desc;
        return inserted.first->second;
    }

    Record& Intern(const Desc& desc)
    {
        bool created;
        return Intern(desc, created);
    }

private:
    struct Key
    {
        uint8_t bytes[sizeof(Desc)];
        bool operator<(const Key& other) const { return std::memcmp(bytes, other.bytes, sizeof(bytes)) < 0; }
    };
    std::map<Key, Record> m_Records;
};
