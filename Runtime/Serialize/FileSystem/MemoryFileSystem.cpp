#include "Runtime/Serialize/FileSystem/MemoryFileSystem.h"
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Utilities/AsciiCase.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Serialize/FileSystem/FileEntry.h"
#include "Runtime/Serialize/FileSystem/MemoryFile.h"
#include "Runtime/Serialize/FileSystem/MemoryFileNode.h"
#include "Runtime/Serialize/FileSystem/MultiBlocksMemoryFileData.h"
#include "Runtime/Serialize/FileSystem/SingleBlockMemoryFileData.h"

namespace
{
const MemoryLabel kLabel = kMemFile;

IFile* FileOf(FileEntry& entry) { return static_cast<IFile*>(entry.file); }

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}
}

MemoryFileSystem::MemoryFileSystem(const char* root) : m_Root(root != nullptr ? root : "")
{
    if (!m_Root.empty() && m_Root.back() == '/')
        m_Root.pop_back();
    FindOrCreateNode(std::string(), false, false);
}

MemoryFileSystem::~MemoryFileSystem()
{
    for (auto& item : m_Nodes)
        FreeNode(item.second);
    m_Nodes.clear();
}

std::string MemoryFileSystem::KeyOf(const char* path) const
{
    std::string text = path != nullptr ? path : "";
    size_t found = m_Root.empty() ? std::string::npos : text.find(m_Root);
    if (found != std::string::npos)
        text.erase(0, found + m_Root.size());
    size_t slashes = 0;
    while (slashes < text.size() && text[slashes] == '/')
        ++slashes;
    text.erase(0, slashes);
    ToLowerASCIIInPlace(text);
    return text;
}

MemoryFileNode* MemoryFileSystem::FindNode(const std::string& key)
{
    NodeMap::iterator found = m_Nodes.find(key);
    return found != m_Nodes.end() ? found->second : nullptr;
}

MemoryFileNode* MemoryFileSystem::FindOrCreateNode(const std::string& key, bool isFile, bool withData)
{
    if (MemoryFileNode* node = FindNode(key))
        return node;
    MemoryFileNode* node = ORVEX_NEW(MemoryFileNode, kLabel)();
    if (isFile && withData)
        node->data = ORVEX_NEW(MultiBlocksMemoryFileData, kLabel)(kLabel);
    m_Nodes[key] = node;
    return node;
}

void MemoryFileSystem::FreeNode(MemoryFileNode* node)
{
    if (node->data != nullptr)
        node->data->Release(kLabel);
    ORVEX_DELETE(node, kLabel);
}

bool MemoryFileSystem::Open(FileEntry& entry, FileOpenMode mode, uint32_t)
{
    MemoryFile* file = nullptr;
    {
        Mutex::AutoLock lock(m_Mutex);
        std::string key = KeyOf(entry.path);
        if (mode == kFileRead)
        {
            MemoryFileNode* node = FindNode(key);
            if (node == nullptr || (node->data != nullptr && node->state == MemoryFileNode::kOpenForWriting))
                return false;
            node->state = MemoryFileNode::kOpenForReading;
            file = ORVEX_NEW(MemoryFile, kLabel)(node->data, kFileRead, kLabel);
        }
        else if (mode == kFileWrite || mode == kFileReadWrite || mode == kFileAppend)
        {
            MemoryFileNode* node = FindOrCreateNode(key, true, true);
            if (node->data == nullptr || node->state == MemoryFileNode::kOpenForWriting)
                return false;
            node->state = MemoryFileNode::kOpenForWriting;
            file = ORVEX_NEW(MemoryFile, kLabel)(node->data, mode, kLabel);
            bool ready = true;
            if (mode == kFileWrite)
                ready = file->SetLength(0);
            else if (mode == kFileAppend)
                ready = file->Seek(0, kSeekEnd);
            if (!ready)
                file->Close();
        }
        else
            return false;
    }
    if (file->IsOpen())
    {
        entry.fileSystem = this;
        entry.accessor = this;
        entry.file = static_cast<IFile*>(file);
        return true;
    }
    ORVEX_DELETE(file, kLabel);
    entry.lastError = -1;
    return false;
}

bool MemoryFileSystem::ReadAt(FileEntry& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* read)
{
    IFile* file = FileOf(entry);
    return file != nullptr && file->ReadAt(position, size, buffer, read);
}

