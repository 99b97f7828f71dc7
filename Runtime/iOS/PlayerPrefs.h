#pragma once
// The player preferences: 32-bit integers, 32-bit floats and strings by key, kept straight
// in the standard user-defaults store (no copy of their own), under the key as given: "a@b"
// and "a_b" are two entries. Any thread.
#include <cstdint>
#include <string>

namespace PlayerPrefs
{
// A write replaces a value of any type under the key; false when the store cannot keep it
// (its file could not be read and will not be overwritten), the value then lasting only
// for this run.
bool SetInt(const std::string& key, int32_t value);
bool SetFloat(const std::string& key, float value);
bool SetString(const std::string& key, const std::string& value);

// The stored value when it has the asked type, else the default; nothing is converted.
int32_t GetInt(const std::string& key, int32_t defaultValue);
float GetFloat(const std::string& key, float defaultValue);
std::string GetString(const std::string& key, const std::string& defaultValue);

// True for a value of any type.
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);

// Writes the store to disk; a failure is logged and answers false. A store kept in memory
// only (no folder given) has nothing to write and answers true.
bool Sync();
} // namespace PlayerPrefs
