#pragma once
// The application's information property list: typed values by key (booleans, integers,
// texts, lists of texts) that the shell reads at launch. The application package sets
// them; a key may be absent. Main thread only.
#include <string>
#include <vector>

class InfoDictionary
{
public:
    bool Has(const std::string& key) const;
    // False when the key is absent or holds another kind of value.
    bool GetBool(const std::string& key, bool& value) const;
    bool GetInt(const std::string& key, int& value) const;
    bool GetString(const std::string& key, std::string& value) const;
    bool GetStringList(const std::string& key, std::vector<std::string>& value) const;

    void SetBool(const std::string& key, bool value);
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void SetStringList(const std::string& key, const std::vector<std::string>& value);
    void Remove(const std::string& key);
    void Clear();

    // Lookups so far, for callers that read once per process.
    int GetReadCount() const { return m_Reads; }

private:
    enum Kind
    {
        kBool,
        kInt,
        kString,
        kStringList,
    };
    struct Entry
    {
        std::string key;
        Kind kind;
        int number;
        std::vector<std::string> texts;
    };
    const Entry* Find(const std::string& key) const;
    Entry& Put(const std::string& key, Kind kind);

    std::vector<Entry> m_Entries;
    mutable int m_Reads = 0;
};

// The main bundle's dictionary.
InfoDictionary& GetMainBundleInfo();
