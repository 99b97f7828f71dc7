#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>
#include "Platform/Posix/FileFlags.h"
#include "Runtime/Serialize/DownloadCache/CacheFiles.h"
#include "Runtime/Serialize/DownloadCache/CachingManager.h"
#include "Runtime/Serialize/DownloadCache/DownloadCache.h"
#include "Runtime/Serialize/WebStream/CompressedFileStreamDiskCache.h"
#include "Runtime/Serialize/WebStream/UncompressedFileStreamDiskCache.h"
#include "Runtime/Serialize/WebStream/WebStreamMessages.h"
#include "tests/TestSupport/WebStreamTestContainer.h"

namespace
{
// The library folder is fixed for the run at its first use; the download-cache tests of this
// binary point it at the same place.
const bool s_AppRoot = [] {
    const char* tmp = std::getenv("ORVEX_TEST_TMP");
    std::string root = std::string(tmp != nullptr ? tmp : "/tmp") + "/download-cache-" + std::to_string(getpid());
    setenv("ORVEX_APP_ROOT", root.c_str(), 1);
    return true;
}();

const uint32_t kNoVersion[4] = {0, 0, 0, 0};
const char kAddress[] = "http://cdn.example/files/stream.dat";

std::vector<TestContainedFile> Files()
{
    return {{"CAB-d1", TestBytes(40000, 31)}, {"CAB-d1.resS", TestBytes(90000, 32)}};
}

struct DiskStream
{
    std::unique_ptr<FileStream> stream;
    std::vector<uint8_t> section;
    uint32_t dataSize = 0;
};

DiskStream MakeDiskStream(bool compressed, const std::vector<TestContainedFile>& files)
{
    DiskStream made;
    std::vector<uint8_t> data = BuildTestUncompressedData(files);
    made.dataSize = static_cast<uint32_t>(data.size());
    if (compressed)
    {
        made.section = BuildTestLzmaBlock(data, 1 << 20);
        made.stream.reset(new CompressedFileStreamDiskCache(0, kAddress, kNoVersion));
    }
    else
    {
        made.section = data;
        auto* raw = new UncompressedFileStreamDiskCache(0, kAddress, kNoVersion);
        raw->SetExpectedLength(made.dataSize);
        made.stream.reset(raw);
    }
    return made;
}

void FeedAll(FileStream& stream, const std::vector<uint8_t>& section, size_t upTo = SIZE_MAX)
{
    const size_t end = std::min(upTo, section.size());
    for (size_t at = 0; at < end; at += 4096)
        stream.Feed(section.data() + at, static_cast<uint32_t>(std::min<size_t>(4096, end - at)));
}

std::string FinalFolder()
{
    DownloadCache& cache = GetCachingManager().GetCurrentCache();
    return cache.GetFolderPath(MakeCacheFolderName(cache, kAddress, kNoVersion), false);
}

bool ExcludedFromBackup(const std::string& path)
{
    unsigned char value = 0;
    return getxattr(path.c_str(), kExcludedFromBackupAttribute, &value, 1) == 1 && value == 1;
}

class DiskCacheFileStream : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_AppRoot);
        DestroyCachingManager();
        CacheDeleteRecursive(GetCacheRootPath());
        GetCachingManager().GetCurrentCache().WaitForIndex();
    }
    void TearDown() override
    {
        DestroyCachingManager();
        CacheDeleteRecursive(GetCacheRootPath());
    }
    std::vector<std::string> TempFolders() { return CacheListFolder(GetCacheRootPath() + "/Temp"); }
};
} // namespace

TEST_P(DiskCacheFileStream, FinishedFilesAreKeptOutOfBackupsInTheFinalFolder)
{
    std::vector<TestContainedFile> files = Files();
    DiskStream made = MakeDiskStream(GetParam(), files);
    FeedAll(*made.stream, made.section);
    ASSERT_EQ("", made.stream->GetErrorText());
    // While it is written, the folder is a temporary one, held by its lock.
    std::vector<std::string> temp = TempFolders();
    ASSERT_EQ(1u, temp.size());
    EXPECT_TRUE(CacheExists(temp[0] + "/__lock"));
    made.stream->Finish();
    ASSERT_EQ("", made.stream->GetErrorText());

    const std::string final = FinalFolder();
    EXPECT_TRUE(TempFolders().empty());
    EXPECT_FALSE(CacheExists(final + "/__lock"));
    const auto& entries = made.stream->GetEntries();
    ASSERT_EQ(files.size(), entries.size());
    const unsigned char probe = 0;
    const bool attributes = setxattr(final.c_str(), "user.orvex.probe", &probe, 1, 0) == 0;
    for (size_t i = 0; i < files.size(); ++i)
    {
        EXPECT_EQ(final + "/" + files[i].name, entries[i].finalPath);
        if (attributes)
        {
            EXPECT_TRUE(ExcludedFromBackup(entries[i].finalPath)) << files[i].name;
        }
    }
    // The move gives the folder itself back to backups; only its files stay out.
    if (attributes)
    {
        EXPECT_FALSE(ExcludedFromBackup(final));
    }
    // The finished folder belongs to the cache now: destroying the stream leaves it.
    made.stream.reset();
    EXPECT_TRUE(CacheExists(final + "/CAB-d1.resS"));
}

TEST_P(DiskCacheFileStream, RoomIsMadeForTheUncompressedLengthOrTheStreamFails)
{
    struct Case
    {
        bool oldFolderIndexed;
        bool fits;
    };
    const Case cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases)
    {
        SetUp();
        DownloadCache& cache = GetCachingManager().GetCurrentCache();
        DiskStream made = MakeDiskStream(GetParam(), Files());
        const std::string old = cache.GetFolderPath("older", true);
        ASSERT_FALSE(old.empty());
        ASSERT_EQ(5u, CacheWriteTextFile(old + "/data", "bytes"));
        if (c.oldFolderIndexed)
            cache.AddToIndex(old, made.dataSize);
        cache.SetBytesAllowed(cache.GetBytesUsed() + made.dataSize / 2);

        FeedAll(*made.stream, made.section);
        if (c.fits)
        {
            EXPECT_EQ("", made.stream->GetErrorText());
            EXPECT_FALSE(CacheExists(old)) << "the older folder makes room";
            made.stream->Finish();
            EXPECT_EQ("", made.stream->GetErrorText());
            EXPECT_TRUE(CacheExists(FinalFolder() + "/CAB-d1.resS"));
        }
        else
        {
            EXPECT_EQ(kWebStreamNoSpaceError, made.stream->GetErrorText());
            EXPECT_TRUE(CacheExists(old));
            EXPECT_TRUE(TempFolders().empty());
            made.stream->Finish();
            EXPECT_EQ(kWebStreamNoSpaceError, made.stream->GetErrorText());
            EXPECT_FALSE(CacheExists(FinalFolder()));
        }
        made.stream.reset();
        TearDown();
    }
}

TEST_P(DiskCacheFileStream, AnUnfinishedStreamLeavesNothingBehind)
{
    for (bool finishWithError : {false, true})
    {
        DiskStream made = MakeDiskStream(GetParam(), Files());
        FeedAll(*made.stream, made.section, made.section.size() / 2);
        ASSERT_EQ("", made.stream->GetErrorText());
        ASSERT_EQ(1u, TempFolders().size());
        if (finishWithError)
        {
            made.stream->Abort();
            made.stream->Finish();
        }
        made.stream.reset();
        EXPECT_TRUE(TempFolders().empty()) << finishWithError;
        EXPECT_FALSE(CacheExists(FinalFolder())) << finishWithError;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DiskCacheFileStream, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Lzma" : "Raw"; });
