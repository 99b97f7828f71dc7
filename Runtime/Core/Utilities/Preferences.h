#pragma once
// The engine's own string and yes/no preferences, kept in the standard user-defaults
// store. Only a value stored as a string counts.
#include <string>

// The stored string, or an empty string.
std::string GetStringPreference(const char* key);
void SetStringPreference(const char* key, const char* value);

// True for a stored "yes", false for "no", the default for anything else.
bool GetBoolPreference(const char* key, bool defaultValue);
// Stores "yes" or "no".
void SetBoolPreference(const char* key, bool value);
