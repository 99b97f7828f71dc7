#include "Runtime/Serialize/DownloadCache/CacheFiles.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include "Platform/Posix/DurableFile.h"
#include "Platform/Posix/FileFlags.h"
#include "Runtime/Core/Threads/Thread.h"

bool CacheIsDirectory(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool CacheExists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

bool CacheCreateDirectories(const std::string& path)
{
    if (path.empty())
        return false;
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0755);
    mkdir(path.c_str(), 0755);
    return CacheIsDirectory(path);
}

std::vector<std::string> CacheListFolder(const std::string& path)
{
    std::vector<std::string> result;
    DIR* directory = opendir(path.c_str());
    if (directory == nullptr)
        return result;
    std::string prefix = path.empty() || path.back() == '/' ? path : path + "/";
    while (dirent* entry = readdir(directory))
    {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        result.push_back(prefix + name);
    }
    closedir(directory);
    std::sort(result.begin(), result.end());
    return result;
}

bool CacheDeleteRecursive(const std::string& path)
{
    struct stat status;
    if (lstat(path.c_str(), &status) != 0)
        return false;
    if (!S_ISDIR(status.st_mode))
        return unlink(path.c_str()) == 0;
    for (const std::string& child : CacheListFolder(path))
        CacheDeleteRecursive(child);
    return rmdir(path.c_str()) == 0;
}

uint64_t CacheComputeFolderSize(const std::string& path)
{
    uint64_t total = 0;
    for (const std::string& child : CacheListFolder(path))
    {
        struct stat status;
        if (lstat(child.c_str(), &status) != 0)
            continue;
        if (S_ISDIR(status.st_mode))
            total += CacheComputeFolderSize(child);
        else if (S_ISREG(status.st_mode))
            total += static_cast<uint64_t>(status.st_size);
    }
    return total;
}

bool CacheIsInUse(const std::string& path)
{
    if (CacheIsDirectory(path))
    {
        for (const std::string& child : CacheListFolder(path))
            if (CacheIsInUse(child))
                return true;
        return false;
    }
    if (!CacheExists(path))
        return false;
    int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return true;
    bool refused = flock(descriptor, LOCK_EX | LOCK_NB) != 0;
    if (!refused)
        flock(descriptor, LOCK_UN | LOCK_NB);
    close(descriptor);
    return refused;
}

size_t CacheWriteTextFile(const std::string& path, const std::string& text)
{
    DurableFileWriter writer;
    bool begun = false;
    for (int attempt = 0; attempt < 5 && !begun; ++attempt)
    {
        if (attempt != 0)
            Thread::Sleep(0.2);
        begun = writer.Begin(path);
    }
    if (!begun)
        return 0;
    // On the new file before it takes the name, so the stored file never lacks it.
    PlatformSetFileFlags(writer.GetTemporaryPath().c_str(), 10, 10);
    if (std::fwrite(text.data(), 1, text.size(), writer.GetFile()) != text.size() || !writer.Commit())
        return 0;
    return text.size();
}

bool CacheReadTextFile(const std::string& path, std::string& text)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    text.clear();
    char buffer[4096];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        text.append(buffer, count);
    bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

bool CacheLockFile::Acquire(const std::string& folder)
{
    Release();
    m_Path = folder + "/__lock";
    m_Descriptor = open(m_Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (m_Descriptor < 0)
        return false;
    // Held for the writer's life, so the in-use test of other users sees the folder as busy.
    flock(m_Descriptor, LOCK_EX | LOCK_NB);
    return true;
}

void CacheLockFile::Release()
{
    if (m_Descriptor < 0)
        return;
    close(m_Descriptor);
    m_Descriptor = -1;
    unlink(m_Path.c_str());
}
