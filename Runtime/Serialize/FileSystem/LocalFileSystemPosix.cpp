#include "Runtime/Serialize/FileSystem/LocalFileSystemPosix.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include "Platform/Posix/FileFlags.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Serialize/FileSystem/FileEntry.h"
#include "Runtime/Serialize/FileSystem/FileSystem.h"
#include "Runtime/Serialize/FileSystem/FileSystemOperations.h"

namespace
{
FILE* StreamOf(FileEntry& entry) { return static_cast<FILE*>(entry.file); }

int ToWhence(FileSeekOrigin origin)
{
    switch (origin)
    {
        case kSeekCurrent: return SEEK_CUR;
        case kSeekEnd: return SEEK_END;
        default: return SEEK_SET;
    }
}

bool StatPath(const char* path, struct stat& status) { return ::stat(path, &status) == 0; }
}

bool LocalFileSystemPosix::Open(FileEntry& entry, FileOpenMode mode, uint32_t)
{
    static const char* const kModes[] = {"rb", "wb", "r+b", "ab"};
    if (static_cast<uint32_t>(mode) > kFileAppend)
        return false;
    FILE* stream = std::fopen(entry.path, kModes[mode]);
    if (stream == nullptr && mode == kFileReadWrite)
        stream = std::fopen(entry.path, "w+b");
    if (stream != nullptr && mode == kFileAppend)
        std::fseek(stream, 0, SEEK_END);
    entry.fileSystem = this;
    entry.accessor = this;
    entry.file = stream;
    return stream != nullptr;
}

bool LocalFileSystemPosix::ReadAt(FileEntry& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* read)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return false;
    if (::fseeko(stream, static_cast<off_t>(position), SEEK_SET) != 0)
    {
        entry.lastError = errno;
        return false;
    }
    size_t count = std::fread(buffer, 1, size, stream);
    if (read != nullptr)
        *read = count;
    entry.lastError = std::ferror(stream);
    return entry.lastError == 0;
}

bool LocalFileSystemPosix::Read(FileEntry& entry, uint64_t size, void* buffer, uint64_t* read)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return false;
    size_t count = std::fread(buffer, 1, size, stream);
    if (read != nullptr)
        *read = count;
    entry.lastError = std::ferror(stream);
    return entry.lastError == 0 && count != 0;
}

bool LocalFileSystemPosix::WriteAt(FileEntry& entry, uint64_t position, uint64_t size, const void* buffer,
                                   uint64_t* written)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return false;
    if (::fseeko(stream, static_cast<off_t>(position), SEEK_SET) != 0)
    {
        entry.lastError = errno;
        return false;
    }
    return Write(entry, size, buffer, written);
}

bool LocalFileSystemPosix::Write(FileEntry& entry, uint64_t size, const void* buffer, uint64_t* written)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return false;
    size_t count = size != 0 ? std::fwrite(buffer, 1, size, stream) : 0;
    if (written != nullptr)
        *written = count;
    entry.lastError = std::ferror(stream);
    // A full device may cut a write short before the stream flags an error.
    return entry.lastError == 0 && count == size;
}

bool LocalFileSystemPosix::Close(FileEntry& entry)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return true;
    entry.file = nullptr;
    entry.lastError = 0;
    if (std::fclose(stream) != 0)
        entry.lastError = errno != 0 ? errno : EIO;
    return entry.lastError == 0;
}

bool LocalFileSystemPosix::Seek(FileEntry& entry, int64_t offset, FileSeekOrigin origin)
{
    FILE* stream = StreamOf(entry);
    return stream != nullptr && ::fseeko(stream, static_cast<off_t>(offset), ToWhence(origin)) == 0;
}

uint64_t LocalFileSystemPosix::Position(FileEntry& entry)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return 0;
    off_t position = ::ftello(stream);
    return position < 0 ? 0 : static_cast<uint64_t>(position);
}

bool LocalFileSystemPosix::SetLength(FileEntry& entry, uint64_t size)
{
    FILE* stream = StreamOf(entry);
    if (stream != nullptr)
        std::fflush(stream);
    return ::truncate(entry.path, static_cast<off_t>(size)) == 0;
}

uint64_t LocalFileSystemPosix::Size(FileEntry& entry)
{
    FILE* stream = StreamOf(entry);
    if (stream != nullptr)
        std::fflush(stream);
    struct stat status;
    return StatPath(entry.path, status) ? static_cast<uint64_t>(status.st_size) : 0;
}

bool LocalFileSystemPosix::ServesPath(const char*) const { return true; }

std::string LocalFileSystemPosix::ToAbsolutePath(const char* path) const
{
    if (path[0] == '/')
        return path;
    return PathAppendComponent(GetFileSystem().CurrentDirectory(), path);
}

bool LocalFileSystemPosix::IsAbsolutePath(const char* path) const { return path[0] == '/'; }

void LocalFileSystemPosix::AttachEntry(FileEntry& entry)
{
    entry.fileSystem = this;
    entry.accessor = this;
}

void LocalFileSystemPosix::DetachEntry(FileEntry&) {}

const char* LocalFileSystemPosix::Name() const { return "Local"; }

bool LocalFileSystemPosix::ParentDirectory(const char* path, std::string& out) const
{
    std::string text = path;
    ConvertBackslashesToSlashes(text);
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    size_t slash = text.rfind('/');
    if (slash == std::string::npos)
        return false;
    out = text.substr(0, slash);
    return true;
}

