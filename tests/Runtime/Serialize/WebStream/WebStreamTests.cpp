#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/CRC32.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Serialize/WebStream/CacheDownloadBuffer.h"
#include "Runtime/Serialize/WebStream/FileStream.h"
#include "Runtime/Serialize/WebStream/WebStream.h"
#include "Runtime/Serialize/WebStream/WebStreamMessages.h"
#include "tests/Runtime/Serialize/WebStream/RecordingEntrySink.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/WebStreamTestContainer.h"

namespace
{
const uint32_t kNoVersion[4] = {0, 0, 0, 0};

std::vector<TestContainedFile> BundleFiles()
{
    return {{"CAB-9f2", TestBytes(150000, 11)}, {"CAB-9f2.resS", TestBytes(400000, 12)}};
}

uint32_t ChecksumOf(const std::vector<TestContainedFile>& files)
{
    uint32_t crc = CRC32Begin();
    for (const TestContainedFile& file : files)
        crc = CRC32Update(crc, file.bytes.data(), file.bytes.size());
    return CRC32Finish(crc);
}

// Holds the download's one reference, as the download object does.
struct Download
{
    Download(uint32_t checksum, RecordingEntrySink& sink, const char* cacheName = nullptr)
        : stream(CreateWebStream(cacheName, kNoVersion, checksum, &sink))
    {
        stream->Retain();
    }
    ~Download() { stream->Release(); }
    void Feed(const std::vector<uint8_t>& bytes, size_t piece, size_t upTo = SIZE_MAX)
    {
        size_t end = std::min(upTo, bytes.size());
        for (size_t at = 0; at < end; at += piece)
        {
            size_t part = std::min(piece, end - at);
            FeedWebStream(*stream, bytes.data() + at, static_cast<uint32_t>(part), at + part == end);
        }
    }
    WebStream* stream;
};

class WebStreamBothKinds : public testing::TestWithParam<bool>
{
};
} // namespace

TEST_P(WebStreamBothKinds, ThousandBytePiecesGiveIdenticalFilesAndReady)
{
    std::vector<TestContainedFile> files = BundleFiles();
    TestContainerOptions options;
    options.compressed = GetParam();
    std::vector<uint8_t> container = BuildTestContainer(files, options);
    RecordingEntrySink sink;
    Download download(ChecksumOf(files), sink);
    download.Feed(container, 1000);
    WaitForWebStream(*download.stream);

    EXPECT_EQ("", download.stream->GetErrorText());
    EXPECT_FALSE(download.stream->IsFailed());
    EXPECT_TRUE(download.stream->IsFinished());
    EXPECT_TRUE(download.stream->IsReady());
    EXPECT_TRUE(IsWebStreamReady(*download.stream));
    EXPECT_EQ(1, download.stream->GetAvailableLevelCount());
    EXPECT_FALSE(download.stream->IsActive());
    EXPECT_EQ(container.size() - TestHeaderSize(container), download.stream->GetProcessedByteCount());
    for (const TestContainedFile& file : files)
        EXPECT_EQ(file.bytes, sink.files["mem:/CAB-9f2/" + file.name]) << file.name;
}

TEST_P(WebStreamBothKinds, AWrongChecksumFailsWithTheExactMessage)
{
    std::vector<TestContainedFile> files = BundleFiles();
    TestContainerOptions options;
    options.compressed = GetParam();
    std::vector<uint8_t> container = BuildTestContainer(files, options);
    RecordingEntrySink sink;
    uint32_t right = ChecksumOf(files);
    Download download(right + 1, sink);
    download.Feed(container, 1000);
    WaitForWebStream(*download.stream);
    std::string expected;
    FormatString(expected, kWebStreamCrcMismatchFormat, right + 1, right);
    EXPECT_EQ(expected, download.stream->GetErrorText());
    EXPECT_TRUE(download.stream->IsFailed());
    EXPECT_TRUE(IsWebStreamReady(*download.stream));
}

