#pragma once
// A stand-in transfer pass for the object-model tests: records each visited field (name,
// kind, meta flags) in order, and as a read pass supplies stored values by field name.
// A field without a stored value is left as it is, as a layout-tolerant read does.
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/TagManager.h"

namespace objecttest
{
class RecordingTransfer
{
public:
    struct Field
    {
        std::string name;
        std::string kind;
        int metaFlags;
        bool operator==(const Field& other) const
        {
            return name == other.name && kind == other.kind && metaFlags == other.metaFlags;
        }
    };

    explicit RecordingTransfer(bool reading = false, int storedVersion = 0)
        : m_Reading(reading), m_StoredVersion(storedVersion)
    {
    }

    bool IsReading() const { return m_Reading; }
    void SetVersion(int version) { declaredVersion = version; }
    // Only a read of data stored with an older version answers true.
    bool IsOldVersion(int version) const { return m_Reading && m_StoredVersion == version; }

    void Transfer(std::string& value, const char* name, int metaFlags = 0)
    {
        Record(name, "string", metaFlags);
        if (m_Reading)
        {
            auto it = strings.find(name);
            if (it != strings.end())
                value = it->second;
        }
        else
        {
            strings[name] = value;
        }
    }
    void Transfer(uint32_t& value, const char* name, int metaFlags = 0)
    {
        Record(name, "unsigned int", metaFlags);
        if (m_Reading)
        {
            auto it = numbers.find(name);
            if (it != numbers.end())
                value = it->second;
        }
        else
        {
            numbers[name] = value;
        }
    }
    void Transfer(std::vector<std::string>& value, const char* name, int metaFlags = 0)
    {
        Record(name, "vector of string", metaFlags);
        if (m_Reading)
        {
            auto it = lists.find(name);
            if (it != lists.end())
                value = it->second;
        }
        else
        {
            lists[name] = value;
        }
    }
    void Transfer(std::vector<SortingLayerEntry>& value, const char* name, int metaFlags = 0)
    {
        Record(name, "vector of SortingLayerEntry", metaFlags);
        if (m_Reading)
        {
            auto it = sortingLayers.find(name);
            if (it != sortingLayers.end())
                value = it->second;
        }
        else
        {
            sortingLayers[name] = value;
        }
    }

    int declaredVersion = 0;
    std::vector<Field> fields;
    std::map<std::string, std::string> strings;
    std::map<std::string, uint32_t> numbers;
    std::map<std::string, std::vector<std::string>> lists;
    std::map<std::string, std::vector<SortingLayerEntry>> sortingLayers;

private:
    void Record(const char* name, const char* kind, int metaFlags)
    {
        fields.push_back({name, kind, metaFlags});
    }

    bool m_Reading;
    int m_StoredVersion;
};
} // namespace objecttest
