#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "Runtime/Serialize/FileSystem/FileEntry.h"
#include "Runtime/Serialize/FileSystem/FileHelpers.h"
#include "Runtime/Serialize/FileSystem/FileSystem.h"
#include "Runtime/Serialize/FileSystem/FileSystemHandler.h"
#include "Runtime/Serialize/FileSystem/MemoryFileSystem.h"
#include "Runtime/Serialize/WebStream/MemoryFileSink.h"
#include "Runtime/Serialize/WebStream/WebStream.h"
#include "Runtime/Serialize/WebStream/WebStreamMessages.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "tests/TestSupport/WebStreamTestContainer.h"
#include "tests/TestSupport/SerializeTestObjects.h"

namespace MemoryFileSinkTestsFile
{
using namespace serializetest;

namespace
{
const uint32_t kNoVersion[4] = {0, 0, 0, 0};

std::vector<uint8_t> SampleSerializedFile()
{
    RegisterSerializeTestClasses();
    SerializedFileWriter writer;
    for (int i = 0; i < 3; ++i)
    {
        SampleObject* object = ProduceTestObject<SampleObject>();
        FillSample(*object, i);
        EXPECT_TRUE(writer.AddObject(1 + i, *object));
        DestroyTestObject(object);
    }
    return writer.Write();
}

std::vector<TestContainedFile> BundleFiles()
{
    // The resource file spans several 262144-byte decoding chunks.
    return {{"CAB-test", SampleSerializedFile()}, {"CAB-test.resS", TestBytes(700000, 5)}};
}

// Through the file-system layer, as the serialized-file reader opens it.
std::vector<uint8_t> ReadThroughLayer(const std::string& path)
{
    uint64_t length = GetFileLength(path.c_str());
    std::vector<uint8_t> bytes(length);
    if (length != 0 && !ReadFromFile(path.c_str(), bytes.data(), 0, static_cast<uint32_t>(length)))
        bytes.clear();
    return bytes;
}

std::vector<std::string> MemoryPaths()
{
    dynamic_array<FileEntryInfo> list(kMemFile);
    // Bound to the memory file system itself: it is unmounted while empty.
    MemoryFileSystem* memory = GetFileSystem().Memory();
    FileEntry root;
    CopyPathText(root.path, "mem:/");
    memory->AttachEntry(root);
    memory->Enumerate(root, list, true, nullptr, 0);
    std::vector<std::string> paths;
    for (const FileEntryInfo& info : list)
        paths.push_back(info.path);
    return paths;
}

// Holds the download's one reference; files go to "mem:/" (no sink given).
struct Download
{
    Download() : stream(CreateWebStream(nullptr, kNoVersion, 0, nullptr)) { stream->Retain(); }
    ~Download() { stream->Release(); }
    void Feed(const std::vector<uint8_t>& bytes, size_t piece)
    {
        for (size_t at = 0; at < bytes.size(); at += piece)
        {
            size_t part = std::min(piece, bytes.size() - at);
            FeedWebStream(*stream, bytes.data() + at, static_cast<uint32_t>(part), at + part == bytes.size());
        }
        WaitForWebStream(*stream);
    }
    WebStream* stream;
};

class MemoryFileSinkKinds : public testing::TestWithParam<bool>
{
};
} // namespace

TEST_P(MemoryFileSinkKinds, ThousandBytePiecesGiveIdenticalMemoryFilesAndReady)
{
    std::vector<TestContainedFile> files = BundleFiles();
    TestContainerOptions options;
    options.compressed = GetParam();
    options.dictionarySize = 8u * 1024u * 1024u;
    std::vector<uint8_t> container = BuildTestContainer(files, options);
    {
        Download download;
        download.Feed(container, 1000);
        EXPECT_EQ("", download.stream->GetErrorText());
        EXPECT_TRUE(download.stream->IsReady());
        EXPECT_TRUE(IsWebStreamReady(*download.stream));

        for (const TestContainedFile& file : files)
        {
            std::string path = "mem:/CAB-test/" + file.name;
            FileEntry entry(path.c_str());
            ASSERT_NE(nullptr, entry.fileSystem);
            EXPECT_STREQ("Memory", entry.fileSystem->Name()) << path;
            EXPECT_EQ(file.bytes, ReadThroughLayer(path)) << path;
        }
        // The serialized file opens from its memory copy like any other file.
        EXPECT_EQ(SampleSerializedFile(), ReadThroughLayer("mem:/cab-test/CAB-TEST"));
        EXPECT_TRUE(IsFileCreated("mem:/CAB-test/__lock"));
        EXPECT_TRUE(IsDirectoryCreated("mem:/CAB-test"));
    }
    // The files live as long as the stream.
    EXPECT_FALSE(IsFileCreated("mem:/CAB-test/CAB-test"));
    EXPECT_FALSE(IsDirectoryCreated("mem:/CAB-test"));
    EXPECT_TRUE(MemoryPaths().empty());
    EXPECT_FALSE(GetFileSystem().IsMounted(GetFileSystem().Memory()));
}

INSTANTIATE_TEST_SUITE_P(RawAndCompressed, MemoryFileSinkKinds, testing::Values(false, true));

TEST(MemoryFileSink, ASecondStreamOfTheSameNameGetsANumberedFolder)
{
    std::vector<TestContainedFile> files = {{"CAB-twice", TestBytes(3000, 1)}};
    TestContainerOptions options;
    options.compressed = false;
    std::vector<uint8_t> container = BuildTestContainer(files, options);
    Download first;
    first.Feed(container, 1000);
    Download second;
    second.Feed(container, 1000);
    EXPECT_EQ(files[0].bytes, ReadThroughLayer("mem:/CAB-twice/CAB-twice"));
    EXPECT_EQ(files[0].bytes, ReadThroughLayer("mem:/OrvexWebStream-1/CAB-twice"));
}

TEST(MemoryFileSink, EmptyAndNestedFilesAreMade)
{
    std::vector<TestContainedFile> files = {
        {"CAB-nest", TestBytes(10, 2)}, {"empty.bin", {}}, {"sub/deeper/inner.bin", TestBytes(5000, 3)}};
    TestContainerOptions options;
    options.compressed = true;
    Download download;
    download.Feed(BuildTestContainer(files, options), 1000);
    EXPECT_EQ("", download.stream->GetErrorText());
    EXPECT_TRUE(IsFileCreated("mem:/CAB-nest/empty.bin"));
    EXPECT_EQ(0u, GetFileLength("mem:/CAB-nest/empty.bin"));
    EXPECT_TRUE(IsDirectoryCreated("mem:/CAB-nest/sub"));
    EXPECT_TRUE(IsDirectoryCreated("mem:/CAB-nest/sub/deeper"));
    EXPECT_EQ(files[2].bytes, ReadThroughLayer("mem:/CAB-nest/sub/deeper/inner.bin"));
}

TEST(MemoryFileSink, NamesThatMeetInMemoryFailTheStream)
{
    // Memory names ignore letter case: the second file would overwrite the first.
    const std::vector<std::vector<TestContainedFile>> cases = {
        {{"CAB-case", TestBytes(100, 1)}, {"cab-CASE", TestBytes(100, 2)}},
        {{"CAB-lock", TestBytes(100, 1)}, {"__LOCK", TestBytes(100, 2)}},
    };
    for (const std::vector<TestContainedFile>& files : cases)
    {
        TestContainerOptions options;
        options.compressed = false;
        Download download;
        download.Feed(BuildTestContainer(files, options), 1000);
        EXPECT_TRUE(download.stream->IsFailed()) << files[1].name;
        EXPECT_EQ(kWebStreamCreateMemoryFileError, download.stream->GetErrorText()) << files[1].name;
    }
    EXPECT_TRUE(MemoryPaths().empty());
}

TEST(MemoryFileSink, HostileNamesAreWrittenInsideTheFolder)
{
    // A prefix up to a ":" and every ".." above the folder are cut; the file lands below the
    // stream's folder under what is left of its name.
    struct Case
    {
        std::string stored;
        std::string path;
    };
    const std::vector<Case> cases = {{"sub/mem:name", "mem:/CAB-in/name"},
                                     {"../../x", "mem:/CAB-in/x"},
                                     {"../CAB-out", "mem:/CAB-in/CAB-out"},
                                     {"/CAB-abs", "mem:/CAB-in/CAB-abs"},
                                     {"mem:/CAB-other", "mem:/CAB-in/CAB-other"},
                                     {"archive:/CAB-x", "mem:/CAB-in/CAB-x"},
                                     {"a/../../CAB-up", "mem:/CAB-in/CAB-up"},
                                     {"..\\CAB-back", "mem:/CAB-in/CAB-back"},
                                     {"C:\\CAB-drive", "mem:/CAB-in/CAB-drive"},
                                     {"sub/mem:../../up/f", "mem:/CAB-in/up/f"}};
    std::vector<std::string> names;
    for (const Case& c : cases)
    {
        names.push_back(c.stored);
        std::vector<TestContainedFile> files = {{"CAB-in", TestBytes(50, 1)}, {c.stored, TestBytes(50, 2)}};
        TestContainerOptions options;
        options.compressed = false;
        Download download;
        download.Feed(BuildTestContainer(files, options), 1000);
        EXPECT_EQ("", download.stream->GetErrorText()) << c.stored;
        EXPECT_EQ(files[1].bytes, ReadThroughLayer(c.path)) << c.stored;
        for (const std::string& path : MemoryPaths())
            EXPECT_TRUE(path == "mem:/cab-in" || path.rfind("mem:/cab-in/", 0) == 0) << c.stored << ": " << path;
    }
    EXPECT_TRUE(MemoryPaths().empty());

    // A name that leaves no file below the folder fails the stream and writes nothing.
    const std::vector<std::string> refused = {"..", "x:..", "sub/mem:/", "x:__lock"};
    for (const std::string& stored : refused)
    {
        std::vector<TestContainedFile> files = {{"CAB-in", TestBytes(50, 1)}, {stored, TestBytes(50, 2)}};
        TestContainerOptions options;
        options.compressed = false;
        Download download;
        download.Feed(BuildTestContainer(files, options), 1000);
        EXPECT_TRUE(download.stream->IsFailed()) << stored;
        EXPECT_EQ(kWebStreamDirectoryError, download.stream->GetErrorText()) << stored;
        EXPECT_TRUE(MemoryPaths().empty()) << stored;
    }
    names.insert(names.end(), refused.begin(), refused.end());

    // Straight through the sink, every path stays below the folder in memory.
    MemoryFileSink sink;
    ASSERT_TRUE(sink.CreateFolder("mem:/CAB-sink"));
    for (const std::string& name : names)
        sink.WriteEntry("mem:/CAB-sink", name, 4, 0, "abcd", 4, true);
    for (const std::string& path : MemoryPaths())
        EXPECT_EQ(0u, path.find("mem:/cab-sink")) << path;
    EXPECT_TRUE(sink.Delete("mem:/CAB-sink"));
    EXPECT_TRUE(MemoryPaths().empty());
}

TEST(MemoryFileSink, PathsOutsideMemoryAreRefused)
{
    const char* scratch = std::getenv("ORVEX_TEST_TMP");
    std::string local = std::string(scratch != nullptr ? scratch : "/tmp") + "/memory-sink-refused";
    MemoryFileSink sink;
    EXPECT_FALSE(sink.CreateFolder(local));
    EXPECT_FALSE(sink.Exists(local));
    EXPECT_NE(WebStreamEntrySink::kWriteOK, sink.WriteEntry(local, "file", 4, 0, "abcd", 4, true));
    EXPECT_FALSE(sink.AcquireFolderLock(local));
    struct stat info;
    EXPECT_NE(0, stat(local.c_str(), &info));
    // A path too long for an entry would be cut short and might meet another file.
    std::string longName(kMaxPathLength, 'n');
    ASSERT_TRUE(sink.CreateFolder("mem:/CAB-long"));
    EXPECT_EQ(WebStreamEntrySink::kWriteCreateFailed,
              sink.WriteEntry("mem:/CAB-long", longName, 4, 0, "abcd", 4, true));
    EXPECT_TRUE(sink.Delete("mem:/CAB-long"));
}

TEST(MemoryFileSink, WritesAtOffsetsIntoTheReservedFileAndLocksTheFolder)
{
    MemoryFileSink sink;
    ASSERT_TRUE(sink.CreateFolder("mem:/CAB-direct"));
    EXPECT_TRUE(sink.Exists("mem:/cab-direct"));
    ASSERT_TRUE(sink.AcquireFolderLock("mem:/CAB-direct"));
    EXPECT_TRUE(IsFileCreated("mem:/CAB-direct/__lock"));
    EXPECT_EQ(WebStreamEntrySink::kWriteOK, sink.WriteEntry("mem:/CAB-direct", "f", 6, 0, "abc", 3, false));
    // Open for writing: no reader gets in before it is finished.
    FileEntry busy("mem:/CAB-direct/f");
    EXPECT_TRUE(busy.fileSystem->IsLocked(busy));
    EXPECT_EQ(WebStreamEntrySink::kWriteOK, sink.WriteEntry("mem:/CAB-direct", "f", 6, 3, "def", 3, true));
    EXPECT_FALSE(busy.fileSystem->IsLocked(busy));
    std::vector<uint8_t> expected = {'a', 'b', 'c', 'd', 'e', 'f'};
    EXPECT_EQ(expected, ReadThroughLayer("mem:/CAB-direct/f"));
    sink.ReleaseFolderLock("mem:/CAB-direct");
    EXPECT_FALSE(IsFileCreated("mem:/CAB-direct/__lock"));
    EXPECT_TRUE(sink.Delete("mem:/CAB-direct"));
    EXPECT_FALSE(sink.Exists("mem:/CAB-direct/f"));
}
} // namespace MemoryFileSinkTestsFile
