#include "Runtime/Serialize/DownloadCache/CacheFolderSink.h"
#include <fcntl.h>
#include <unistd.h>
#include "Platform/Posix/FileFlags.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"

CacheFolderSink::~CacheFolderSink()
{
    CloseOpenFile();
}

bool CacheFolderSink::Exists(const std::string& path)
{
    return CacheExists(path);
}

bool CacheFolderSink::CreateFolder(const std::string& path)
{
    return CacheCreateDirectories(path);
}

void CacheFolderSink::CloseOpenFile()
{
    if (m_OpenDescriptor >= 0)
        close(m_OpenDescriptor);
    m_OpenDescriptor = -1;
    m_OpenPath.clear();
}

WebStreamEntrySink::WriteResult CacheFolderSink::WriteEntry(const std::string& folder, const std::string& name,
                                                            uint32_t, uint32_t offset, const void* bytes,
                                                            uint32_t length, bool finished)
{
    std::string path = folder + "/" + name;
    if (m_OpenPath != path)
    {
        CloseOpenFile();
        CacheCreateDirectories(PathParentDirectory(path));
        m_OpenDescriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (m_OpenDescriptor < 0)
            return kWriteOpenFailed;
        m_OpenPath = path;
    }
    const uint8_t* cursor = static_cast<const uint8_t*>(bytes);
    off_t position = offset;
    while (length > 0)
    {
        ssize_t written = pwrite(m_OpenDescriptor, cursor, length, position);
        if (written <= 0)
            return kWriteFailed;
        cursor += written;
        position += written;
        length -= static_cast<uint32_t>(written);
    }
    if (finished)
        CloseOpenFile();
    return kWriteOK;
}

void CacheFolderSink::CloseEntry(const std::string& folder, const std::string& name)
{
    if (m_OpenPath == folder + "/" + name)
        CloseOpenFile();
}

bool CacheFolderSink::AcquireFolderLock(const std::string& folder)
{
    PlatformSetFileFlags(folder.c_str(), 3, 3);
    return m_Lock.Acquire(folder);
}

void CacheFolderSink::ReleaseFolderLock(const std::string&)
{
    m_Lock.Release();
}

bool CacheFolderSink::Delete(const std::string& path)
{
    return CacheDeleteRecursive(path);
}
