#include "Runtime/Serialize/FileSystem/FileSystem.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include "Runtime/Serialize/FileSystem/FileEntry.h"
#include "Runtime/Serialize/FileSystem/LocalFileSystemiPhone.h"
#include "Runtime/Serialize/FileSystem/MemoryFileSystem.h"

namespace
{
FileSystem* gFileSystem = nullptr;

void CreateFileSystemRegistry(void*)
{
    if (gFileSystem == nullptr)
        gFileSystem = ORVEX_NEW(FileSystem, kMemFile)();
}

void DestroyFileSystemRegistry(void*)
{
    FileSystem* registry = gFileSystem;
    gFileSystem = nullptr;
    ORVEX_DELETE(registry, kMemFile);
}

StaticInitCleanupRegistration gFileSystemRegistration(CreateFileSystemRegistry, DestroyFileSystemRegistry, 0);
}

FileSystem& GetFileSystem()
{
    if (gFileSystem == nullptr)
        CreateFileSystemRegistry(nullptr);
    return *gFileSystem;
}

FileSystem* GetFileSystemIfCreated() { return gFileSystem; }

FileSystem::FileSystem() : m_Mounted(kMemFile), m_CurrentDirectory()
{
    m_Local = ORVEX_NEW(LocalFileSystemiPhone, kMemFile)();
    m_Memory = ORVEX_NEW(MemoryFileSystem, kMemFile)("mem:/");
}

FileSystem::~FileSystem()
{
    ORVEX_DELETE(m_Memory, kMemFile);
    ORVEX_DELETE(m_Local, kMemFile);
}

FileSystemHandler* FileSystem::FindHandler(const char* path)
{
    Mutex::AutoLock lock(m_Mutex);
    for (size_t i = m_Mounted.size(); i-- > 0;)
        if (m_Mounted[i]->ServesPath(path))
            return m_Mounted[i];
    return m_Local;
}

void FileSystem::Mount(FileSystemHandler* handler)
{
    if (handler == nullptr)
        return;
    Mutex::AutoLock lock(m_Mutex);
    m_Mounted.push_back(handler);
}

void FileSystem::Unmount(FileSystemHandler* handler)
{
    Mutex::AutoLock lock(m_Mutex);
    size_t kept = 0;
    for (size_t i = 0; i < m_Mounted.size(); ++i)
        if (m_Mounted[i] != handler)
            m_Mounted[kept++] = m_Mounted[i];
    m_Mounted.resize_uninitialized(kept);
}

bool FileSystem::IsMounted(const FileSystemHandler* handler)
{
    Mutex::AutoLock lock(m_Mutex);
    for (FileSystemHandler* mounted : m_Mounted)
        if (mounted == handler)
            return true;
    return false;
}

MemoryFileSystem* FileSystem::MountMemoryFileSystem()
{
    Mutex::AutoLock lock(m_Mutex);
    if (!IsMounted(m_Memory))
        m_Mounted.push_back(m_Memory);
    return m_Memory;
}

std::string FileSystem::ToAbsolutePath(const char* path)
{
    Mutex::AutoLock lock(m_Mutex);
    for (size_t i = m_Mounted.size(); i-- > 0;)
        if (m_Mounted[i]->IsAbsolutePath(path))
            return path;
    return m_Local->ToAbsolutePath(path);
}

bool FileSystem::IsAbsolutePath(const char* path)
{
    Mutex::AutoLock lock(m_Mutex);
    for (size_t i = m_Mounted.size(); i-- > 0;)
        if (m_Mounted[i]->IsAbsolutePath(path))
            return true;
    return m_Local->IsAbsolutePath(path);
}

std::string FileSystem::SetCurrentDirectory(const char* path)
{
    Mutex::AutoLock lock(m_Mutex);
    std::string previous = m_CurrentDirectory;
    CopyPathText(m_CurrentDirectory, path);
    return previous;
}

std::string FileSystem::CurrentDirectory()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_CurrentDirectory;
}

bool FileSystem::Delete(const char* path, bool recursive)
{
    FileEntry entry(path);
    return DeleteEntry(entry, recursive);
}

bool FileSystem::DeleteEntry(FileEntry& entry, bool recursive)
{
    if (entry.fileSystem == nullptr)
        return false;
    bool deleted = entry.fileSystem->Delete(entry, recursive);
    if (entry.fileSystem == m_Memory)
    {
        // Checked and unmounted under the registry lock, so that a concurrent mount is not lost.
        Mutex::AutoLock lock(m_Mutex);
        if (m_Memory->HoldsOnlyRoot())
            Unmount(m_Memory);
    }
    return deleted;
}

bool FileSystem::Enumerate(const char* path, dynamic_array<FileEntryInfo>& list, bool recursive, uint32_t filter)
{
    FileEntry entry(path);
    if (entry.fileSystem == nullptr)
        return false;
    uint32_t unused = 0;
    return entry.fileSystem->Enumerate(entry, list, recursive, &unused, filter);
}
