#pragma once
// The engine's own string and yes/no preferences, kept in the store the host installs (the
// shell's is its standard user-defaults store). Only a value stored as a string counts.
#include <string>

// Where the preferences are kept.
class PreferenceStore
{
public:
    virtual ~PreferenceStore() = default;
    // False when the key holds no string.
    virtual bool GetString(const std::string& key, std::string& value) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Puts what it holds on disk; false with the reason when that fails. A store kept in
    // memory only has nothing to put there.
    virtual bool Save(std::string& error) = 0;
};

// The store from now on; null removes it. Installed before anything reads a preference and
// removed before the store goes. Without one a get answers the default and a set is
// refused with an error.
void SetPreferenceStore(PreferenceStore* store);
PreferenceStore* GetPreferenceStore();

// The stored string, or an empty string.
std::string GetStringPreference(const char* key);
// Stores the value and puts it on disk at once; a failed write is logged.
void SetStringPreference(const char* key, const char* value);

// True for a stored "yes", false for "no", the default for anything else.
bool GetBoolPreference(const char* key, bool defaultValue);
// Stores "yes" or "no".
void SetBoolPreference(const char* key, bool value);
