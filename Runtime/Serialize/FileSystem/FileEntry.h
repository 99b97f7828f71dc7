#pragma once
// A resolved path: the path text (backslashes turned into "/") and the file system that serves it.
#include <cstdint>
#include "Runtime/Serialize/FileSystem/FileSystemTypes.h"

class FileSystemHandler;
class FileAccessorHandler;

class FileEntry
{
public:
    // The empty entry: no path, no handlers; every operation on it answers false or 0.
    FileEntry();
    // Resolves the path through the registry and lets the chosen file system attach it.
    explicit FileEntry(const char* path);
    FileEntry(const FileEntry& other);
    FileEntry& operator=(const FileEntry& other) { Assign(other); return *this; }
    ~FileEntry();

    // Copies path and handlers, clears file and lastError, re-attaches.
    void Assign(const FileEntry& other);
    // Rebinds the entry to another path, as construction does.
    void SetPath(const char* path);

    const char* Path() const { return path; }
    bool IsOpen() const { return file != nullptr; }

    // Public state that the file systems set directly.
    char path[kMaxPathLength];
    FileSystemHandler* fileSystem;
    FileAccessorHandler* accessor;
    void* file;
    int32_t lastError;
};
