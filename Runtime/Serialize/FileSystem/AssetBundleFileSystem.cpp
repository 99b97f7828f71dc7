#include "Runtime/Serialize/FileSystem/AssetBundleFileSystem.h"
#include <cstring>
#include <limits>
#include <sparsehash/dense_hash_map>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include "Runtime/Serialize/FileSystem/FileEntry.h"
#include "Runtime/Serialize/FileSystem/FileSystem.h"
#include "Runtime/Serialize/FileSystem/LocalFileSystemiPhone.h"

namespace
{
const char* const kEmptyKey = "";
const char* const kDeletedKey = "<>";

// The redirect table's string hash: h = h * 33 ^ c over the key's signed bytes, from 5381.
struct RedirectKeyHash
{
    size_t operator()(const std::string& key) const
    {
        uint32_t h = 5381;
        for (char c : key)
            h = (h * 33u) ^ static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
        return h;
    }
};

template <class T>
struct FileLabelAllocator
{
    typedef T value_type;
    typedef T* pointer;
    typedef const T* const_pointer;
    typedef T& reference;
    typedef const T& const_reference;
    typedef size_t size_type;
    typedef ptrdiff_t difference_type;

    template <class U>
    struct rebind
    {
        typedef FileLabelAllocator<U> other;
    };

    FileLabelAllocator() noexcept = default;
    template <class U>
    FileLabelAllocator(const FileLabelAllocator<U>&) noexcept
    {
    }

    pointer allocate(size_type count)
    {
        void* memory = AllocateWithLabel(count * sizeof(T), kMemFile, 16, __FILE__, __LINE__);
        if (memory == nullptr)
            throw std::bad_alloc();
        return static_cast<pointer>(memory);
    }
    void deallocate(pointer memory, size_type) noexcept { FreeWithLabelNoThrow(memory, kMemFile); }
    size_type max_size() const noexcept { return std::numeric_limits<size_type>::max() / sizeof(T); }

    template <class U>
    bool operator==(const FileLabelAllocator<U>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const FileLabelAllocator<U>&) const noexcept
    {
        return false;
    }
};

AssetBundleFileSystem* gAssetBundleFileSystem = nullptr;

void DestroyAssetBundleFileSystem(void*)
{
    AssetBundleFileSystem* fileSystem = gAssetBundleFileSystem;
    gAssetBundleFileSystem = nullptr;
    ORVEX_DELETE(fileSystem, kMemFile);
}
}

struct AssetBundleFileSystem::RedirectTable
{
    google::dense_hash_map<std::string, std::string, RedirectKeyHash, std::equal_to<std::string>,
                           FileLabelAllocator<std::pair<const std::string, std::string>>>
        map;
};

AssetBundleFileSystem* GetAssetBundleFileSystem()
{
    static Mutex creationMutex;
    Mutex::AutoLock lock(creationMutex);
    if (gAssetBundleFileSystem == nullptr)
    {
        gAssetBundleFileSystem = ORVEX_NEW(AssetBundleFileSystem, kMemFile)("archive:/");
        RegisterStaticInitCleanup(nullptr, DestroyAssetBundleFileSystem, 0, nullptr);
    }
    return gAssetBundleFileSystem;
}

AssetBundleFileSystem::AssetBundleFileSystem(const char* root)
    : m_Redirects(ORVEX_NEW(RedirectTable, kMemFile)()), m_Root(root), m_Mounted(false)
{
    m_Redirects->map.set_empty_key(kEmptyKey);
    m_Redirects->map.set_deleted_key(kDeletedKey);
}

AssetBundleFileSystem::~AssetBundleFileSystem()
{
    // A registry that still lists this file system must not reach it after it is gone.
    if (m_Mounted && GetFileSystemIfCreated() != nullptr)
        GetFileSystemIfCreated()->Unmount(this);
    ORVEX_DELETE(m_Redirects, kMemFile);
}

std::string AssetBundleFileSystem::KeyOf(const char* path) const
{
    const char* rest = std::strncmp(path, m_Root.c_str(), m_Root.size()) == 0 ? path + m_Root.size() : path;
    while (*rest == '/')
        ++rest;
    return rest;
}

void AssetBundleFileSystem::AddRedirect(const char* path, const char* target)
{
    std::string key = KeyOf(path);
    if (key.empty() || key == kDeletedKey)
        return;
    bool mount = false;
    {
        Mutex::AutoLock lock(m_Mutex);
        mount = !m_Mounted;
        m_Mounted = true;
        m_Redirects->map[key] = target;
    }
    if (mount)
        GetFileSystem().Mount(this);
}

