#include "Platform/Host/InfoDictionary.h"
#include <algorithm>

InfoDictionary& GetMainBundleInfo()
{
    static InfoDictionary info;
    return info;
}

const InfoDictionary::Entry* InfoDictionary::Find(const std::string& key) const
{
    ++m_Reads;
    for (const Entry& entry : m_Entries)
        if (entry.key == key)
            return &entry;
    return nullptr;
}

InfoDictionary::Entry& InfoDictionary::Put(const std::string& key, Kind kind)
{
    Remove(key);
    m_Entries.push_back(Entry{key, kind, 0, {}});
    return m_Entries.back();
}

bool InfoDictionary::Has(const std::string& key) const
{
    return Find(key) != nullptr;
}

bool InfoDictionary::GetBool(const std::string& key, bool& value) const
{
    const Entry* entry = Find(key);
    if (entry == nullptr || entry->kind != kBool)
        return false;
    value = entry->number != 0;
    return true;
}

bool InfoDictionary::GetInt(const std::string& key, int& value) const
{
    const Entry* entry = Find(key);
    if (entry == nullptr || entry->kind != kInt)
        return false;
    value = entry->number;
    return true;
}

bool InfoDictionary::GetString(const std::string& key, std::string& value) const
{
    const Entry* entry = Find(key);
    if (entry == nullptr || entry->kind != kString)
        return false;
    value = entry->texts.front();
    return true;
}

bool InfoDictionary::GetStringList(const std::string& key, std::vector<std::string>& value) const
{
    const Entry* entry = Find(key);
    if (entry == nullptr || entry->kind != kStringList)
        return false;
    value = entry->texts;
    return true;
}

void InfoDictionary::SetBool(const std::string& key, bool value)
{
    Put(key, kBool).number = value ? 1 : 0;
}

void InfoDictionary::SetInt(const std::string& key, int value)
{
    Put(key, kInt).number = value;
}

void InfoDictionary::SetString(const std::string& key, const std::string& value)
{
    Put(key, kString).texts.push_back(value);
}

void InfoDictionary::SetStringList(const std::string& key, const std::vector<std::string>& value)
{
    Put(key, kStringList).texts = value;
}

void InfoDictionary::Remove(const std::string& key)
{
    m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(), [&key](const Entry& entry) { return entry.key == key; }),
                    m_Entries.end());
}

void InfoDictionary::Clear()
{
    m_Entries.clear();
    m_Reads = 0;
}
