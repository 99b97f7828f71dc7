#pragma once
// The process-wide registry of file systems: the local one, the memory one and the mount list.
// Lookups may run on any thread (the asynchronous reader builds entries on its own); the mount
// list and the current directory are guarded by one lock.
#include <string>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Serialize/FileSystem/FileSystemTypes.h"

class FileEntry;
class FileSystemHandler;
class LocalFileSystemiPhone;
class MemoryFileSystem;

class FileSystem
{
public:
    FileSystem();
    // Destroys the local and memory file systems; mounted ones it does not own are left alone.
    ~FileSystem();
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    // The last mounted file system that serves the path, else the local one.
    FileSystemHandler* FindHandler(const char* path);
    // Null is ignored; a handler may be mounted more than once.
    void Mount(FileSystemHandler* handler);
    // Removes every occurrence, keeping the order of the rest.
    void Unmount(FileSystemHandler* handler);
    bool IsMounted(const FileSystemHandler* handler);
    MemoryFileSystem* MountMemoryFileSystem();
    LocalFileSystemiPhone* Local() { return m_Local; }
    MemoryFileSystem* Memory() { return m_Memory; }

    std::string ToAbsolutePath(const char* path);
    bool IsAbsolutePath(const char* path);
    // Answers the previous current directory; at most 1039 bytes are kept.
    std::string SetCurrentDirectory(const char* path);
    std::string CurrentDirectory();

    bool Delete(const char* path, bool recursive);
    // Unmounts the memory file system when the deletion left it empty.
    bool DeleteEntry(FileEntry& entry, bool recursive);
    bool Enumerate(const char* path, dynamic_array<FileEntryInfo>& list, bool recursive, uint32_t filter);

private:
    LocalFileSystemiPhone* m_Local;
    MemoryFileSystem* m_Memory;
    dynamic_array<FileSystemHandler*> m_Mounted;
    char m_CurrentDirectory[kMaxPathLength];
    Mutex m_Mutex;
};

// Created by the engine runtime's start-up (or on first use before it) and destroyed at its stop.
FileSystem& GetFileSystem();
// Null before creation and after destruction.
FileSystem* GetFileSystemIfCreated();
