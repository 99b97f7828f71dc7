#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "Runtime/Core/Utilities/CRC32.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Serialize/WebStream/CompressedFileStream.h"
#include "Runtime/Serialize/WebStream/CompressedFileStreamMemory.h"
#include "Runtime/Serialize/WebStream/LzmaAllocator.h"
#include "Runtime/Serialize/WebStream/UncompressedFileStream.h"
#include "Runtime/Serialize/WebStream/WebStreamMessages.h"
#include "tests/Runtime/Serialize/WebStream/RecordingEntrySink.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/WebStreamTestContainer.h"

namespace
{
std::vector<TestContainedFile> BundleFiles(size_t mainSize = 20000, size_t resourceSize = 70000)
{
    return {{"CAB-abc", TestBytes(mainSize, 1)}, {"CAB-abc.resS", TestBytes(resourceSize, 2)}};
}

uint32_t ChecksumOf(const std::vector<TestContainedFile>& files)
{
    uint32_t crc = CRC32Begin();
    for (const TestContainedFile& file : files)
        crc = CRC32Update(crc, file.bytes.data(), file.bytes.size());
    return CRC32Finish(crc);
}

void FeedInPieces(FileStream& stream, const std::vector<uint8_t>& data, size_t piece)
{
    for (size_t at = 0; at < data.size(); at += piece)
        stream.Feed(data.data() + at, static_cast<uint32_t>(std::min(piece, data.size() - at)));
}

struct StreamUnderTest
{
    RecordingEntrySink sink;
    std::unique_ptr<FileStream> stream;
    std::vector<uint8_t> section;
};

// A file stream of either kind over the data section of a container with these files.
void Make(StreamUnderTest& made, bool compressed, const std::vector<TestContainedFile>& files, uint32_t checksum,
          uint32_t dictionary = 8u * 1024u * 1024u)
{
    std::vector<uint8_t> data = BuildTestUncompressedData(files);
    if (compressed)
    {
        made.section = BuildTestLzmaBlock(data, dictionary);
        made.stream.reset(new CompressedFileStreamMemory(checksum, &made.sink));
    }
    else
    {
        made.section = data;
        auto* raw = new UncompressedFileStream(checksum, &made.sink);
        raw->SetExpectedLength(static_cast<uint32_t>(data.size()));
        made.stream.reset(raw);
    }
}

class BothKinds : public testing::TestWithParam<bool>
{
};
} // namespace

TEST_P(BothKinds, PiecesOfAnySizeGiveTheSameFiles)
{
    std::vector<TestContainedFile> files = BundleFiles(300000, 600000);
    // The first piece of an LZMA block must hold its 13 header bytes.
    for (size_t piece : {size_t(1000), size_t(13), size_t(262144), size_t(10000000)})
    {
        StreamUnderTest made;
        Make(made, GetParam(), files, ChecksumOf(files));
        FeedInPieces(*made.stream, made.section, piece);
        EXPECT_EQ("", made.stream->GetErrorText()) << piece;
        EXPECT_EQ(made.stream->GetExpectedLength(), made.stream->GetProcessedLength()) << piece;
        made.stream->Finish();
        EXPECT_EQ("", made.stream->GetErrorText()) << piece;
        ASSERT_EQ(1u, made.sink.folders.size());
        EXPECT_EQ("mem:/CAB-abc", *made.sink.folders.begin());
        for (const TestContainedFile& file : files)
            EXPECT_EQ(file.bytes, made.sink.files["mem:/CAB-abc/" + file.name]) << file.name << " " << piece;
        const auto& entries = made.stream->GetEntries();
        ASSERT_EQ(2u, entries.size());
        EXPECT_EQ("mem:/CAB-abc/CAB-abc", entries[0].finalPath);
        EXPECT_EQ("mem:/CAB-abc/CAB-abc.resS", entries[1].finalPath);
        EXPECT_EQ(1u, made.sink.locks.count("mem:/CAB-abc"));
    }
}

TEST_P(BothKinds, AWrongChecksumFailsWithBothValues)
{
    std::vector<TestContainedFile> files = BundleFiles();
    uint32_t right = ChecksumOf(files);
    StreamUnderTest made;
    Make(made, GetParam(), files, right ^ 0x5A5A);
    FeedInPieces(*made.stream, made.section, 1000);
    made.stream->Finish();
    std::string expected;
    FormatString(expected, "CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle",
                 right ^ 0x5A5A, right);
    EXPECT_EQ(expected, made.stream->GetErrorText());
}

TEST_P(BothKinds, NoExpectedChecksumMeansNoCheck)
{
    StreamUnderTest made;
    Make(made, GetParam(), BundleFiles(), 0);
    FeedInPieces(*made.stream, made.section, 4096);
    made.stream->Finish();
    EXPECT_EQ("", made.stream->GetErrorText());
}

