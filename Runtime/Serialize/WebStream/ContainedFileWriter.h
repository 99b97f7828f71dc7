#pragma once
// Writes the contained files of a container from chunks of its uncompressed data: collects
// the directory first, then writes each file's bytes as they arrive, one file open at a time.
// Shared by the compressed and the uncompressed file streams.
#include <cstdint>
#include <string>
#include "Runtime/Core/Containers/dynamic_array.h"

class FileStream;
class WebStreamEntrySink;

class ContainedFileWriter
{
public:
    // createFolder names and makes the stream's folder once the directory is known (and sets
    // the stream's error text when it cannot).
    typedef bool (*CreateFolderFunction)(FileStream& stream, ContainedFileWriter& writer);

    ContainedFileWriter(FileStream& stream, CreateFolderFunction createFolder);
    ~ContainedFileWriter();
    ContainedFileWriter(const ContainedFileWriter&) = delete;
    ContainedFileWriter& operator=(const ContainedFileWriter&) = delete;

    void SetSink(WebStreamEntrySink* sink) { m_Sink = sink; }
    WebStreamEntrySink* GetSink() const { return m_Sink; }

    // One chunk at position of the uncompressed data, whose whole length is expectedLength.
    void Write(const uint8_t* chunk, uint32_t length, uint32_t position, uint32_t expectedLength);

    const std::string& GetFolderPath() const { return m_FolderPath; }
    void SetFolderPath(const std::string& path) { m_FolderPath = path; }
    bool IsDirectoryParsed() const { return m_DirectoryParsed; }
    uint32_t GetBytesWritten() const { return m_BytesWritten; }
    void AddBytesWritten(uint32_t bytes) { m_BytesWritten += bytes; }
    // The lock of the folder was given back (the folder is finished).
    void ReleaseFolderLock();
    // Removes what an unfinished stream wrote: open file, lock, finished files and the folder.
    void DiscardFolder();

private:
    bool ReadDirectory(const uint8_t* chunk, uint32_t length, uint32_t expectedLength);
    void WriteEntries(const uint8_t* chunk, uint32_t length, uint32_t position);

    FileStream& m_Stream;
    CreateFolderFunction m_CreateFolder;
    WebStreamEntrySink* m_Sink = nullptr;
    std::string m_FolderPath;
    std::string m_OpenName;
    uint32_t m_BytesWritten = 0;
    dynamic_array<uint8_t> m_Directory{kMemFile};
    bool m_DirectoryParsed = false;
    bool m_HoldsLock = false;
};