TEST_P(WebStreamBothKinds, ATruncatedStreamIsABadFileLength)
{
    std::vector<TestContainedFile> files = BundleFiles();
    TestContainerOptions options;
    options.compressed = GetParam();
    std::vector<uint8_t> container = BuildTestContainer(files, options);
    RecordingEntrySink sink;
    Download download(0, sink);
    download.Feed(container, 1000, container.size() - 5000);
    WaitForWebStream(*download.stream);
    EXPECT_EQ(kWebStreamBadLength, download.stream->GetErrorText());
    EXPECT_TRUE(download.stream->IsFailed());
    EXPECT_TRUE(download.stream->IsFinished());
}

TEST_P(WebStreamBothKinds, LevelsBecomeAvailableAsTheDataArrives)
{
    std::vector<TestContainedFile> files = BundleFiles();
    TestContainerOptions options;
    options.compressed = GetParam();
    uint32_t dataSize = static_cast<uint32_t>(BuildTestUncompressedData(files).size());
    options.levelEnds = {200000, dataSize};
    options.levelsBeforeStreaming = 1;
    std::vector<uint8_t> container = BuildTestContainer(files, options);
    RecordingEntrySink sink;
    Download download(0, sink);
    download.Feed(container, 1000);
    WaitForWebStream(*download.stream);
    EXPECT_EQ(2, download.stream->GetAvailableLevelCount());
    EXPECT_TRUE(download.stream->IsReady());
    EXPECT_FALSE(download.stream->IsActive());
}

