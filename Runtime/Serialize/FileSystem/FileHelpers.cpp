#include "Runtime/Serialize/FileSystem/FileHelpers.h"
#include <sys/stat.h>
#include "Platform/Posix/DurableFile.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Serialize/FileSystem/FileAccessor.h"
#include "Runtime/Serialize/FileSystem/FileEntry.h"
#include "Runtime/Serialize/FileSystem/FileSystem.h"
#include "Runtime/Serialize/FileSystem/FileSystemHandler.h"
#include "Runtime/Serialize/FileSystem/LocalFileSystemiPhone.h"

bool IsDirectoryCreated(const char* path)
{
    FileEntry entry(GetFileSystem().ToAbsolutePath(path).c_str());
    return entry.fileSystem != nullptr && entry.fileSystem->IsDirectory(entry) && entry.fileSystem->Exists(entry);
}

bool IsFileCreated(const char* path)
{
    FileEntry entry(GetFileSystem().ToAbsolutePath(path).c_str());
    return entry.fileSystem != nullptr && !entry.fileSystem->IsDirectory(entry) && entry.fileSystem->Exists(entry);
}

bool IsAbsoluteFilePath(const char* path) { return GetFileSystem().IsAbsolutePath(path); }

std::string PathToAbsolutePath(const char* path) { return GetFileSystem().ToAbsolutePath(path); }

bool CreateDirectory(const char* path)
{
    if (IsFileCreated(path))
        return false;
    if (IsDirectoryCreated(path))
        return true;
    std::string absolute = GetFileSystem().ToAbsolutePath(path);
    FileEntry entry(absolute.c_str());
    if (entry.fileSystem == nullptr || !entry.fileSystem->MakeDirectory(entry))
    {
        LogPrintf("CreateDirectory '%s' failed: %s\n", absolute.c_str(),
                  GetFileSystem().Local()->LastErrorText().c_str());
        return false;
    }
    return true;
}

bool DeleteFileOrDirectory(const char* path) { return GetFileSystem().Delete(path, true); }

bool GetFolderContentsAtPath(const char* path, std::set<std::string>& contents)
{
    dynamic_array<FileEntryInfo> list(kMemFile);
    GetFileSystem().Enumerate(path, list, false, 0);
    for (const FileEntryInfo& info : list)
        contents.insert(info.path);
    return true;
}

bool ReadStringFromFile(std::string& out, const char* path)
{
    FileEntry entry(path);
    if (entry.accessor == nullptr)
        return false;
    uint64_t size = entry.accessor->Size(entry);
    FileAccessor file;
    if (!file.Open(entry, kFileRead, 0))
        return false;
    uint32_t length = static_cast<uint32_t>(size);
    out.resize(length);
    uint64_t read = 0;
    bool succeeded = length == 0 || file.Read(length, &out[0], &read);
    file.Close();
    if (!succeeded || read != length)
    {
        out.clear();
        return false;
    }
    return true;
}

bool WriteBytesToFile(const void* data, uint32_t size, const char* path)
{
    // A file is replaced whole, through a temporary file of this process; a device or a pipe
    // has no content to keep and is written as it stands.
    struct stat status;
    if (::stat(path, &status) != 0 || S_ISREG(status.st_mode) || S_ISDIR(status.st_mode))
        return WriteFileDurably(path, data, size);
    FileAccessor file;
    if (!file.OpenPath(path, kFileWrite, 0))
        return false;
    uint64_t written = 0;
    bool succeeded = size == 0 || (file.Write(size, data, &written) && written == size);
    // Buffered bytes reach the device on close; a failed close loses them.
    bool closed = file.Close();
    return succeeded && closed;
}

bool ReadFromFile(const char* path, void* buffer, uint64_t position, uint32_t size)
{
    FileAccessor file;
    if (!file.OpenPath(path, kFileRead, 0))
        return false;
    uint64_t read = 0;
    bool succeeded = file.ReadAt(position, size, buffer, &read);
    file.Close();
    return succeeded;
}

uint64_t GetFileLength(const char* path)
{
    FileEntry entry(path);
    return entry.accessor != nullptr ? entry.accessor->Size(entry) : 0;
}

bool SetFileFlags(const char* path, uint32_t mask, uint32_t values)
{
    FileEntry entry(path);
    return entry.fileSystem != nullptr && entry.fileSystem->SetFileFlags(entry, mask, values);
}

bool IsFileOrDirectoryInUse(const char* path)
{
    FileEntry entry(path);
    return entry.fileSystem != nullptr && entry.fileSystem->IsLocked(entry);
}

void SetCurrentDirectory(const char* path) { GetFileSystem().SetCurrentDirectory(path); }
