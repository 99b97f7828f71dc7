#pragma once
// Files kept in memory under paths that contain the root text ("mem:" for the registry's instance).
// Keys are the text after the root without leading "/", with A-Z lowered, so letter case does not
// tell files apart. One lock guards the node table; file bytes have their own locks.
#include <map>
#include <string>
#include "Runtime/Core/Allocator/STLAllocator.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Serialize/FileSystem/FileSystemHandler.h"

struct MemoryFileNode;

class MemoryFileSystem : public FileSystemHandler
{
public:
    explicit MemoryFileSystem(const char* root);
    ~MemoryFileSystem() override;
    MemoryFileSystem(const MemoryFileSystem&) = delete;
    MemoryFileSystem& operator=(const MemoryFileSystem&) = delete;

    // Readers share a file; a writer may open a file being read; nobody opens a file being written.
    bool Open(FileEntry& entry, FileOpenMode mode, uint32_t flags) override;
    bool ReadAt(FileEntry& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* read) override;
    bool Read(FileEntry& entry, uint64_t size, void* buffer, uint64_t* read) override;
    bool WriteAt(FileEntry& entry, uint64_t position, uint64_t size, const void* buffer,
                 uint64_t* written) override;
    bool Write(FileEntry& entry, uint64_t size, const void* buffer, uint64_t* written) override;
    // True when nothing is open, as every file system answers.
    bool Close(FileEntry& entry) override;
    bool Seek(FileEntry& entry, int64_t offset, FileSeekOrigin origin) override;
    uint64_t Position(FileEntry& entry) override;
    bool SetLength(FileEntry& entry, uint64_t size) override;
    uint64_t Size(FileEntry& entry) override;

    bool ServesPath(const char* path) const override;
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

    // Gives the path's node (made when missing) new single-block data from the arguments.
    bool CreateSingleBlockFile(const char* path, void* pointer, uint64_t length, bool takeOwnership);
    // True when only the root node is left.
    bool HoldsOnlyRoot();
    std::string KeyOf(const char* path) const;

private:
    typedef std::map<std::string, MemoryFileNode*, std::less<std::string>,
                     STLAllocator<std::pair<const std::string, MemoryFileNode*>, kMemFile>>
        NodeMap;

    MemoryFileNode* FindNode(const std::string& key);
    MemoryFileNode* FindOrCreateNode(const std::string& key, bool isFile, bool withData);
    void FreeNode(MemoryFileNode* node);

    NodeMap m_Nodes;
    mutable Mutex m_Mutex;
    std::string m_Root;
};
