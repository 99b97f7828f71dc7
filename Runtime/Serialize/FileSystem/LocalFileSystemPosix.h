#pragma once
// The local file system over the POSIX file interface: C streams, stat, mkdir, rename, readdir, flock.
#include "Runtime/Serialize/FileSystem/LocalFileSystemHandler.h"

class LocalFileSystemPosix : public LocalFileSystemHandler
{
public:
    bool Open(FileEntry& entry, FileOpenMode mode, uint32_t flags) override;
    bool ReadAt(FileEntry& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* read) override;
    bool Read(FileEntry& entry, uint64_t size, void* buffer, uint64_t* read) override;
    bool WriteAt(FileEntry& entry, uint64_t position, uint64_t size, const void* buffer,
                 uint64_t* written) override;
    // Fails on a stream error and on a short write.
    bool Write(FileEntry& entry, uint64_t size, const void* buffer, uint64_t* written) override;
    bool Close(FileEntry& entry) override;
    bool Seek(FileEntry& entry, int64_t offset, FileSeekOrigin origin) override;
    uint64_t Position(FileEntry& entry) override;
    bool SetLength(FileEntry& entry, uint64_t size) override;
    uint64_t Size(FileEntry& entry) override;

    bool ServesPath(const char* path) const override;
    // Relative paths are joined to the registry's current directory.
    std::string ToAbsolutePath(const char* path) const override;
    bool IsAbsolutePath(const char* path) const override;
    void AttachEntry(FileEntry& entry) override;
    void DetachEntry(FileEntry& entry) override;
    const char* Name() const override;
    bool ParentDirectory(const char* path, std::string& out) const override;
    const char* FileName(const char* path) const override;

    bool IsDirectory(FileEntry& entry) override;
    bool IsSymbolicLink(FileEntry& entry) override;
    FileTime LastModified(FileEntry& entry) override;
    bool IsLocked(FileEntry& entry) override;
    bool SetFileFlags(FileEntry& entry, uint32_t mask, uint32_t values) override;
    bool CreateFile(FileEntry& entry) override;
    bool MakeDirectory(FileEntry& entry) override;
    bool Delete(FileEntry& entry, bool recursive) override;
    bool DeleteRecursive(FileEntry& entry) override;
    bool ResolveSymbolicLink(FileEntry& entry, FileEntry& target) override;
    bool Copy(FileEntry& from, FileEntry& to) override;
    bool Move(FileEntry& from, FileEntry& to) override;
    bool Enumerate(FileEntry& entry, dynamic_array<FileEntryInfo>& list, bool recursive, const void* unused,
                   uint32_t filter) override;
    bool Exists(FileEntry& entry) override;
};
