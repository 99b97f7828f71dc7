#include "Runtime/Serialize/FileSystem/FileSystemOperations.h"
#include <cstring>
#include <string>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Serialize/FileSystem/FileAccessor.h"
#include "Runtime/Serialize/FileSystem/FileEntry.h"
#include "Runtime/Serialize/FileSystem/FileSystem.h"
#include "Runtime/Serialize/FileSystem/FileSystemHandler.h"

namespace
{
const uint64_t kCopyBufferSize = 65536;
const char kStagingSuffix[] = ".copying~";

enum CopyMethod
{
    kUseFileSystemCopy,
    kUseAccessors
};

bool Exists(FileEntry& entry) { return entry.fileSystem != nullptr && entry.fileSystem->Exists(entry); }

// Copies onto a destination that does not exist yet.
bool CopyTree(FileEntry& from, FileEntry& to, CopyMethod method)
{
    if (from.fileSystem == nullptr || to.fileSystem == nullptr)
        return false;
    if (from.fileSystem->IsDirectory(from))
    {
        if (!to.fileSystem->MakeDirectory(to) && !to.fileSystem->IsDirectory(to))
            return false;
        dynamic_array<FileEntryInfo> children(kMemFile);
        uint32_t unused = 0;
        from.fileSystem->Enumerate(from, children, false, &unused, 0);
        for (const FileEntryInfo& child : children)
        {
            FileEntry childFrom(child.path);
            std::string target = std::string(to.path) + "/" + FileNameOfPath(child.path);
            if (target.size() > kMaxPathLength - 1)
                return false;
            FileEntry childTo(target.c_str());
            if (!CopyTree(childFrom, childTo, method))
                return false;
        }
        return true;
    }
    if (method == kUseFileSystemCopy && from.fileSystem == to.fileSystem && from.accessor == to.accessor)
        return from.fileSystem->Copy(from, to);
    return CopyFileContents(from, to);
}

bool LiesBelow(const FileEntry& path, const FileEntry& directory)
{
    size_t length = std::strlen(directory.path);
    return path.fileSystem == directory.fileSystem && std::strncmp(path.path, directory.path, length) == 0 &&
           path.path[length] == '/';
}
}

bool CopyFileContents(FileEntry& from, FileEntry& to)
{
    FileAccessor source;
    FileAccessor destination;
    if (!source.Open(from, kFileRead, 0) || !destination.Open(to, kFileWrite, 0))
        return false;
    uint64_t size = source.Size();
    if (size == 0)
        return destination.Close();
    uint64_t bufferSize = size < kCopyBufferSize ? size : kCopyBufferSize;
    void* buffer = ORVEX_MALLOC_NULL(kMemFile, bufferSize, 16);
    if (buffer == nullptr)
        return false;
    bool copied = true;
    uint64_t total = 0;
    while (total < size)
    {
        uint64_t wanted = size - total < bufferSize ? size - total : bufferSize;
        uint64_t read = 0;
        // A source that ends early would otherwise be read forever.
        if (!source.Read(wanted, buffer, &read) || read == 0)
        {
            copied = false;
            break;
        }
        uint64_t written = 0;
        if (!destination.Write(read, buffer, &written) || written != read)
        {
            copied = false;
            break;
        }
        total += written;
    }
    FreeWithLabel(buffer, kMemFile);
    bool closed = destination.Close();
    return copied && closed;
}

bool CopyFileOrDirectory(FileEntry& from, FileEntry& to)
{
    if (from.fileSystem == nullptr || to.fileSystem == nullptr)
        return false;
    // A tree copied into itself would copy its own copy without end.
    if (LiesBelow(to, from))
        return false;

    std::string stagingPath = std::string(to.path) + kStagingSuffix;
    if (stagingPath.size() > kMaxPathLength - 1)
        return false;
    FileEntry staging(stagingPath.c_str());
    if (staging.fileSystem != to.fileSystem)
        return false;
    if (Exists(staging))
        GetFileSystem().DeleteEntry(staging, true);

    if (!CopyTree(from, staging, kUseFileSystemCopy))
    {
        if (Exists(staging))
            GetFileSystem().DeleteEntry(staging, true);
        return false;
    }

    // Only now that the copy is whole may the old destination go.
    if (Exists(to) && !GetFileSystem().DeleteEntry(to, true))
    {
        GetFileSystem().DeleteEntry(staging, true);
        return false;
    }
    if (to.fileSystem->Move(staging, to))
        return true;
    // File systems without renames take a second copy from the staged one.
    bool placed = CopyTree(staging, to, kUseAccessors);
    GetFileSystem().DeleteEntry(staging, true);
    return placed;
}

bool MoveFileOrDirectory(FileEntry& from, FileEntry& to)
{
    if (from.fileSystem != nullptr && from.fileSystem == to.fileSystem && from.accessor == to.accessor &&
        from.fileSystem->Move(from, to))
        return true;
    if (!CopyFileOrDirectory(from, to))
        return false;
    return GetFileSystem().DeleteEntry(from, true);
}

bool CreateDirectoryWithParents(const char* path)
{
    std::vector<std::string> components = SplitByCharacter(path, '/');
    std::string built;
    if (GetFileSystem().IsAbsolutePath(path))
    {
        FileEntry whole(path);
        if (whole.fileSystem != nullptr && whole.fileSystem->MakeDirectory(whole))
            return true;
        built.push_back('/');
    }
    for (const std::string& component : components)
    {
        if (!built.empty() && built.back() != '/')
            built.push_back('/');
        built += component;
        FileEntry entry(built.c_str());
        if (entry.fileSystem != nullptr)
            entry.fileSystem->MakeDirectory(entry);
    }
    FileEntry result(path);
    return result.fileSystem != nullptr && result.fileSystem->IsDirectory(result);
}
