#pragma once
// A file system: the file operations plus the name-level ones (listing, creating, deleting...).
#include <string>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/FileSystem/FileAccessorHandler.h"

class FileSystemHandler : public FileAccessorHandler
{
public:
    // Asked of mounted file systems only.
    virtual bool ServesPath(const char* path) const = 0;
    virtual std::string ToAbsolutePath(const char* path) const = 0;
    virtual bool IsAbsolutePath(const char* path) const = 0;
    // Binds the entry; a redirecting file system may rewrite the path and hand it on.
    virtual void AttachEntry(FileEntry& entry) = 0;
    virtual void DetachEntry(FileEntry& entry) = 0;
    virtual const char* Name() const = 0;
    virtual bool ParentDirectory(const char* path, std::string& out) const = 0;
    virtual const char* FileName(const char* path) const = 0;

    virtual bool IsDirectory(FileEntry& entry) = 0;
    virtual bool IsSymbolicLink(FileEntry& entry) = 0;
    virtual FileTime LastModified(FileEntry& entry) = 0;
    // A file (or, for a directory, any file below it) held by a writer.
    virtual bool IsLocked(FileEntry& entry) = 0;
    virtual bool SetFileFlags(FileEntry& entry, uint32_t mask, uint32_t values) = 0;
    virtual bool CreateFile(FileEntry& entry) = 0;
    // One directory; its parent must exist.
    virtual bool MakeDirectory(FileEntry& entry) = 0;
    virtual bool Delete(FileEntry& entry, bool recursive) = 0;
    virtual bool DeleteRecursive(FileEntry& entry) = 0;
    virtual bool ResolveSymbolicLink(FileEntry& entry, FileEntry& target) = 0;
    virtual bool Copy(FileEntry& from, FileEntry& to) = 0;
    virtual bool Move(FileEntry& from, FileEntry& to) = 0;
    // Appends the directory's entries; `unused` is read by no file system.
    virtual bool Enumerate(FileEntry& entry, dynamic_array<FileEntryInfo>& list, bool recursive, const void* unused,
                           uint32_t filter) = 0;
    virtual bool Exists(FileEntry& entry) = 0;
};

// The text after the last "/", else after the last "\\", else the whole path.
const char* FileNameOfPath(const char* path);