TEST_P(BothKinds, ABadDirectoryIsReportedAndNothingIsWritten)
{
    StreamUnderTest made;
    Make(made, GetParam(), {{"CAB-a", TestBytes(100, 3)}, {"mem:/CAB-b/..", TestBytes(100, 4)}}, 0);
    FeedInPieces(*made.stream, made.section, 1000);
    EXPECT_EQ(kWebStreamDirectoryError, made.stream->GetErrorText());
    EXPECT_TRUE(made.sink.folders.empty());
    EXPECT_TRUE(made.sink.files.empty());
}

TEST_P(BothKinds, APrefixedNameIsWrittenInsideTheStreamsFolder)
{
    std::vector<TestContainedFile> files = {
        {"CAB-a", TestBytes(100, 3)}, {"sub/mem:name", TestBytes(100, 4)}, {"mem:/CAB-b/smuggled", TestBytes(100, 5)}};
    StreamUnderTest made;
    Make(made, GetParam(), files, ChecksumOf(files));
    FeedInPieces(*made.stream, made.section, 1000);
    made.stream->Finish();
    EXPECT_EQ("", made.stream->GetErrorText());
    ASSERT_EQ(3u, made.stream->GetEntries().size());
    EXPECT_EQ("mem:/CAB-a/name", made.stream->GetEntries()[1].finalPath);
    EXPECT_EQ("mem:/CAB-a/CAB-b/smuggled", made.stream->GetEntries()[2].finalPath);
    EXPECT_EQ(files[1].bytes, made.sink.files["mem:/CAB-a/name"]);
    EXPECT_EQ(files[2].bytes, made.sink.files["mem:/CAB-a/CAB-b/smuggled"]);
    EXPECT_EQ(3u, made.sink.files.size());
}

TEST_P(BothKinds, AFileClaimingBytesPastTheDataIsABadDirectory)
{
    // The directory says 1 MB for a file of 100 bytes: its writer must never reserve that.
    std::vector<uint8_t> data;
    AppendBigEndian(data, 1);
    for (char c : std::string("CAB-a"))
        data.push_back(static_cast<uint8_t>(c));
    data.push_back(0);
    AppendBigEndian(data, 14 + 4);
    AppendBigEndian(data, 1000000);
    std::vector<uint8_t> body = TestBytes(100, 5);
    data.insert(data.end(), body.begin(), body.end());

    RecordingEntrySink sink;
    std::unique_ptr<FileStream> stream;
    std::vector<uint8_t> section = data;
    if (GetParam())
    {
        section = BuildTestLzmaBlock(data, 1 << 16);
        stream.reset(new CompressedFileStreamMemory(0, &sink));
    }
    else
    {
        auto* raw = new UncompressedFileStream(0, &sink);
        raw->SetExpectedLength(static_cast<uint32_t>(data.size()));
        stream.reset(raw);
    }
    stream->Feed(section.data(), static_cast<uint32_t>(section.size()));
    EXPECT_EQ(kWebStreamDirectoryError, stream->GetErrorText());
    EXPECT_TRUE(sink.files.empty());
}

TEST_P(BothKinds, EmptyFileIsOpenedClosedAndFinished)
{
    std::vector<TestContainedFile> files = {{"CAB-e", {}}, {"CAB-e.resS", TestBytes(50, 6)}};
    StreamUnderTest made;
    Make(made, GetParam(), files, ChecksumOf(files));
    FeedInPieces(*made.stream, made.section, 1000);
    made.stream->Finish();
    EXPECT_EQ("", made.stream->GetErrorText());
    ASSERT_EQ(1u, made.sink.files.count("mem:/CAB-e/CAB-e"));
    EXPECT_TRUE(made.sink.files["mem:/CAB-e/CAB-e"].empty());
    EXPECT_EQ("mem:/CAB-e/CAB-e", made.stream->GetEntries()[0].finalPath);
}

TEST_P(BothKinds, AFileOverThreeChunksIsWrittenInOrderAndClosedAfterTheThird)
{
    std::vector<TestContainedFile> files = {{"CAB-big", TestBytes(3 * 262144 - 1000, 7)}};
    StreamUnderTest made;
    Make(made, GetParam(), files, 0);
    made.stream->Feed(made.section.data(), static_cast<uint32_t>(made.section.size()));
    ASSERT_EQ("", made.stream->GetErrorText());
    std::vector<RecordingEntrySink::Write> writes = made.sink.writes;
    ASSERT_EQ(3u, writes.size());
    uint32_t start = static_cast<uint32_t>(BuildTestUncompressedData(files).size() - files[0].bytes.size());
    EXPECT_EQ(0u, writes[0].offset);
    EXPECT_EQ(262144u - start, writes[1].offset);
    EXPECT_EQ(2 * 262144u - start, writes[2].offset);
    EXPECT_FALSE(writes[0].finished);
    EXPECT_FALSE(writes[1].finished);
    EXPECT_TRUE(writes[2].finished);
    EXPECT_EQ(1u, made.sink.opened.size());
    EXPECT_EQ(files[0].bytes, made.sink.files["mem:/CAB-big/CAB-big"]);
}