bool MemoryFileSystem::Read(FileEntry& entry, uint64_t size, void* buffer, uint64_t* read)
{
    IFile* file = FileOf(entry);
    return file != nullptr && file->Read(size, buffer, read);
}

bool MemoryFileSystem::WriteAt(FileEntry& entry, uint64_t position, uint64_t size, const void* buffer,
                               uint64_t* written)
{
    IFile* file = FileOf(entry);
    return file != nullptr && file->WriteAt(position, size, buffer, written);
}

bool MemoryFileSystem::Write(FileEntry& entry, uint64_t size, const void* buffer, uint64_t* written)
{
    IFile* file = FileOf(entry);
    return file != nullptr && file->Write(size, buffer, written);
}

bool MemoryFileSystem::Close(FileEntry& entry)
{
    IFile* file = FileOf(entry);
    if (file == nullptr)
        return true;
    ORVEX_DELETE(static_cast<MemoryFile*>(file), kLabel);
    entry.file = nullptr;
    entry.lastError = 0;
    Mutex::AutoLock lock(m_Mutex);
    MemoryFileNode* node = FindNode(KeyOf(entry.path));
    if (node != nullptr && (node->data == nullptr || node->data->GetRefCount() == 1))
        node->state = MemoryFileNode::kIdle;
    return true;
}

bool MemoryFileSystem::Seek(FileEntry& entry, int64_t offset, FileSeekOrigin origin)
{
    IFile* file = FileOf(entry);
    return file != nullptr && file->Seek(offset, origin);
}

uint64_t MemoryFileSystem::Position(FileEntry& entry)
{
    IFile* file = FileOf(entry);
    return file != nullptr ? file->Position() : 0;
}

bool MemoryFileSystem::SetLength(FileEntry& entry, uint64_t size)
{
    IFile* file = FileOf(entry);
    return file != nullptr && file->SetLength(size);
}

uint64_t MemoryFileSystem::Size(FileEntry& entry)
{
    if (IFile* file = FileOf(entry))
        return file->Size();
    Mutex::AutoLock lock(m_Mutex);
    MemoryFileNode* node = FindNode(KeyOf(entry.path));
    return node != nullptr && node->data != nullptr ? node->data->Size() : 0;
}

bool MemoryFileSystem::ServesPath(const char* path) const
{
    return !m_Root.empty() && std::strstr(path, m_Root.c_str()) != nullptr;
}

std::string MemoryFileSystem::ToAbsolutePath(const char* path) const { return PathAppendComponent(m_Root, path); }

bool MemoryFileSystem::IsAbsolutePath(const char* path) const
{
    return !m_Root.empty() && std::strncmp(path, m_Root.c_str(), m_Root.size()) == 0;
}

void MemoryFileSystem::AttachEntry(FileEntry& entry)
{
    entry.fileSystem = this;
    entry.accessor = this;
}

void MemoryFileSystem::DetachEntry(FileEntry&) {}

const char* MemoryFileSystem::Name() const { return "Memory"; }

bool MemoryFileSystem::ParentDirectory(const char* path, std::string& out) const
{
    out = PathParentDirectory(path);
    Mutex::AutoLock lock(m_Mutex);
    return const_cast<MemoryFileSystem*>(this)->FindNode(KeyOf(out.c_str())) != nullptr;
}

const char* MemoryFileSystem::FileName(const char* path) const { return FileNameOfPath(path); }

bool MemoryFileSystem::IsDirectory(FileEntry& entry)
{
    Mutex::AutoLock lock(m_Mutex);
    MemoryFileNode* node = FindNode(KeyOf(entry.path));
    return node != nullptr && node->data == nullptr;
}

bool MemoryFileSystem::IsSymbolicLink(FileEntry&) { return false; }

FileTime MemoryFileSystem::LastModified(FileEntry& entry)
{
    Mutex::AutoLock lock(m_Mutex);
    MemoryFileNode* node = FindNode(KeyOf(entry.path));
    return node != nullptr ? node->lastModified : FileTime();
}

bool MemoryFileSystem::IsLocked(FileEntry& entry)
{
    Mutex::AutoLock lock(m_Mutex);
    MemoryFileNode* node = FindNode(KeyOf(entry.path));
    return node != nullptr && node->data != nullptr && node->state == MemoryFileNode::kOpenForWriting;
}

