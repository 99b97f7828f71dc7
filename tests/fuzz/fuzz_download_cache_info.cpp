// Arbitrary bytes as the download cache's "__info" files: the cache's own (expiration time,
// format number, oldest time) and a cached folder's (marker, caching time, file names).
// Invariants: reading never crashes; a folder's names, when accepted, are as many as its
// count line says, none empty or holding a line break, and survive being written and read
// again; a cache info that was accepted is accepted again after it is rewritten, with the
// same expiration time.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>
#include "Runtime/Serialize/DownloadCache/CacheFiles.h"
#include "Runtime/Serialize/DownloadCache/CachingManager.h"
#include "Runtime/Serialize/DownloadCache/DownloadCache.h"
#include "tests/fuzz/FuzzCheck.h"

namespace
{
// The application's folders are computed once, so the root is set before anything asks.
const std::string& ScratchRoot()
{
    static const std::string root = [] {
        const std::string path = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                                 "/orvex-fuzz-" + std::to_string(getpid()) + "-cache-info";
        setenv("ORVEX_APP_ROOT", path.c_str(), 1);
        return path;
    }();
    return root;
}
const std::string& gRootSet = ScratchRoot();

void WriteInfo(const std::string& folder, const uint8_t* data, size_t size)
{
    FuzzCheck(CacheCreateDirectories(folder), "scratch folder");
    std::ofstream file(folder + "/__info", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    FuzzCheck(bool(file.flush()), "scratch write");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string root = GetCacheRootPath();
    FuzzCheck(!root.empty(), "a cache root");
    const std::string folder = root + "/Shared/cached";
    WriteInfo(folder, data, size);

    int32_t time = 0;
    std::vector<std::string> names;
    const bool complete = ReadFolderInfo(folder, time, &names);
    int32_t timeOnly = 0;
    const bool timed = ReadFolderInfo(folder, timeOnly, nullptr);
    FuzzCheck(!complete || timed, "a folder info with its names has a time");
    if (timed)
        FuzzCheck(time == timeOnly, "the same time with or without the names");
    if (complete)
    {
        for (const std::string& name : names)
            FuzzCheck(!name.empty() && name.find('\n') == std::string::npos, "names are whole lines");
        const std::string again = root + "/Shared/rewritten";
        FuzzCheck(CacheCreateDirectories(again), "scratch folder");
        FuzzCheck(WriteFolderInfoNow(again, names) != 0, "the folder info is written");
        std::vector<std::string> read;
        int32_t readTime = 0;
        FuzzCheck(ReadFolderInfo(again, readTime, &read), "a written folder info reads");
        FuzzCheck(read == names, "the names survive being written and read");
    }

    WriteInfo(root + "/Shared", data, size);
    {
        DownloadCache cache;
        cache.SetName("Shared");
        if (cache.ReadInfo())
        {
            const int32_t expiration = cache.GetExpirationTime();
            cache.WriteInfo(false);
            FuzzCheck(cache.ReadInfo(), "a rewritten cache info reads");
            FuzzCheck(cache.GetExpirationTime() == expiration, "the expiration time survives a rewrite");
        }
    }
    CacheDeleteRecursive(root);
    return 0;
}
