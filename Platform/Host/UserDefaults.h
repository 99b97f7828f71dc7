#pragma once
// A file-backed user-defaults store: typed values (string, 32-bit integer, 32-bit float)
// by key. Writes are visible to reads at once; Synchronize puts them on disk. Any thread
// may use a store.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UserDefaults
{
public:
    enum ValueType
    {
        kValueNone,
        kValueString,
        kValueInteger,
        kValueFloat,
    };

    // Backed by the file at filePath; an empty path keeps the values in memory only.
    // Nothing is read until Load.
    explicit UserDefaults(const std::string& filePath = std::string());
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    std::string GetFilePath() const;
    // Takes effect for the next Load and Synchronize.
    void SetFilePath(const std::string& filePath);

    // Replaces the held values with the file's. A missing file gives an empty store.
    // A corrupt file is moved aside (the error names where it went) so that nothing in
    // it is lost, and the store starts empty. A file that cannot be read is left alone
    // and Synchronize refuses to write over it until a Load succeeds.
    bool Load(std::string* error);

    // Writes every value to the file through a temporary file and a rename, so the file
    // on disk is always either the old or the new one. Creates missing folders.
    bool Synchronize(std::string* error);

    // Writing a key replaces a value of any type under it. False when the value cannot
    // reach the disk (the file could not be read and will not be overwritten); it is still
    // held for this run.
    bool SetString(const std::string& key, const std::string& value);
    bool SetInteger(const std::string& key, int32_t value);
    bool SetFloat(const std::string& key, float value);

    // Each answers true only for a value stored with its own type; no conversion.
    bool GetString(const std::string& key, std::string* value) const;
    bool GetInteger(const std::string& key, int32_t* value) const;
    bool GetFloat(const std::string& key, float* value) const;

    ValueType GetType(const std::string& key) const;
    bool HasKey(const std::string& key) const;
    void RemoveKey(const std::string& key);
    size_t GetCount() const;
    // Every key, in byte order.
    std::vector<std::string> GetKeys() const;
    // Drops every value (the file keeps them until the next Synchronize).
    void Clear();

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};
