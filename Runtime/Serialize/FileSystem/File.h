#pragma once
// One file kept open across calls, with the position after its last positional read or write.
#include <cstdint>
#include "Runtime/Serialize/FileSystem/FileSystemTypes.h"

class FileEntry;
class FileAccessor;

class File
{
public:
    enum
    {
        // Open flag: retry for a while a file that another writer briefly holds.
        kRetryOpen = 2,
        kOpenAttempts = 5
    };

    File();
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool Open(const char* path, FileOpenMode mode, uint32_t flags);
    bool Open(const FileEntry& entry, FileOpenMode mode, uint32_t flags);
    // Answers the bytes read (0 on failure); the position becomes position + that count.
    uint64_t Read(uint64_t position, void* buffer, uint32_t size);
    // True when every byte was written.
    bool Write(const void* buffer, uint32_t size);
    bool Write(uint64_t position, const void* buffer, uint32_t size);
    // Logs "Closing file <path>" when the close failed; closing a closed file is true.
    bool Close();
    bool IsOpen() const { return m_Entry != nullptr && m_Accessor != nullptr; }
    uint64_t Position() const { return m_Position; }
    // Null when closed.
    const FileEntry* Entry() const { return m_Entry; }

private:
    void Release();

    FileEntry* m_Entry;
    FileAccessor* m_Accessor;
    uint64_t m_Position;
};