INSTANTIATE_TEST_SUITE_P(Kinds, WebStreamBothKinds, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Lzma" : "Raw"; });

TEST(WebStream, AWholeRawContainerIsWrittenWithinTheFeedingCall)
{
    std::vector<TestContainedFile> files = BundleFiles();
    TestContainerOptions options;
    options.compressed = false;
    std::vector<uint8_t> container = BuildTestContainer(files, options);
    RecordingEntrySink sink;
    Download download(ChecksumOf(files), sink);
    FeedWebStream(*download.stream, container.data(), static_cast<uint32_t>(container.size()), true);
    // No waiting: it is all done when the call returns.
    EXPECT_TRUE(download.stream->IsFinished());
    EXPECT_FALSE(download.stream->IsFailed());
    EXPECT_EQ(files[1].bytes, sink.files["mem:/CAB-9f2/CAB-9f2.resS"]);
    UpdateActiveWebStreams();
    EXPECT_TRUE(IsWebStreamReady(*download.stream));
}

TEST(WebStream, AHeaderLongerThanATransferBufferCannotBeRead)
{
    TestContainerOptions options;
    options.headerPadding = 140000;
    std::vector<uint8_t> container = BuildTestContainer(BundleFiles(), options);
    RecordingEntrySink sink;
    Download download(0, sink);
    download.Feed(container, 50000);
    WaitForWebStream(*download.stream);
    EXPECT_EQ(kWebStreamHeaderError, download.stream->GetErrorText());
    EXPECT_TRUE(IsWebStreamReady(*download.stream));
    EXPECT_TRUE(sink.files.empty());
}

TEST(WebStream, ABadContainerWritesNothing)
{
    TestContainerOptions options;
    std::vector<uint8_t> container =
        BuildTestContainer({{"CAB-x", TestBytes(100, 1)}, {"mem:/CAB-y/..", TestBytes(100, 2)}}, options);
    RecordingEntrySink sink;
    Download download(0, sink);
    download.Feed(container, 1000);
    WaitForWebStream(*download.stream);
    EXPECT_EQ(kWebStreamDirectoryError, download.stream->GetErrorText());
    EXPECT_TRUE(sink.folders.empty());
    EXPECT_TRUE(sink.files.empty());
}

TEST(WebStream, AChecksumStreamIsNotDoneBeforeItHasFinished)
{
    std::vector<TestContainedFile> files = BundleFiles();
    TestContainerOptions options;
    options.compressed = false;
    options.levelEnds = {20000, static_cast<uint32_t>(BuildTestUncompressedData(files).size())};
    std::vector<uint8_t> container = BuildTestContainer(files, options);
    RecordingEntrySink sink;
    Download download(ChecksumOf(files), sink);
    for (size_t at = 0; at < container.size(); at += 1000)
        FeedWebStream(*download.stream, container.data() + at,
                      static_cast<uint32_t>(std::min<size_t>(1000, container.size() - at)), false);
    // The thread decodes the full buffers; wait for the first of them.
    for (int i = 0; i < 400 && download.stream->GetProcessedByteCount() == 0; ++i)
        Thread::Sleep(0.01);
    UpdateActiveWebStreams();
    EXPECT_TRUE(download.stream->IsReady());
    EXPECT_FALSE(IsWebStreamReady(*download.stream));
    FeedWebStream(*download.stream, nullptr, 0, true);
    WaitForWebStream(*download.stream);
    EXPECT_TRUE(download.stream->IsFinished());
    EXPECT_TRUE(IsWebStreamReady(*download.stream));
    EXPECT_EQ("", download.stream->GetErrorText());
}

TEST(WebStream, ReleasingWhileTheThreadWaitsStopsIt)
{
    std::vector<uint8_t> container = BuildTestContainer(BundleFiles());
    RecordingEntrySink sink;
    CacheDownloadBuffer::FreeAll();
    WebStream* stream = CreateWebStream(nullptr, kNoVersion, 0, &sink);
    stream->Retain();
    FeedWebStream(*stream, container.data(), 1000, false);
    EXPECT_EQ(0, CacheDownloadBuffer::FreeCount());
    stream->Release(); // joins the thread and gives the queued buffer back
    EXPECT_EQ(1, CacheDownloadBuffer::FreeCount());
    EXPECT_TRUE(sink.files.empty());
}

TEST(WebStream, ALzmaBlockWhoseFirstPieceIsTooShortIsReported)
{
    std::vector<uint8_t> probe = BuildTestHeader("OrvexWeb", 3, 0, 1, {100}, 0);
    const uint32_t headerSize = static_cast<uint32_t>(probe.size());
    std::vector<uint8_t> container = BuildTestHeader("OrvexWeb", 3, headerSize, 1, {100}, headerSize + 12);
    container.insert(container.end(), 12, 0x5D);
    RecordingEntrySink sink;
    Download download(0, sink);
    download.Feed(container, container.size());
    WaitForWebStream(*download.stream);
    EXPECT_EQ("Invalid Orvex Web File (LZMA header to short, got 12, needed 13).",
              download.stream->GetErrorText());
    EXPECT_TRUE(download.stream->IsFailed());
    EXPECT_TRUE(sink.files.empty());
}

// The header's complete size sets what a raw stream expects; bytes past it fail the stream.
TEST(WebStream, RawBytesPastTheExpectedLengthFailTheLength)
{
    struct Case
    {
        size_t extra;
        // More than a transfer buffer: a later piece arrives once the count has passed.
        bool dropped;
    };
    const Case cases[] = {{10, false}, {3 * kWebStreamTransferBufferSize, true}};
    std::vector<TestContainedFile> files = {{"CAB-r", TestBytes(1000, 13)},
                                            {"CAB-r.resS", TestBytes(1000, 14)}};
    TestContainerOptions options;
    options.compressed = false;
    for (const Case& c : cases)
    {
        std::vector<uint8_t> container = BuildTestContainer(files, options);
        container.insert(container.end(), c.extra, 0x77);
        RecordingEntrySink sink;
        Download download(0, sink);
        std::string log = CaptureLog([&] {
            download.Feed(container, 1000);
            WaitForWebStream(*download.stream);
        });
        EXPECT_EQ(kWebStreamBadLength, download.stream->GetErrorText()) << c.extra;
        EXPECT_TRUE(download.stream->IsFailed());
        EXPECT_EQ(c.dropped, log.find("Processing more than expected, ") != std::string::npos) << log;
        for (const TestContainedFile& file : files)
            EXPECT_EQ(file.bytes, sink.files["mem:/CAB-r/" + file.name]) << file.name;
    }
}
