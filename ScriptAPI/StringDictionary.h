#pragma once
// Dictionary<string, string> as the web classes use it: keys compare by ordinal, a new key
// goes to the end and setting an existing key keeps its place, so enumeration follows the
// order of first insertion as the class library's dictionary does without removals.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptString.h"

namespace OrvexEngine
{
class StringDictionary
{
public:
    typedef std::pair<ScriptString, ScriptString> Entry;

    // The indexer's set; a null key raises ArgumentNullException.
    void set_Item(const ScriptString& key, const ScriptString& value);
    // The indexer's get; a missing key raises KeyNotFoundException.
    ScriptString get_Item(const ScriptString& key) const;
    bool TryGetValue(const ScriptString& key, ScriptString* value) const;
    bool ContainsKey(const ScriptString& key) const;
    int32_t get_Count() const { return static_cast<int32_t>(m_Entries.size()); }

    std::vector<Entry>::const_iterator begin() const { return m_Entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_Entries.end(); }

private:
    // The entry's index, or the count when the key is missing.
    size_t IndexOf(const ScriptString& key) const;
    std::vector<Entry> m_Entries;
};
} // namespace OrvexEngine
