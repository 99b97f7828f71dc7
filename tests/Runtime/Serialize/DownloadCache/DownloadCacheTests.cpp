#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ctime>
#include <string>
#include <vector>
#include <unistd.h>
#include "Platform/Posix/AppFolders.h"
#include "Platform/Posix/DurableFile.h"
#include "Runtime/Core/Utilities/CRC32.h"
#include "Runtime/Serialize/DownloadCache/CacheFiles.h"
#include "Runtime/Serialize/DownloadCache/CachingManager.h"
#include "Runtime/Serialize/DownloadCache/DownloadCache.h"
#include <algorithm>
#include "Runtime/Serialize/WebStream/WebStream.h"
#include "tests/Runtime/Serialize/WebStream/RecordingEntrySink.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/KillDuringWrite.h"
#include "tests/TestSupport/WebStreamTestContainer.h"

namespace
{
// The library folder is fixed for the run at its first use: point it into the test area first.
const bool s_AppRoot = [] {
    const char* tmp = std::getenv("ORVEX_TEST_TMP");
    std::string root = std::string(tmp != nullptr ? tmp : "/tmp") + "/download-cache-" + std::to_string(getpid());
    setenv("ORVEX_APP_ROOT", root.c_str(), 1);
    return true;
}();

const uint32_t kNoVersion[4] = {0, 0, 0, 0};

std::string Root()
{
    return GetCacheRootPath();
}

void WriteFile(const std::string& path, const std::string& text)
{
    CacheCreateDirectories(path.substr(0, path.rfind('/')));
    ASSERT_EQ(text.size(), CacheWriteTextFile(path, text)) << path;
}

std::string ReadFile(const std::string& path)
{
    std::string text;
    CacheReadTextFile(path, text);
    return text;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t stop; (stop = text.find('\n', start)) != std::string::npos; start = stop + 1)
        lines.push_back(text.substr(start, stop - start));
    return lines;
}

// A cached folder whose "__info" says it was cached daysAgo days ago (no "__info" when < 0).
void MakeCachedFolder(const std::string& folder, int daysAgo, size_t bytes)
{
    CacheCreateDirectories(folder);
    WriteFile(folder + "/data", std::string(bytes, 'd'));
    if (daysAgo >= 0)
    {
        long time = static_cast<long>(std::time(nullptr)) - daysAgo * 86400L;
        WriteFile(folder + "/__info", "-1\n" + std::to_string(time) + "\n1\ndata\n");
    }
}

bool AnyLockBelow(const std::string& path)
{
    for (const std::string& child : CacheListFolder(path))
    {
        if (child.size() >= 7 && child.compare(child.size() - 7, 7, "/__lock") == 0)
            return true;
        if (CacheIsDirectory(child) && AnyLockBelow(child))
            return true;
    }
    return false;
}

class DownloadCacheTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_AppRoot);
        DestroyCachingManager();
        ASSERT_FALSE(Root().empty());
        CacheDeleteRecursive(Root());
    }
    void TearDown() override { DestroyCachingManager(); }
};
} // namespace

TEST(Sha1Hex, KnownDigests)
{
    EXPECT_EQ("a9993e364706816aba3e25717850c26c9cd0d89d", Sha1Hex("abc"));
    EXPECT_EQ("da39a3ee5e6b4b0d3255bfef95601890afd80709", Sha1Hex(""));
}

TEST_F(DownloadCacheTest, RootIsBelowTheLibraryFolder)
{
    EXPECT_EQ(std::string(GetLibraryPath()) + "/OrvexCache", Root());
    EXPECT_EQ(Root(), GetCachePath("", false));
    EXPECT_EQ(Root() + "/Shared", GetCachePath("Shared", false));
    std::string temp = GetTempCacheFolderPath();
    EXPECT_EQ(Root() + "/Temp/", temp.substr(0, Root().size() + 6));
    EXPECT_EQ(Root().size() + 6 + 32, temp.size());
    EXPECT_NE(temp, GetTempCacheFolderPath());
    EXPECT_TRUE(CacheIsDirectory(Root() + "/Temp"));
}

