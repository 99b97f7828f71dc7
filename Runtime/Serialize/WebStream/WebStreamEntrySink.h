#pragma once
// Where a file stream puts the folder and the contained files of a container. The stream
// decides names, order and offsets; the sink only stores. Paths are the sink's own (a memory
// folder such as "mem:/CAB-x", or a folder on disk).
#include <cstdint>
#include <string>

class WebStreamEntrySink
{
public:
    enum WriteResult
    {
        kWriteOK = 0,
        kWriteCreateFailed, // the file could not be made with room for its size
        kWriteOpenFailed,
        kWriteFailed,
    };

    virtual ~WebStreamEntrySink() = default;

    // True when a file or folder exists at the path.
    virtual bool Exists(const std::string& path) = 0;
    // Creates the folder and its parents; true when it exists afterwards.
    virtual bool CreateFolder(const std::string& path) = 0;
    // Bytes of one contained file, folder + "/" + name. The first call for a file opens it
    // (size is the file's whole length); the call with finished closes it.
    virtual WriteResult WriteEntry(const std::string& folder, const std::string& name, uint32_t size,
                                   uint32_t offset, const void* bytes, uint32_t length, bool finished) = 0;
    // Closes a file left open by an unfinished stream.
    virtual void CloseEntry(const std::string& folder, const std::string& name) = 0;
    // "__lock" in the folder, held while the stream writes; false when it cannot be opened.
    virtual bool AcquireFolderLock(const std::string& folder) = 0;
    // Closes the lock and deletes its file.
    virtual void ReleaseFolderLock(const std::string& folder) = 0;
    // Deletes a file or a folder with everything below it.
    virtual bool Delete(const std::string& path) = 0;
};