TEST_P(BothKinds, FolderNamesAvoidTakenOnesAndFallBackToNumbers)
{
    struct Case
    {
        std::string firstName;
        std::vector<std::string> taken;
        std::string folder;
    };
    std::vector<Case> cases = {
        {"CAB-abc", {}, "mem:/CAB-abc"},
        {"CAB-abc", {"mem:/CAB-abc"}, "mem:/OrvexWebStream-1"},
        {"sub/BuildPlayer-level", {}, "mem:/BuildPlayer-level"},
        {"x-CustomAssetBundle-7", {}, "mem:/x-CustomAssetBundle-7"},
        {"level0", {"mem:/OrvexWebStream-1", "mem:/OrvexWebStream-2"}, "mem:/OrvexWebStream-3"},
    };
    for (const Case& c : cases)
    {
        StreamUnderTest made;
        Make(made, GetParam(), {{c.firstName, TestBytes(10, 8)}}, 0);
        made.sink.folders.insert(c.taken.begin(), c.taken.end());
        FeedInPieces(*made.stream, made.section, 1000);
        EXPECT_EQ("", made.stream->GetErrorText()) << c.firstName;
        EXPECT_EQ(1u, made.sink.files.count(c.folder + "/" + c.firstName)) << c.folder;
    }
}

TEST_P(BothKinds, NoUsableFolderIsReported)
{
    StreamUnderTest made;
    Make(made, GetParam(), BundleFiles(), 0);
    made.sink.failFolders = true;
    FeedInPieces(*made.stream, made.section, 1000);
    EXPECT_EQ(kWebStreamCreateDirectoryError, made.stream->GetErrorText());
}

TEST_P(BothKinds, DestroyingAnUnfinishedStreamRemovesItsFolder)
{
    StreamUnderTest made;
    Make(made, GetParam(), BundleFiles(), 0);
    made.stream->Feed(made.section.data(), static_cast<uint32_t>(made.section.size() / 2));
    ASSERT_EQ(1u, made.sink.folders.size());
    made.stream.reset();
    EXPECT_TRUE(made.sink.folders.empty());
    EXPECT_TRUE(made.sink.files.empty());
    EXPECT_TRUE(made.sink.locks.empty());
}

TEST_P(BothKinds, AbortIgnoresWhatFollows)
{
    StreamUnderTest made;
    Make(made, GetParam(), BundleFiles(), 0);
    made.stream->Abort();
    FeedInPieces(*made.stream, made.section, 1000);
    made.stream->Finish();
    EXPECT_EQ(0u, made.stream->GetProcessedLength());
    EXPECT_TRUE(made.sink.files.empty());
}

