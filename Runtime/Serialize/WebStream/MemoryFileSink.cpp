#include "Runtime/Serialize/WebStream/MemoryFileSink.h"
#include "Runtime/Serialize/FileSystem/FileEntry.h"
#include "Runtime/Serialize/FileSystem/FileSystem.h"
#include "Runtime/Serialize/FileSystem/MemoryFileSystem.h"

namespace
{
const char kLockName[] = "__lock";

MemoryFileSystem* Memory()
{
    FileSystem* registry = GetFileSystemIfCreated();
    return registry != nullptr ? registry->Memory() : nullptr;
}

// Binds the entry to the memory file system. Paths that would be cut short are refused: a
// shortened name could meet another file's.
bool BindToMemory(const std::string& path, FileEntry& entry)
{
    MemoryFileSystem* memory = Memory();
    if (memory == nullptr || path.size() >= kMaxPathLength || !memory->ServesPath(path.c_str()))
        return false;
    CopyPathText(entry.path, path.c_str());
    memory->AttachEntry(entry);
    return true;
}

// Readers find memory files only while the memory file system is mounted. Mounted after the
// nodes are made, so that a deletion elsewhere that empties it cannot unmount it in between.
void MountMemory()
{
    if (FileSystem* registry = GetFileSystemIfCreated())
        registry->MountMemoryFileSystem();
}

// Makes the directory nodes from the first component after "mem:" down to the path.
bool MakeDirectories(MemoryFileSystem& memory, const std::string& path)
{
    size_t rootEnd = path.find("mem:");
    if (rootEnd == std::string::npos)
        return false;
    rootEnd += 4;
    for (size_t slash = path.find('/', rootEnd + 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    {
        FileEntry parent;
        if (BindToMemory(path.substr(0, slash), parent) && memory.KeyOf(parent.path).size() != 0)
            memory.MakeDirectory(parent);
    }
    FileEntry entry;
    if (!BindToMemory(path, entry))
        return false;
    memory.MakeDirectory(entry);
    return memory.IsDirectory(entry);
}
} // namespace

MemoryFileSink::~MemoryFileSink()
{
    CloseOpenFile();
    m_Lock.Close();
}

bool MemoryFileSink::Exists(const std::string& path)
{
    FileEntry entry;
    return BindToMemory(path, entry) && entry.fileSystem->Exists(entry);
}

bool MemoryFileSink::CreateFolder(const std::string& path)
{
    MemoryFileSystem* memory = Memory();
    if (memory == nullptr || !MakeDirectories(*memory, path))
        return false;
    MountMemory();
    return true;
}

void MemoryFileSink::CloseOpenFile()
{
    m_OpenFile.Close();
    m_OpenPath.clear();
}

WebStreamEntrySink::WriteResult MemoryFileSink::OpenEntry(const std::string& folder, const std::string& path,
                                                          uint32_t size)
{
    MemoryFileSystem* memory = Memory();
    FileEntry entry;
    FileEntry folderEntry;
    if (memory == nullptr || !BindToMemory(path, entry) || !BindToMemory(folder, folderEntry))
        return kWriteCreateFailed;
    const std::string folderKey = memory->KeyOf(folderEntry.path);
    const std::string key = memory->KeyOf(entry.path);
    if (folderKey.empty() || key.compare(0, folderKey.size() + 1, folderKey + "/") != 0)
        return kWriteCreateFailed;
    // Memory names ignore letter case, so "A" and "a" (or "__LOCK") would share one file; the
    // folder was new, so anything already there is another entry's or the lock's.
    if (memory->Exists(entry))
        return kWriteCreateFailed;
    size_t parentEnd = path.rfind('/');
    if (parentEnd > folder.size() && !MakeDirectories(*memory, path.substr(0, parentEnd)))
        return kWriteCreateFailed;
    if (!memory->CreateSingleBlockFile(entry.path, nullptr, size, false))
        return kWriteCreateFailed;
    MountMemory();
    if (!m_OpenFile.Open(entry, kFileWrite, 0))
        return kWriteOpenFailed;
    m_OpenPath = path;
    return kWriteOK;
}

WebStreamEntrySink::WriteResult MemoryFileSink::WriteEntry(const std::string& folder, const std::string& name,
                                                           uint32_t size, uint32_t offset, const void* bytes,
                                                           uint32_t length, bool finished)
{
    std::string path = folder + "/" + name;
    if (m_OpenPath != path)
    {
        CloseOpenFile();
        WriteResult opened = OpenEntry(folder, path, size);
        if (opened != kWriteOK)
            return opened;
    }
    if (length != 0 && !m_OpenFile.Write(offset, bytes, length))
        return kWriteFailed;
    if (finished)
        CloseOpenFile();
    return kWriteOK;
}

void MemoryFileSink::CloseEntry(const std::string& folder, const std::string& name)
{
    if (m_OpenPath == folder + "/" + name)
        CloseOpenFile();
}

bool MemoryFileSink::AcquireFolderLock(const std::string& folder)
{
    m_Lock.Close();
    m_LockFolder.clear();
    FileEntry entry;
    if (!BindToMemory(folder + "/" + kLockName, entry) || !m_Lock.Open(entry, kFileWrite, 0))
        return false;
    m_LockFolder = folder;
    return true;
}

void MemoryFileSink::ReleaseFolderLock(const std::string& folder)
{
    if (m_LockFolder != folder)
        return;
    m_Lock.Close();
    m_LockFolder.clear();
    Delete(folder + "/" + kLockName);
}

bool MemoryFileSink::Delete(const std::string& path)
{
    FileEntry entry;
    FileSystem* registry = GetFileSystemIfCreated();
    // Through the registry, which unmounts the memory file system once it is empty.
    return registry != nullptr && BindToMemory(path, entry) && registry->DeleteEntry(entry, true);
}
