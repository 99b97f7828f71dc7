#pragma once
// Serves paths that begin with "archive:/" by handing each entry to the file system where the
// archive's file really lies (a memory file, the download cache). Keys keep their letter case.
// The redirect table has its own lock, so entries may be built on any thread while redirects are added.
#include <string>
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Serialize/FileSystem/FileSystemHandler.h"

class AssetBundleFileSystem : public FileSystemHandler
{
public:
    explicit AssetBundleFileSystem(const char* root);
    ~AssetBundleFileSystem() override;
    AssetBundleFileSystem(const AssetBundleFileSystem&) = delete;
    AssetBundleFileSystem& operator=(const AssetBundleFileSystem&) = delete;

    // Mounts this file system the first time; a later target replaces an earlier one. Empty keys
    // and "<>" are reserved by the table and ignored.
    void AddRedirect(const char* path, const char* target);
    // The target registered for the path; false when there is none.
    bool FindRedirect(const char* path, std::string& target);
    std::string KeyOf(const char* path) const;

    bool Open(FileEntry& entry, FileOpenMode mode, uint32_t flags) override;
    bool ReadAt(FileEntry& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* read) override;
    bool Read(FileEntry& entry, uint64_t size, void* buffer, uint64_t* read) override;
    bool WriteAt(FileEntry& entry, uint64_t position, uint64_t size, const void* buffer,
                 uint64_t* written) override;
    bool Write(FileEntry& entry, uint64_t size, const void* buffer, uint64_t* written) override;
    bool Close(FileEntry& entry) override;
    bool Seek(FileEntry& entry, int64_t offset, FileSeekOrigin origin) override;
    uint64_t Position(FileEntry& entry) override;
    bool SetLength(FileEntry& entry, uint64_t size) override;
    uint64_t Size(FileEntry& entry) override;

    bool ServesPath(const char* path) const override;
    std::string ToAbsolutePath(const char* path) const override;
    bool IsAbsolutePath(const char* path) const override;
    // Rewrites the path to its target and lets the target's file system take the entry.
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

private:
    struct RedirectTable;

    RedirectTable* m_Redirects;
    Mutex m_Mutex;
    std::string m_Root;
    bool m_Mounted;
};

// Made on first use (not yet mounted); destroyed by the static clean-up at the runtime's stop.
AssetBundleFileSystem* GetAssetBundleFileSystem();
