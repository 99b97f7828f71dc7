#include "ScriptAPI/StringDictionary.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"

namespace OrvexEngine
{
size_t StringDictionary::IndexOf(const ScriptString& key) const
{
    if (key.IsNull())
        throw ArgumentNullException("Value cannot be null.\nParameter name: key");
    size_t index = 0;
    while (index < m_Entries.size() && m_Entries[index].first.View() != key.View())
        ++index;
    return index;
}

void StringDictionary::set_Item(const ScriptString& key, const ScriptString& value)
{
    const size_t index = IndexOf(key);
    if (index < m_Entries.size())
        m_Entries[index].second = value;
    else
        m_Entries.emplace_back(key, value);
}

ScriptString StringDictionary::get_Item(const ScriptString& key) const
{
    const size_t index = IndexOf(key);
    if (index == m_Entries.size())
        throw KeyNotFoundException("The given key was not present in the dictionary.");
    return m_Entries[index].second;
}

bool StringDictionary::TryGetValue(const ScriptString& key, ScriptString* value) const
{
    const size_t index = IndexOf(key);
    if (index == m_Entries.size())
        return false;
    if (value != nullptr)
        *value = m_Entries[index].second;
    return true;
}

bool StringDictionary::ContainsKey(const ScriptString& key) const
{
    return IndexOf(key) < m_Entries.size();
}
} // namespace OrvexEngine