bool MemoryFileSystem::SetFileFlags(FileEntry&, uint32_t, uint32_t) { return false; }

bool MemoryFileSystem::CreateFile(FileEntry& entry)
{
    Mutex::AutoLock lock(m_Mutex);
    std::string key = KeyOf(entry.path);
    if (FindNode(key) != nullptr)
        return false;
    FindOrCreateNode(key, true, true);
    return true;
}

bool MemoryFileSystem::MakeDirectory(FileEntry& entry)
{
    Mutex::AutoLock lock(m_Mutex);
    std::string key = KeyOf(entry.path);
    if (FindNode(key) != nullptr)
        return false;
    FindOrCreateNode(key, false, false);
    return true;
}

bool MemoryFileSystem::Delete(FileEntry& entry, bool recursive)
{
    std::string key = KeyOf(entry.path);
    if (key.empty())
        return false;
    Mutex::AutoLock lock(m_Mutex);
    NodeMap::iterator found = m_Nodes.find(key);
    if (found == m_Nodes.end())
        return false;
    if (found->second->data == nullptr)
    {
        std::string prefix = key + "/";
        NodeMap::iterator first = m_Nodes.lower_bound(prefix);
        NodeMap::iterator last = first;
        while (last != m_Nodes.end() && StartsWith(last->first, prefix))
            ++last;
        if (first != last && !recursive)
            return false;
        for (NodeMap::iterator it = first; it != last; ++it)
            FreeNode(it->second);
        m_Nodes.erase(first, last);
    }
    FreeNode(found->second);
    m_Nodes.erase(found);
    return true;
}

bool MemoryFileSystem::DeleteRecursive(FileEntry&) { return false; }

bool MemoryFileSystem::ResolveSymbolicLink(FileEntry&, FileEntry&) { return false; }

bool MemoryFileSystem::Copy(FileEntry&, FileEntry&) { return false; }

bool MemoryFileSystem::Move(FileEntry&, FileEntry&) { return false; }

bool MemoryFileSystem::Enumerate(FileEntry& entry, dynamic_array<FileEntryInfo>& list, bool recursive,
                                 const void*, uint32_t filter)
{
    bool absolute = IsAbsolutePath(entry.path);
    std::string key = KeyOf(entry.path);
    if (!key.empty() && key.back() == '/')
        key.pop_back();
    Mutex::AutoLock lock(m_Mutex);
    std::string prefix;
    if (!key.empty())
    {
        if (FindNode(key) == nullptr)
            return false;
        prefix = key + "/";
    }
    for (NodeMap::iterator it = m_Nodes.lower_bound(prefix); it != m_Nodes.end() && StartsWith(it->first, prefix);
         ++it)
    {
        const std::string& nodeKey = it->first;
        if (nodeKey.size() == prefix.size())
            continue; // the root itself, or a key that ends with "/"
        if (!recursive && nodeKey.find('/', prefix.size()) != std::string::npos)
            continue;
        FileEntryInfo* info = list.emplace_back();
        if (info == nullptr)
            return false;
        std::string shown = absolute ? PathAppendComponent(m_Root, nodeKey) : nodeKey;
        CopyPathText(info->path, shown.c_str());
        info->isDirectory = it->second->data == nullptr;
        info->lastModified = it->second->lastModified;
        info->isHidden = false;
        if (IsFilteredOut(filter, FileNameOfPath(info->path), info->isDirectory, false))
            list.pop_back();
    }
    return true;
}

bool MemoryFileSystem::Exists(FileEntry& entry)
{
    Mutex::AutoLock lock(m_Mutex);
    return FindNode(KeyOf(entry.path)) != nullptr;
}

bool MemoryFileSystem::CreateSingleBlockFile(const char* path, void* pointer, uint64_t length, bool takeOwnership)
{
    Mutex::AutoLock lock(m_Mutex);
    MemoryFileNode* node = FindOrCreateNode(KeyOf(path), true, false);
    if (node->data != nullptr)
        node->data->Release(kLabel);
    node->data = ORVEX_NEW(SingleBlockMemoryFileData, kLabel)(kLabel, pointer, length, takeOwnership);
    return true;
}

bool MemoryFileSystem::HoldsOnlyRoot()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Nodes.size() == 1;
}