bool AssetBundleFileSystem::FindRedirect(const char* path, std::string& target)
{
    std::string key = KeyOf(path);
    Mutex::AutoLock lock(m_Mutex);
    if (key.empty() || key == kDeletedKey)
        return false;
    auto found = m_Redirects->map.find(key);
    if (found == m_Redirects->map.end())
        return false;
    target = found->second;
    return true;
}

void AssetBundleFileSystem::AttachEntry(FileEntry& entry)
{
    std::string target;
    FileSystemHandler* handler = nullptr;
    if (FindRedirect(entry.path, target))
    {
        CopyPathText(entry.path, target.c_str());
        handler = GetFileSystem().FindHandler(entry.path);
    }
    // A target that is itself an archive path would send the entry round in a loop.
    if (handler == nullptr || handler == this)
        handler = GetFileSystem().Local();
    handler->AttachEntry(entry);
}

bool AssetBundleFileSystem::Open(FileEntry&, FileOpenMode, uint32_t) { return false; }
bool AssetBundleFileSystem::ReadAt(FileEntry&, uint64_t, uint64_t, void*, uint64_t*) { return false; }
bool AssetBundleFileSystem::Read(FileEntry&, uint64_t, void*, uint64_t*) { return false; }
bool AssetBundleFileSystem::WriteAt(FileEntry&, uint64_t, uint64_t, const void*, uint64_t*) { return false; }
bool AssetBundleFileSystem::Write(FileEntry&, uint64_t, const void*, uint64_t*) { return false; }
bool AssetBundleFileSystem::Close(FileEntry&) { return false; }
bool AssetBundleFileSystem::Seek(FileEntry&, int64_t, FileSeekOrigin) { return false; }
uint64_t AssetBundleFileSystem::Position(FileEntry&) { return 0; }
bool AssetBundleFileSystem::SetLength(FileEntry&, uint64_t) { return false; }
uint64_t AssetBundleFileSystem::Size(FileEntry&) { return 0; }

bool AssetBundleFileSystem::ServesPath(const char* path) const { return IsAbsolutePath(path); }

std::string AssetBundleFileSystem::ToAbsolutePath(const char* path) const
{
    if (IsAbsolutePath(path))
        return path;
    return PathAppendComponent(m_Root, path);
}

bool AssetBundleFileSystem::IsAbsolutePath(const char* path) const
{
    return std::strncmp(path, m_Root.c_str(), m_Root.size()) == 0;
}

void AssetBundleFileSystem::DetachEntry(FileEntry&) {}
const char* AssetBundleFileSystem::Name() const { return "ArchiveRedirect"; }
bool AssetBundleFileSystem::ParentDirectory(const char*, std::string&) const { return false; }
const char* AssetBundleFileSystem::FileName(const char*) const { return ""; }
bool AssetBundleFileSystem::IsDirectory(FileEntry&) { return false; }
bool AssetBundleFileSystem::IsSymbolicLink(FileEntry&) { return false; }
FileTime AssetBundleFileSystem::LastModified(FileEntry&) { return FileTime(); }
bool AssetBundleFileSystem::IsLocked(FileEntry&) { return false; }
bool AssetBundleFileSystem::SetFileFlags(FileEntry&, uint32_t, uint32_t) { return false; }
bool AssetBundleFileSystem::CreateFile(FileEntry&) { return false; }
bool AssetBundleFileSystem::MakeDirectory(FileEntry&) { return false; }
bool AssetBundleFileSystem::Delete(FileEntry&, bool) { return false; }

bool AssetBundleFileSystem::DeleteRecursive(FileEntry& entry)
{
    Delete(entry, true);
    return true;
}

bool AssetBundleFileSystem::ResolveSymbolicLink(FileEntry&, FileEntry&) { return false; }
bool AssetBundleFileSystem::Copy(FileEntry&, FileEntry&) { return false; }
bool AssetBundleFileSystem::Move(FileEntry&, FileEntry&) { return false; }
bool AssetBundleFileSystem::Enumerate(FileEntry&, dynamic_array<FileEntryInfo>&, bool, const void*, uint32_t)
{
    return false;
}
bool AssetBundleFileSystem::Exists(FileEntry&) { return false; }
