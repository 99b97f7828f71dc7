#include "Runtime/Player/WebService/WebServiceFiles.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include "Platform/Posix/DurableFile.h"
#include "Platform/Posix/FileFlags.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"

namespace
{
// The mask and values that keep a file out of device backups (bit 3 selects it).
const uint32_t kExcludeFromBackupFlags = 10;

bool Exists(const std::string& path, struct stat& info)
{
    return !path.empty() && lstat(path.c_str(), &info) == 0;
}
} // namespace

bool IsDirectoryCreated(const std::string& path)
{
    struct stat info;
    return Exists(path, info) && S_ISDIR(info.st_mode);
}

bool IsFileCreated(const std::string& path)
{
    struct stat info;
    return Exists(path, info) && !S_ISDIR(info.st_mode);
}

bool CreateDirectory(const std::string& path)
{
    if (mkdir(path.c_str(), 0755) == 0)
        return true;
    char message[1024];
    snprintf(message, sizeof(message), "CreateDirectory '%s' failed: %s\n", path.c_str(), strerror(errno));
    ErrorString(message);
    return false;
}

bool EnsureDirectoryExists(const std::string& path)
{
    struct stat info;
    if (!Exists(path, info))
        return CreateDirectory(path);
    return S_ISDIR(info.st_mode);
}

bool DeleteFileOrDirectory(const std::string& path, bool recursive)
{
    struct stat info;
    if (!Exists(path, info))
        return false;
    if (!S_ISDIR(info.st_mode))
        return unlink(path.c_str()) == 0;
    if (recursive)
    {
        DIR* directory = opendir(path.c_str());
        if (directory != nullptr)
        {
            while (dirent* entry = readdir(directory))
            {
                if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
                    continue;
                DeleteFileOrDirectory(PathAppendComponent(path, entry->d_name), true);
            }
            closedir(directory);
        }
    }
    return rmdir(path.c_str()) == 0;
}

void ExcludeFromBackup(const std::string& path)
{
    PlatformSetFileFlags(path.c_str(), kExcludeFromBackupFlags, kExcludeFromBackupFlags);
}

bool ReplaceWholeFile(const std::string& path, FileContentWriter write, const void* context)
{
    if (IsDirectoryCreated(path))
        return false;
    DurableFileWriter writer;
    if (!writer.Begin(path))
        return false;
    // On the new file before it takes the name, so the stored file never lacks it.
    ExcludeFromBackup(writer.GetTemporaryPath());
    return write(writer.GetFile(), context) && writer.Commit();
}

bool WriteWholeFile(const std::string& path, const void* data, size_t length)
{
    struct Bytes
    {
        const void* data;
        size_t length;
    } bytes = {data, length};
    return ReplaceWholeFile(
        path,
        [](FILE* file, const void* context) {
            const Bytes& content = *static_cast<const Bytes*>(context);
            return content.length == 0 || fwrite(content.data, 1, content.length, file) == content.length;
        },
        &bytes);
}

bool FirstSubfolderName(const std::string& folder, std::string& name)
{
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr)
        return false;
    bool found = false;
    while (dirent* entry = readdir(directory))
    {
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
            continue;
        if (IsDirectoryCreated(PathAppendComponent(folder, entry->d_name)))
        {
            name = entry->d_name;
            found = true;
            break;
        }
    }
    closedir(directory);
    return found;
}