TEST_P(BothKinds, AFileThatCannotBeMadeOpenedOrWrittenFailsTheStream)
{
    struct Case
    {
        bool failCreate;
        bool failOpen;
        bool failWrite;
        const char* message;
    };
    const Case cases[] = {
        {true, false, false, kWebStreamCreateMemoryFileError},
        {false, true, false, kWebStreamOpenFileError},
        {false, false, true, kWebStreamWriteFileError},
    };
    for (const Case& c : cases)
    {
        StreamUnderTest made;
        Make(made, GetParam(), BundleFiles(100, 100), 0);
        made.sink.failCreate = c.failCreate;
        made.sink.failOpen = c.failOpen;
        made.sink.failWrite = c.failWrite;
        FeedInPieces(*made.stream, made.section, 1000);
        EXPECT_EQ(c.message, made.stream->GetErrorText());
        // Nothing after the failure is written, and no file is taken as finished.
        EXPECT_TRUE(made.sink.writes.empty()) << c.message;
        for (const WebStreamFileEntry& entry : made.stream->GetEntries())
            EXPECT_EQ("", entry.finalPath) << c.message;
        made.stream->Finish();
        EXPECT_EQ(c.message, made.stream->GetErrorText());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, BothKinds, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Lzma" : "Raw"; });

TEST(CompressedFileStream, LzmaHeaderErrors)
{
    struct Case
    {
        std::vector<uint8_t> first;
        std::string message;
    };
    std::vector<uint8_t> badProps = {0xFF, 0, 0, 0x80, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    // A dictionary of 2 GiB: refused before anything is allocated for it.
    std::vector<uint8_t> hugeDictionary = {0x5D, 0, 0, 0, 0x80, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<Case> cases = {
        {std::vector<uint8_t>(12, 0x5D), "Invalid Orvex Web File (LZMA header to short, got 12, needed 13)."},
        {{}, "Invalid Orvex Web File (LZMA header to short, got 0, needed 13)."},
        {badProps, "Invalid Orvex Web File (Couldn't Decode LZMA Header, Error 4, props: ff00008000)"},
        {hugeDictionary, "Invalid Orvex Web File (Couldn't Decode LZMA Header, Error 4, props: 5d00000080)"},
    };
    for (const Case& c : cases)
    {
        RecordingEntrySink sink;
        CompressedFileStreamMemory stream(0, &sink);
        stream.Feed(c.first.data(), static_cast<uint32_t>(c.first.size()));
        EXPECT_EQ(c.message, stream.GetErrorText());
        EXPECT_FALSE(IsSharedLzmaDictionaryInUse());
    }
}

TEST(CompressedFileStream, CorruptDataIsADecompressionFailure)
{
    std::vector<uint8_t> section = BuildTestLzmaBlock(BuildTestUncompressedData(BundleFiles()), 1 << 20);
    for (size_t i = 40; i < section.size(); i += 7)
        section[i] ^= 0xA5;
    RecordingEntrySink sink;
    CompressedFileStreamMemory stream(0, &sink);
    FeedInPieces(stream, section, 1000);
    EXPECT_EQ(kWebStreamDecompressionError, stream.GetErrorText());
}

TEST(CompressedFileStream, LengthBytesBeyondTheLowFourAreIgnored)
{
    std::vector<TestContainedFile> files = {{"CAB-l", TestBytes(5, 9)}};
    std::vector<uint8_t> data = BuildTestUncompressedData(files);
    std::vector<uint8_t> section = BuildTestLzmaBlock(data, 1 << 16);
    for (int i = 9; i < 13; ++i)
        section[i] = 0xFF;
    RecordingEntrySink sink;
    CompressedFileStreamMemory stream(0, &sink);
    stream.Feed(section.data(), static_cast<uint32_t>(section.size()));
    EXPECT_EQ(data.size(), stream.GetExpectedLength());
    EXPECT_EQ(data.size(), stream.GetProcessedLength());
    EXPECT_EQ(files[0].bytes, sink.files["mem:/CAB-l/CAB-l"]);
}

TEST(CompressedFileStream, TwoDecodersShareOneDictionaryOnlyOneAtATime)
{
    std::vector<uint8_t> section = BuildTestLzmaBlock(BuildTestUncompressedData(BundleFiles()), 8u << 20);
    RecordingEntrySink sinkA, sinkB;
    {
        CompressedFileStreamMemory first(0, &sinkA);
        first.Feed(section.data(), 100);
        EXPECT_TRUE(IsSharedLzmaDictionaryInUse());
        CompressedFileStreamMemory second(0, &sinkB);
        second.Feed(section.data(), 100);
        EXPECT_EQ("", second.GetErrorText());
        first.Abort();
        EXPECT_FALSE(IsSharedLzmaDictionaryInUse());
        second.Feed(section.data() + 100, static_cast<uint32_t>(section.size() - 100));
        EXPECT_EQ(second.GetExpectedLength(), second.GetProcessedLength());
        EXPECT_FALSE(IsSharedLzmaDictionaryInUse());
    }
    EXPECT_FALSE(IsSharedLzmaDictionaryInUse());
}

TEST(UncompressedFileStream, BytesPastTheExpectedLengthAreCountedThenDropped)
{
    std::vector<TestContainedFile> files = BundleFiles(100, 100);
    std::vector<uint8_t> data = BuildTestUncompressedData(files);
    RecordingEntrySink sink;
    UncompressedFileStream stream(0, &sink);
    stream.SetExpectedLength(static_cast<uint32_t>(data.size()));
    data.insert(data.end(), 10, 0x77);
    stream.Feed(data.data(), static_cast<uint32_t>(data.size()));
    EXPECT_EQ(stream.GetExpectedLength() + 10, stream.GetProcessedLength());
    EXPECT_EQ(files[1].bytes, sink.files["mem:/CAB-abc/CAB-abc.resS"]);
    std::string log = CaptureLog([&] { stream.Feed(data.data(), 5); });
    std::string expected;
    FormatString(expected, "Processing more than expected, %d < %d", stream.GetProcessedLength(),
                 stream.GetExpectedLength());
    EXPECT_NE(std::string::npos, log.find(expected)) << log;
    EXPECT_EQ(stream.GetExpectedLength() + 10, stream.GetProcessedLength());
}