const char* LocalFileSystemPosix::FileName(const char* path) const { return FileNameOfPath(path); }

bool LocalFileSystemPosix::IsDirectory(FileEntry& entry)
{
    struct stat status;
    return StatPath(entry.path, status) && S_ISDIR(status.st_mode);
}

bool LocalFileSystemPosix::IsSymbolicLink(FileEntry& entry)
{
    struct stat status;
    return ::lstat(entry.path, &status) == 0 && S_ISLNK(status.st_mode);
}

FileTime LocalFileSystemPosix::LastModified(FileEntry& entry)
{
    FileTime time;
    struct stat status;
    if (StatPath(entry.path, status))
        time.seconds = static_cast<uint32_t>(status.st_mtime);
    return time;
}

bool LocalFileSystemPosix::IsLocked(FileEntry& entry)
{
    struct stat status;
    if (!StatPath(entry.path, status))
        return false;
    if (S_ISDIR(status.st_mode))
    {
        dynamic_array<FileEntryInfo> children(kMemFile);
        uint32_t unused = 0;
        Enumerate(entry, children, false, &unused, 0);
        for (const FileEntryInfo& child : children)
        {
            FileEntry childEntry(child.path);
            if (IsLocked(childEntry))
                return true;
        }
        return false;
    }
    FILE* stream = std::fopen(entry.path, "rb");
    if (stream == nullptr)
        return true;
    int descriptor = ::fileno(stream);
    bool granted = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    if (granted)
        ::flock(descriptor, LOCK_UN | LOCK_NB);
    std::fclose(stream);
    return !granted;
}

bool LocalFileSystemPosix::SetFileFlags(FileEntry& entry, uint32_t mask, uint32_t values)
{
    return PlatformSetFileFlags(entry.path, mask, values);
}

bool LocalFileSystemPosix::CreateFile(FileEntry& entry)
{
    FILE* stream = std::fopen(entry.path, "w");
    if (stream == nullptr)
        return false;
    return std::fclose(stream) == 0;
}

bool LocalFileSystemPosix::MakeDirectory(FileEntry& entry) { return ::mkdir(entry.path, 0755) == 0; }

bool LocalFileSystemPosix::Delete(FileEntry& entry, bool recursive)
{
    if (!IsDirectory(entry))
        return ::unlink(entry.path) == 0;
    bool isLink = IsSymbolicLink(entry);
    if (recursive && !isLink)
    {
        dynamic_array<FileEntryInfo> children(kMemFile);
        uint32_t unused = 0;
        Enumerate(entry, children, false, &unused, 0);
        for (const FileEntryInfo& child : children)
        {
            FileEntry childEntry(child.path);
            GetFileSystem().DeleteEntry(childEntry, true);
        }
    }
    return (isLink ? ::unlink(entry.path) : ::rmdir(entry.path)) == 0;
}

bool LocalFileSystemPosix::DeleteRecursive(FileEntry& entry)
{
    Delete(entry, true);
    return true;
}

bool LocalFileSystemPosix::ResolveSymbolicLink(FileEntry& entry, FileEntry& target)
{
    if (!IsSymbolicLink(entry))
    {
        target.SetPath(entry.path);
        return true;
    }
    char buffer[1024];
    ssize_t length = ::readlink(entry.path, buffer, sizeof(buffer));
    if (length < 0 || length >= static_cast<ssize_t>(sizeof(buffer)))
        return false;
    buffer[length] = '\0';
    target.SetPath(buffer);
    return true;
}

bool LocalFileSystemPosix::Copy(FileEntry& from, FileEntry& to) { return CopyFileContents(from, to); }

bool LocalFileSystemPosix::Move(FileEntry& from, FileEntry& to)
{
    std::string source = ToAbsolutePath(from.path);
    std::string destination = ToAbsolutePath(to.path);
    return std::rename(source.c_str(), destination.c_str()) == 0;
}

bool LocalFileSystemPosix::Enumerate(FileEntry& entry, dynamic_array<FileEntryInfo>& list, bool recursive,
                                     const void* unused, uint32_t filter)
{
    DIR* directory = ::opendir(entry.path);
    if (directory == nullptr)
        return false;
    std::string prefix = entry.path;
    if (prefix.empty() || prefix.back() != '/')
        prefix.push_back('/');
    bool succeeded = true;
    while (dirent* item = ::readdir(directory))
    {
        const char* name = item->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        FileEntryInfo* info = list.emplace_back();
        if (info == nullptr)
        {
            succeeded = false;
            break;
        }
        std::string childPath = prefix + name;
        CopyPathText(info->path, childPath.c_str());
        struct stat status;
        bool statted = StatPath(info->path, status);
        info->isDirectory = statted && S_ISDIR(status.st_mode);
        info->lastModified = FileTime();
        if (statted)
            info->lastModified.seconds = static_cast<uint32_t>(status.st_mtime);
        info->isHidden = name[0] == '.';
        if (IsFilteredOut(filter, name, info->isDirectory, info->isHidden))
        {
            list.pop_back();
            continue;
        }
        if (info->isDirectory && recursive)
        {
            FileEntry child(info->path);
            if (!Enumerate(child, list, true, unused, filter))
            {
                succeeded = false;
                break;
            }
        }
    }
    ::closedir(directory);
    return succeeded;
}

bool LocalFileSystemPosix::Exists(FileEntry& entry) { return ::access(entry.path, F_OK) == 0; }