TEST_F(DownloadCacheTest, FolderNamesHashAddressAndVersion)
{
    DownloadCache& cache = GetCachingManager().GetCurrentCache();
    EXPECT_FALSE(cache.IsPerApplication());
    struct Case
    {
        std::string address;
        uint32_t version[4];
        std::string hashedText;
    };
    std::vector<Case> cases = {
        {"http://cdn.example/a/bundle.dat", {0, 0, 0, 0}, "cdn.example/bundle.dat"},
        {"https://CDN.example:8080/b/bundle.dat?v=2", {0, 0, 0, 0}, "cdn.example:8080/bundle.dat"},
        {"http://cdn.example/a/bundle.dat", {1, 0, 0, 0}, "cdn.example/bundle.dat01" + std::string(30, '0')},
        {"http://cdn.example/a/bundle.dat", {0, 0, 0, 0xabcdef01}, "cdn.example/bundle.dat" + std::string(24, '0') + "01efcdab"},
        {"/local/path/bundle.dat?x", {0, 0, 0, 0}, "bundle.dat"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sha1Hex(c.hashedText), MakeCacheFolderName(cache, c.address, c.version)) << c.address;
}

TEST_F(DownloadCacheTest, DifferentHostsNeverShareAFolder)
{
    DownloadCache& cache = GetCachingManager().GetCurrentCache();
    std::string one = MakeCacheFolderName(cache, "http://one.example/bundle.dat", kNoVersion);
    std::string two = MakeCacheFolderName(cache, "http://two.example/bundle.dat?v=2", kNoVersion);
    std::string again = MakeCacheFolderName(cache, "http://one.example/other/bundle.dat?v=3", kNoVersion);
    EXPECT_NE(one, two);
    EXPECT_EQ(one, again);
    EXPECT_EQ(40u, one.size());
}

namespace
{
struct CachedDownload
{
    std::vector<TestContainedFile> files;
    std::string folder;
    std::string log;
};

struct FedDownload
{
    CachedDownload download;
    std::string errorText;
    bool ready = false;
    int levels = 0;
    bool wroteToMemory = false;
};

// Feeds a container of two files to a disk-cache stream, or only its first half as a download
// that ends there.
FedDownload FeedDownload(bool compressed, const std::string& address, bool cutShort)
{
    FedDownload fed;
    CachedDownload& result = fed.download;
    result.files = {{"CAB-77", TestBytes(120000, 21)}, {"CAB-77.resS", TestBytes(300000, 22)}};
    TestContainerOptions options;
    options.compressed = compressed;
    uint32_t dataSize = static_cast<uint32_t>(BuildTestUncompressedData(result.files).size());
    options.levelEnds = {1000, dataSize};
    std::vector<uint8_t> container = BuildTestContainer(result.files, options);
    const size_t end = cutShort ? container.size() / 2 : container.size();
    uint32_t crc = CRC32Begin();
    for (const TestContainedFile& file : result.files)
        crc = CRC32Update(crc, file.bytes.data(), file.bytes.size());
    RecordingEntrySink memory;
    WebStream* stream = CreateWebStream(address.c_str(), kNoVersion, CRC32Finish(crc), &memory);
    stream->Retain();
    result.log = CaptureLog([&] {
        for (size_t at = 0; at < end; at += 1000)
        {
            size_t part = std::min<size_t>(1000, end - at);
            FeedWebStream(*stream, container.data() + at, static_cast<uint32_t>(part), at + part == end);
        }
        WaitForWebStream(*stream);
    });
    fed.errorText = stream->GetErrorText();
    fed.ready = stream->IsReady();
    fed.levels = stream->GetAvailableLevelCount();
    fed.wroteToMemory = !memory.files.empty();
    DownloadCache& cache = GetCachingManager().GetCurrentCache();
    result.folder = cache.GetFolderPath(MakeCacheFolderName(cache, address, kNoVersion), false);
    stream->Release();
    return fed;
}

CachedDownload DownloadIntoCache(bool compressed, const std::string& address)
{
    FedDownload fed = FeedDownload(compressed, address, false);
    EXPECT_EQ("", fed.errorText);
    EXPECT_TRUE(fed.ready);
    EXPECT_EQ(2, fed.levels);
    EXPECT_FALSE(fed.wroteToMemory);
    return fed.download;
}

class DiskCacheKinds : public DownloadCacheTest, public testing::WithParamInterface<bool>
{
};
} // namespace

TEST_P(DiskCacheKinds, AStreamLandsInTheFolderNamedByItsDigest)
{
    std::time_t before = std::time(nullptr);
    CachedDownload download = DownloadIntoCache(GetParam(), "http://cdn.example/bundles/bundle.dat?t=1");
    EXPECT_EQ(Root() + "/Shared/" + Sha1Hex("cdn.example/bundle.dat"), download.folder);
    ASSERT_TRUE(CacheIsDirectory(download.folder));
    for (const TestContainedFile& file : download.files)
    {
        std::string text = ReadFile(download.folder + "/" + file.name);
        EXPECT_EQ(std::string(file.bytes.begin(), file.bytes.end()), text) << file.name;
    }
    std::vector<std::string> info = Lines(ReadFile(download.folder + "/__info"));
    ASSERT_EQ(5u, info.size());
    EXPECT_EQ("-1", info[0]);
    long time = std::atol(info[1].c_str());
    EXPECT_GE(time, static_cast<long>(before));
    EXPECT_LE(time, static_cast<long>(std::time(nullptr)));
    EXPECT_EQ("2", info[2]);
    EXPECT_EQ("CAB-77", info[3]);
    EXPECT_EQ("CAB-77.resS", info[4]);
    EXPECT_FALSE(AnyLockBelow(Root()));
    EXPECT_TRUE(CacheListFolder(Root() + "/Temp").empty());
    EXPECT_NE(std::string::npos,
              download.log.find("http://cdn.example/bundles/bundle.dat?t=1 cached to " + download.folder));

    DownloadCache& cache = GetCachingManager().GetCurrentCache();
    cache.WaitForIndex();
    bool indexed = false;
    for (const DownloadCacheIndexRecord& record : cache.GetIndex())
        if (record.folder == download.folder)
            indexed = record.size == 120000 + 300000 + ReadFile(download.folder + "/__info").size();
    EXPECT_TRUE(indexed);
}

TEST_P(DiskCacheKinds, ASecondDownloadReplacesTheCachedFolder)
{
    CachedDownload first = DownloadIntoCache(GetParam(), "http://cdn.example/bundle.dat");
    WriteFile(first.folder + "/stale", "old");
    CachedDownload second = DownloadIntoCache(GetParam(), "http://cdn.example/bundle.dat");
    EXPECT_EQ(first.folder, second.folder);
    EXPECT_FALSE(CacheExists(second.folder + "/stale"));
    EXPECT_TRUE(CacheExists(second.folder + "/CAB-77.resS"));
    // One record for the folder, and its bytes counted once.
    DownloadCache& cache = GetCachingManager().GetCurrentCache();
    cache.WaitForIndex();
    uint64_t indexed = 0;
    size_t records = 0;
    for (const DownloadCacheIndexRecord& record : cache.GetIndex())
    {
        indexed += record.size;
        records += record.folder == second.folder ? 1 : 0;
    }
    EXPECT_EQ(1u, records);
    EXPECT_EQ(indexed, cache.GetBytesUsed());
    EXPECT_TRUE(CacheListFolder(Root() + "/Temp").empty());
}

TEST_P(DiskCacheKinds, ADownloadCutShortKeepsTheCachedFolder)
{
    CachedDownload first = DownloadIntoCache(GetParam(), "http://cdn.example/bundle.dat");
    FedDownload second = FeedDownload(GetParam(), "http://cdn.example/bundle.dat", true);
    EXPECT_NE("", second.errorText);
    EXPECT_FALSE(second.ready);
    ASSERT_EQ(first.folder, second.download.folder);
    for (const TestContainedFile& file : first.files)
        EXPECT_EQ(std::string(file.bytes.begin(), file.bytes.end()), ReadFile(first.folder + "/" + file.name))
            << file.name;
    int32_t time = 0;
    std::vector<std::string> names;
    EXPECT_TRUE(ReadFolderInfo(first.folder, time, &names));
    EXPECT_EQ((std::vector<std::string>{"CAB-77", "CAB-77.resS"}), names);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DiskCacheKinds, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Lzma" : "Raw"; });

TEST_F(DownloadCacheTest, ExpiredFoldersGoWhenTheIndexIsRead)
{
    std::string base = Root() + "/Expiry";
    MakeCachedFolder(base + "/old", 151, 10);
    MakeCachedFolder(base + "/fresh", 2, 20);
    MakeCachedFolder(base + "/noinfo", -1, 30);
    DownloadCache cache;
    cache.SetBytesAllowed(1000000);
    cache.Open("Expiry", true);
    cache.WaitForIndex();
    EXPECT_TRUE(cache.IsIndexDone());
    EXPECT_FALSE(CacheExists(base + "/old"));
    EXPECT_TRUE(CacheExists(base + "/fresh"));
    std::vector<DownloadCacheIndexRecord> index = cache.GetIndex();
    ASSERT_EQ(2u, index.size());
    EXPECT_EQ(base + "/noinfo", index[0].folder); // time 0 sorts first
    EXPECT_EQ(0, index[0].time);
    EXPECT_EQ(base + "/fresh", index[1].folder);
    uint64_t freshSize = 20 + ReadFile(base + "/fresh/__info").size();
    EXPECT_EQ(30 + freshSize, cache.GetBytesUsed());
    // The index walk rewrote the cache's "__info": expiration, format 1, oldest time.
    std::vector<std::string> info = Lines(ReadFile(base + "/__info"));
    ASSERT_EQ(3u, info.size());
    EXPECT_EQ("1", info[1]);
    EXPECT_EQ("0", info[2]);
}

// A crash between the two renames of a replacement leaves the old copy set aside: the index
// walk puts it back where the new copy never arrived and drops it where it did.
TEST_F(DownloadCacheTest, TheIndexWalkUndoesAReplacementCutShort)
{
    std::string base = Root() + "/Recover";
    MakeCachedFolder(FolderSetAsideName(base + "/lost"), 2, 10);
    MakeCachedFolder(base + "/arrived", 2, 20);
    MakeCachedFolder(FolderSetAsideName(base + "/arrived"), 2, 30);
    DownloadCache cache;
    cache.SetBytesAllowed(1000000);
    cache.Open("Recover", true);
    cache.WaitForIndex();
    EXPECT_TRUE(CacheExists(base + "/lost"));
    EXPECT_FALSE(CacheExists(FolderSetAsideName(base + "/lost")));
    EXPECT_FALSE(CacheExists(FolderSetAsideName(base + "/arrived")));
    std::vector<DownloadCacheIndexRecord> index = cache.GetIndex();
    ASSERT_EQ(2u, index.size());
    std::vector<std::string> folders{index[0].folder, index[1].folder};
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ((std::vector<std::string>{base + "/arrived", base + "/lost"}), folders);
    EXPECT_EQ(20 + 10 + 2 * ReadFile(base + "/lost/__info").size(), cache.GetBytesUsed());
}

TEST_F(DownloadCacheTest, FreeSpaceDeletesOldestFirstAndSkipsFoldersInUse)
{
    std::string base = Root() + "/Space";
    MakeCachedFolder(base + "/a", 30, 1);
    MakeCachedFolder(base + "/b", 20, 1);
    MakeCachedFolder(base + "/c", 10, 1);
    DownloadCache cache;
    cache.Open("Space", false);
    cache.SetBytesAllowed(100);
    cache.AddToIndex(base + "/a", 40);
    cache.AddToIndex(base + "/b", 30);
    cache.AddToIndex(base + "/c", 20);
    EXPECT_EQ(90u, cache.GetBytesUsed());
    cache.MarkFolderInUse(base + "/a");
    EXPECT_TRUE(cache.FreeSpace(30));
    EXPECT_TRUE(CacheExists(base + "/a"));
    EXPECT_FALSE(CacheExists(base + "/b"));
    EXPECT_TRUE(CacheExists(base + "/c"));
    EXPECT_EQ(60u, cache.GetBytesUsed());

    // Released, it is the oldest again; a request beyond everything fails after freeing all.
    cache.ReleaseFolder(base + "/a");
    EXPECT_FALSE(cache.FreeSpace(1000));
    EXPECT_FALSE(CacheExists(base + "/a"));
    EXPECT_FALSE(CacheExists(base + "/c"));
    EXPECT_EQ(0u, cache.GetBytesUsed());
}

TEST_F(DownloadCacheTest, AFolderHeldByALockIsNotFreed)
{
    std::string base = Root() + "/Held";
    MakeCachedFolder(base + "/a", 30, 1);
    DownloadCache cache;
    cache.Open("Held", false);
    cache.SetBytesAllowed(10);
    cache.AddToIndex(base + "/a", 10);
    CacheLockFile lock;
    ASSERT_TRUE(lock.Acquire(base + "/a"));
    EXPECT_FALSE(cache.FreeSpace(5));
    EXPECT_TRUE(CacheExists(base + "/a"));
    lock.Release();
    EXPECT_TRUE(cache.FreeSpace(5));
}

TEST_F(DownloadCacheTest, VersionComesAfterTheLastAtSign)
{
    std::string base = Root() + "/Versions";
    MakeCachedFolder(base + "/x@7", 1, 1);
    MakeCachedFolder(base + "/y@2@11", 1, 1);
    MakeCachedFolder(base + "/z", 1, 1);
    DownloadCache cache;
    cache.Open("Versions", false);
    cache.AddToIndex(base + "/x@7", 1);
    cache.AddToIndex(base + "/y@2@11", 1);
    cache.AddToIndex(base + "/z", 1);
    std::vector<uint32_t> versions;
    for (const DownloadCacheIndexRecord& record : cache.GetIndex())
        versions.push_back(record.version);
    std::sort(versions.begin(), versions.end());
    EXPECT_EQ((std::vector<uint32_t>{0, 7, 11}), versions);
}

TEST_F(DownloadCacheTest, CacheInfoFileReading)
{
    struct Case
    {
        std::string text;
        bool accepted;
        int32_t expiration;
    };
    std::vector<Case> cases = {
        {"5\n0\n9\n", false, 5},
        {"5\n1\n9\n", true, 5},
        {"77\n", true, 77},
        {"18446744073709551615\n1\n0\n", true, -1}, // the sign-extended form of -1
        {"6\n1\n", false, 6},
    };
    for (const Case& c : cases)
    {
        WriteFile(Root() + "/InfoRead/__info", c.text);
        DownloadCache cache;
        cache.Open("InfoRead", false);
        EXPECT_EQ(c.accepted, cache.ReadInfo()) << c.text;
        EXPECT_EQ(c.expiration, cache.GetExpirationTime()) << c.text;
    }
}

TEST_F(DownloadCacheTest, CacheInfoFileWriting)
{
    CacheCreateDirectories(Root() + "/InfoWrite");
    DownloadCache cache;
    cache.Open("InfoWrite", false);
    cache.SetExpirationTime(-2);
    cache.WriteInfo(false);
    EXPECT_EQ("18446744073709551614\n1\n0\n", ReadFile(Root() + "/InfoWrite/__info"));
    cache.WriteInfo(true);
    long now = static_cast<long>(std::time(nullptr));
    EXPECT_NEAR(now + 12960000L, cache.GetExpirationTime(), 5);
}

TEST_F(DownloadCacheTest, FolderInfoRoundTrip)
{
    std::string folder = Root() + "/Shared/f";
    CacheCreateDirectories(folder);
    size_t length = WriteFolderInfoNow(folder, {"CAB-1", "CAB-1.resS"});
    EXPECT_EQ(ReadFile(folder + "/__info").size(), length);
    int32_t time = 0;
    std::vector<std::string> names;
    ASSERT_TRUE(ReadFolderInfo(folder, time, &names));
    EXPECT_NEAR(static_cast<double>(std::time(nullptr)), time, 5);
    EXPECT_EQ((std::vector<std::string>{"CAB-1", "CAB-1.resS"}), names);

    WriteFile(folder + "/__info", "-1\n12\n3\na\nb\n");
    EXPECT_FALSE(ReadFolderInfo(folder, time, &names)); // fewer names than announced
    EXPECT_TRUE(ReadFolderInfo(folder, time, nullptr));
    EXPECT_EQ(12, time);
    WriteFile(folder + "/__info", "1\n12\n0\n");
    EXPECT_FALSE(ReadFolderInfo(folder, time, nullptr)); // the marker must be negative
    EXPECT_EQ(0u, WriteFolderInfoNow(Root() + "/missing/folder", {"x"}));
}

TEST_F(DownloadCacheTest, AKilledInfoWriteLeavesTheOldOrTheNewInfo)
{
    struct Case
    {
        const char* label;
        std::string path;
        std::function<void()> write;
        std::string oldText;
        std::string newText;
    };
    CacheCreateDirectories(Root() + "/Shared/folder");
    DownloadCache& cache = GetCachingManager().GetCurrentCache();
    cache.WaitForIndex();
    std::vector<std::string> names;
    std::string namesText;
    for (int i = 0; i < 300; ++i)
    {
        names.push_back("CAB-" + std::to_string(i) + std::string(20, 'x'));
        namesText += names.back() + "\n";
    }
    const std::string folder = Root() + "/Shared/folder";
    // The folder's time is the child's clock: any later time counts as the new content.
    const std::string stamp = std::to_string(std::time(nullptr));
    const std::vector<Case> cases = {
        {"cache info", Root() + "/Shared/__info",
         [&] {
             cache.SetExpirationTime(123456);
             cache.WriteInfo(false);
         },
         "99\n1\n0\n", "123456\n1\n0\n"},
        {"folder info", folder + "/__info", [&] { WriteFolderInfoNow(folder, names); }, "-1\n5\n1\nold\n",
         "-1\n" + stamp + "\n300\n" + namesText},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const KillDuringWriteReport report = KillAtEverySystemCall(
            c.write,
            [&](std::string& what) {
                std::string text = ReadFile(c.path);
                // Seconds of the child's clock may have passed since the stamp was taken.
                int32_t time = 0;
                if (c.path == folder + "/__info" && ReadFolderInfo(folder, time, nullptr) && time > 5)
                    text.replace(3, std::to_string(time).size(), stamp);
                if (text == c.oldText)
                    return DiskContent::kOld;
                if (text == c.newText)
                    return DiskContent::kNew;
                what = "the info holds " + std::to_string(text.size()) + " bytes of neither content";
                return DiskContent::kOther;
            },
            [&] { WriteFile(c.path, c.oldText); });
        ExpectOnlyOldOrNewContent(report);
    }
}

TEST_F(DownloadCacheTest, AKilledReplacementOfACachedFolderLeavesTheOldOrTheNewFolder)
{
    const std::string final = GetCachingManager().GetCurrentCache().GetFolderPath("bundle", false);
    GetCachingManager().GetCurrentCache().WaitForIndex();
    const std::vector<std::string> oldNames = {"CAB-1", "CAB-1.resS"};
    const std::vector<std::string> newNames = {"CAB-2", "CAB-2.resS", "CAB-2.resG"};
    auto fill = [](const std::string& folder, const std::vector<std::string>& names) {
        CacheCreateDirectories(folder);
        for (const std::string& name : names)
            WriteFile(folder + "/" + name, name + std::string(30000, 'b'));
        WriteFolderInfoNow(folder, names);
    };
    // With the exchange of two folders, and without it: then the recovery that runs before the
    // folder is read puts a set-aside old copy back.
    for (const bool exchange : {true, false})
    {
        SCOPED_TRACE(exchange ? "exchange" : "two renames");
        SetFolderExchangeEnabled(exchange);
        const KillDuringWriteReport report = KillAtEverySystemCall(
            [&] {
                // What a completed download does: its folder in the temporary area moves in.
                const std::string temp = GetTempCacheFolderPath();
                fill(temp, newNames);
                MoveFolderIntoCache(temp, final);
            },
            [&](std::string& what) {
                RecoverFolderReplacement(final);
                int32_t time = 0;
                std::vector<std::string> names;
                if (!ReadFolderInfo(final, time, &names) || (names != oldNames && names != newNames))
                {
                    what = "the cached folder has no complete info";
                    return DiskContent::kOther;
                }
                // The folder holds its own files and "__info", nothing of the other copy.
                if (CacheListFolder(final).size() != names.size() + 1)
                {
                    what = "the cached folder holds a mix of both copies";
                    return DiskContent::kOther;
                }
                for (const std::string& name : names)
                {
                    if (ReadFile(final + "/" + name) != name + std::string(30000, 'b'))
                    {
                        what = name + " is not whole";
                        return DiskContent::kOther;
                    }
                }
                return names == oldNames ? DiskContent::kOld : DiskContent::kNew;
            },
            [&] {
                CacheDeleteRecursive(Root() + "/Temp");
                CacheDeleteRecursive(final);
                CacheDeleteRecursive(FolderSetAsideName(final));
                fill(final, oldNames);
            });
        SetFolderExchangeEnabled(true);
        ExpectOnlyOldOrNewContent(report);
    }
}

TEST_F(DownloadCacheTest, StartCleansTheTemporaryAreaExceptLiveWriters)
{
    std::string temp = Root() + "/Temp";
    WriteFile(temp + "/abandoned/__lock", "");
    WriteFile(temp + "/abandoned/CAB-1", "x");
    WriteFile(temp + "/nolock/CAB-2", "y");
    CacheLockFile live;
    CacheCreateDirectories(temp + "/writing");
    ASSERT_TRUE(live.Acquire(temp + "/writing"));
    GetCachingManager();
    EXPECT_FALSE(CacheExists(temp + "/abandoned"));
    EXPECT_FALSE(CacheExists(temp + "/nolock"));
    EXPECT_TRUE(CacheExists(temp + "/writing/__lock"));
}

TEST_F(DownloadCacheTest, OpeningSharedTouchesItsInfo)
{
    CacheCreateDirectories(Root() + "/Shared");
    GetCachingManager().GetCurrentCache().WaitForIndex();
    std::vector<std::string> info = Lines(ReadFile(Root() + "/Shared/__info"));
    ASSERT_EQ(3u, info.size());
    long expiration = std::atol(info[0].c_str());
    EXPECT_NEAR(static_cast<double>(std::time(nullptr) + 12960000L), static_cast<double>(expiration), 5);
    EXPECT_TRUE(GetCachingManager().IsReady());
    EXPECT_EQ(9223372036854775807ull, GetCachingManager().GetCurrentCache().GetBytesAllowed());
}
