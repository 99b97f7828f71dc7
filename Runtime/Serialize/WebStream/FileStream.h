#pragma once
// Receives the data section of one web-stream container piece by piece and turns it into a
// folder of contained files. Kinds: 0 compressed in memory, 1 compressed into the download
// cache, 2 uncompressed in memory, 3 uncompressed into the download cache.
#include <cstdint>
#include <string>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Serialize/WebStream/WebStreamHeader.h"

enum FileStreamKind
{
    kCompressedFileStreamMemory = 0,
    kCompressedFileStreamDiskCache = 1,
    kUncompressedFileStream = 2,
    kUncompressedFileStreamDiskCache = 3,
};

class FileStream
{
public:
    explicit FileStream(uint32_t expectedChecksum);
    virtual ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    virtual void Feed(const uint8_t* data, uint32_t length) = 0;
    // Once, when the whole container was handed over; the error text says what failed.
    virtual void Finish() = 0;
    // Feed and Finish do nothing afterwards.
    virtual void Abort() = 0;
    virtual int GetKind() const = 0;
    virtual uint32_t GetExpectedLength() const = 0;
    virtual uint32_t GetProcessedLength() const = 0;
    virtual void AddFile(const std::string& name, uint32_t start, uint32_t end);

    void BeginChecksum();
    void UpdateChecksum(const void* data, uint32_t length);
    // True without an expected checksum; else compares and sets the error text on a difference.
    bool VerifyChecksum();

    const std::string& GetErrorText() const { return m_ErrorText; }
    void SetErrorText(const std::string& text) { m_ErrorText = text; }
    void ClearErrorText() { m_ErrorText.clear(); }

    // Read and changed under the entry lock.
    Mutex& GetEntryLock() { return m_EntryLock; }
    dynamic_array<WebStreamFileEntry>& GetEntries() { return m_Entries; }
    const dynamic_array<WebStreamFileEntry>& GetEntries() const { return m_Entries; }

protected:
    dynamic_array<WebStreamFileEntry> m_Entries{kMemFile};
    Mutex m_EntryLock;
    std::string m_ErrorText;
    uint32_t m_ExpectedChecksum;
    uint32_t m_Checksum;
};
