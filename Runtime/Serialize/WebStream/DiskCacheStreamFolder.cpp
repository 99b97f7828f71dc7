#include "Runtime/Serialize/WebStream/DiskCacheStreamFolder.h"
#include <vector>
#include "Platform/Posix/FileFlags.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Serialize/DownloadCache/CacheFiles.h"
#include "Runtime/Serialize/DownloadCache/CachingManager.h"
#include "Runtime/Serialize/DownloadCache/DownloadCache.h"
#include "Runtime/Serialize/WebStream/ContainedFileWriter.h"
#include "Runtime/Serialize/WebStream/FileStream.h"
#include "Runtime/Serialize/WebStream/WebStreamMessages.h"

namespace
{
std::string FinalFolder(DownloadCache& cache, const DiskCacheTarget& target)
{
    return cache.GetFolderPath(MakeCacheFolderName(cache, target.cacheName, target.version), false);
}
} // namespace

bool CreateDiskCacheStreamFolder(FileStream& stream, ContainedFileWriter& writer, const DiskCacheTarget&,
                                 uint32_t expectedLength)
{
    // An earlier copy stays in the cache until this one is complete and takes its place.
    DownloadCache& cache = GetCachingManager().GetCurrentCache();
    std::string temp = GetTempCacheFolderPath();
    writer.SetFolderPath(temp);
    uint64_t used = cache.GetBytesUsed();
    uint64_t allowed = cache.GetBytesAllowed();
    uint64_t available = used >= allowed ? 0 : allowed - used;
    if (available < expectedLength && !cache.FreeSpace(expectedLength))
    {
        stream.SetErrorText(kWebStreamNoSpaceError);
        return false;
    }
    if (temp.empty() || !CacheCreateDirectories(temp))
    {
        stream.SetErrorText(kWebStreamCreateDirectoryError);
        return false;
    }
    return true;
}

bool CompleteDiskCacheStreamFolder(FileStream& stream, ContainedFileWriter& writer, const DiskCacheTarget& target)
{
    DownloadCache& cache = GetCachingManager().GetCurrentCache();
    cache.GetFolderPath("", true);
    const std::string temp = writer.GetFolderPath();

    std::vector<std::string> names;
    {
        Mutex::AutoLock lock(stream.GetEntryLock());
        for (const WebStreamFileEntry& entry : stream.GetEntries())
            names.push_back(entry.name);
    }
    size_t infoLength = WriteFolderInfoNow(temp, names);
    if (infoLength == 0)
    {
        stream.SetErrorText(kWebStreamWriteInfoError);
        return false;
    }
    writer.AddBytesWritten(static_cast<uint32_t>(infoLength));
    writer.ReleaseFolderLock();

    std::string final = FinalFolder(cache, target);
    const bool replacing = CacheExists(final);
    if (!MoveFolderIntoCache(temp, final))
    {
        stream.SetErrorText(replacing ? kWebStreamRemoveExistingError : kWebStreamMoveError);
        return false;
    }
    {
        // The files now live in the final folder.
        Mutex::AutoLock lock(stream.GetEntryLock());
        for (WebStreamFileEntry& entry : stream.GetEntries())
        {
            std::string path = final + "/" + entry.name;
            PlatformSetFileFlags(path.c_str(), 3, 3);
            if (!entry.finalPath.empty())
                entry.finalPath = path;
        }
    }
    std::string message;
    FormatString(message, "%s cached to %s\n", target.cacheName.c_str(), final.c_str());
    LogPrintf("%s", message.c_str());
    cache.AddToIndex(final, writer.GetBytesWritten());
    return true;
}
