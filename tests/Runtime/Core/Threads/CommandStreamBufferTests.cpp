#include <gtest/gtest.h>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>
#include "Runtime/Core/Threads/CommandStreamBuffer.h"

namespace
{
uint8_t PatternByte(uint32_t sequence, uint32_t i)
{
    return static_cast<uint8_t>(sequence * 131u + i * 7u + (i >> 8));
}

void FillPattern(uint8_t* bytes, uint32_t size, uint32_t sequence)
{
    for (uint32_t i = 0; i < size; ++i)
        bytes[i] = PatternByte(sequence, i);
}

// Index of the first byte that differs from the pattern, or -1.
int64_t FirstPatternMismatch(const uint8_t* bytes, uint32_t size, uint32_t sequence)
{
    for (uint32_t i = 0; i < size; ++i)
        if (bytes[i] != PatternByte(sequence, i))
            return i;
    return -1;
}

uint32_t OffsetIn(const CommandStreamBuffer& stream, const void* pointer)
{
    return static_cast<uint32_t>(static_cast<const uint8_t*>(pointer) - static_cast<const uint8_t*>(stream.GetBuffer()));
}

void ExpectInitialState(const CommandStreamBuffer& stream)
{
    EXPECT_EQ(stream.GetMode(), CommandStreamBuffer::kModeReadOnly);
    EXPECT_EQ(stream.GetBuffer(), nullptr);
    EXPECT_EQ(stream.GetBufferSize(), 0u);
    EXPECT_EQ(stream.GetDataSize(), 0u);
    EXPECT_EQ(stream.GetReaderWaitTime(), 0.0);
    EXPECT_EQ(stream.GetWriterWaitTime(), 0.0);
}

// Sleep callbacks are plain functions, so the tests watch them through globals.
std::atomic<int> gWriterSleeps{0};
std::atomic<int> gWriterWakes{0};
std::atomic<int> gReaderSleeps{0};
std::atomic<int> gReaderWakes{0};

void WriterCallback(bool waiting)
{
    (waiting ? gWriterSleeps : gWriterWakes).fetch_add(1);
}

void ReaderCallback(bool waiting)
{
    (waiting ? gReaderSleeps : gReaderWakes).fetch_add(1);
}
} // namespace

TEST(CommandStreamBuffer, StartsAsAnEmptyViewAndDestroyReturnsToIt)
{
    CommandStreamBuffer stream;
    ExpectInitialState(stream);
    for (CommandStreamBuffer::Mode mode :
         {CommandStreamBuffer::kModeThreaded, CommandStreamBuffer::kModeGrowable, CommandStreamBuffer::kModeReadOnly})
    {
        stream.Create(mode, 4096);
        EXPECT_EQ(stream.GetMode(), mode);
        ASSERT_NE(stream.GetBuffer(), nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(stream.GetBuffer()) % 64, 0u);
        EXPECT_EQ(stream.GetBufferSize(), 4096u);
        EXPECT_EQ(stream.GetLargeDataThreshold(), 2048u);
        EXPECT_EQ(stream.GetDataSize(), mode == CommandStreamBuffer::kModeGrowable ? 0u : 4096u);
        stream.SetWriterCallback(WriterCallback);
        stream.Destroy();
        ExpectInitialState(stream);
    }
}

TEST(CommandStreamBuffer, RecordsTakeWholeWordsAndAlignOnlyAboveFour)
{
    struct Case
    {
        uint32_t size;
        uint32_t alignment;
        uint32_t expectedStart;
        uint32_t expectedEnd;
    };
    // Each case follows a 4-byte record at offset 0.
    const std::vector<Case> cases = {
        {1, 1, 4, 8}, {3, 2, 4, 8}, {4, 4, 4, 8}, {5, 4, 4, 12}, {8, 8, 8, 16}, {16, 16, 16, 32}, {4, 64, 64, 68}, {0, 4, 4, 4},
    };
    for (const Case& c : cases)
    {
        CommandStreamBuffer stream;
        stream.Create(CommandStreamBuffer::kModeGrowable, 1024);
        stream.WriteValueType<uint32_t>(7);
        void* record = stream.GetWriteDataPointer(c.size, c.alignment);
        EXPECT_EQ(OffsetIn(stream, record), c.expectedStart) << c.size << " " << c.alignment;
        EXPECT_EQ(stream.GetDataSize(), c.expectedEnd) << c.size << " " << c.alignment;
    }
}

TEST(CommandStreamBuffer, ARecordThatDoesNotFitBehindThePositionStartsAtZeroOnBothSides)
{
    struct Case
    {
        std::vector<uint32_t> before;
        uint32_t size;
        uint32_t alignment;
        uint32_t expectedStart;
    };
    const uint32_t kRing = 1024;
    const std::vector<Case> cases = {
        {{400, 400}, 300, 4, 0},    // 800 + 300 passes the end
        {{400, 400}, 224, 4, 800},  // ends exactly at the end of the ring
        {{500, 500}, 16, 16, 1008}, // the aligned start still fits
        {{500, 500}, 20, 16, 0},    // the aligned start fits, its end does not
        {{511, 510}, 4, 4, 0},      // 511 and 510 take 1024 bytes: nothing is left
        {{16}, 512, 4, 16},         // half the ring, the longest inline record
        {{260, 260}, 500, 64, 0},   // aligned to 64 it would end at 1076
    };
    for (const Case& c : cases)
    {
        CommandStreamBuffer stream;
        stream.Create(CommandStreamBuffer::kModeThreaded, kRing);
        uint32_t sequence = 0;
        for (uint32_t size : c.before)
        {
            FillPattern(static_cast<uint8_t*>(stream.GetWriteDataPointer(size, 4)), size, ++sequence);
            stream.SubmitWrite();
            const uint8_t* read = static_cast<const uint8_t*>(stream.GetReadDataPointer(size, 4));
            EXPECT_EQ(FirstPatternMismatch(read, size, sequence), -1);
            stream.ReleaseRead();
        }

        uint8_t* written = static_cast<uint8_t*>(stream.GetWriteDataPointer(c.size, c.alignment));
        EXPECT_EQ(OffsetIn(stream, written), c.expectedStart) << c.before[0] << " " << c.size;
        FillPattern(written, c.size, 99);
        stream.SubmitWrite();
        const uint8_t* read = static_cast<const uint8_t*>(stream.GetReadDataPointer(c.size, c.alignment));
        EXPECT_EQ(read, written) << c.before[0] << " " << c.size;
        EXPECT_EQ(FirstPatternMismatch(read, c.size, 99), -1);
        stream.ReleaseRead();

        // Both sides carry on from the same place.
        stream.WriteValueType<uint32_t>(0xABCD);
        stream.SubmitWrite();
        EXPECT_EQ(stream.ReadValueType<uint32_t>(), 0xABCDu);
        stream.ReleaseRead();
        EXPECT_EQ(stream.GetWriterWaitTime(), 0.0);
        EXPECT_EQ(stream.GetReaderWaitTime(), 0.0);
    }
}

// A reader that lost track of the records passes over what is published, in the lap the writer is
// in, and hands its space back: the next records read in step.
TEST(CommandStreamBuffer, SkipWrittenPassesOverThePublishedRecordsInTheWritersLap)
{
    struct Case
    {
        const char* name;
        std::vector<uint32_t> readFirst; // records read normally before the skip
        std::vector<uint32_t> skipped;   // records written and passed over
        bool expectSkip;
    };
    const uint32_t kRing = 1024;
    const std::vector<Case> cases = {
        {"nothing written", {}, {}, false},
        {"within the lap", {}, {100, 200}, true},
        {"the writer wrapped", {400}, {400, 300}, true},
        {"up to the lap's end", {512}, {512}, true},
        {"far into the next lap", {300, 300}, {300, 400}, true},
    };
    for (const Case& c : cases)
    {
        CommandStreamBuffer stream;
        stream.Create(CommandStreamBuffer::kModeThreaded, kRing);
        for (uint32_t size : c.readFirst)
        {
            stream.GetWriteDataPointer(size, 4);
            stream.SubmitWrite();
            stream.GetReadDataPointer(size, 4);
            stream.ReleaseRead();
        }
        for (uint32_t size : c.skipped)
        {
            stream.GetWriteDataPointer(size, 4);
            stream.SubmitWrite();
        }
        EXPECT_EQ(stream.SkipWritten(), c.expectSkip) << c.name;
        stream.ReleaseRead();
        EXPECT_FALSE(stream.SkipWritten()) << c.name << ": nothing new since";

        stream.WriteValueType<uint32_t>(0xC0FFEEu);
        stream.SubmitWrite();
        EXPECT_EQ(stream.ReadValueType<uint32_t>(), 0xC0FFEEu) << c.name;
        stream.ReleaseRead();
        FillPattern(static_cast<uint8_t*>(stream.GetWriteDataPointer(kRing / 2, 4)), kRing / 2, 7);
        stream.SubmitWrite();
        EXPECT_EQ(stream.GetWriterWaitTime(), 0.0) << c.name << ": the space came back";
        EXPECT_EQ(
            FirstPatternMismatch(static_cast<const uint8_t*>(stream.GetReadDataPointer(kRing / 2, 4)), kRing / 2, 7),
            -1)
            << c.name;
        stream.ReleaseRead();
        EXPECT_EQ(stream.GetReaderWaitTime(), 0.0) << c.name;
    }
}

TEST(CommandStreamBuffer, AWriterThatFindsTheRingFullWaitsForTheReleaseAndCountsTheStall)
{
    gWriterSleeps = 0;
    gWriterWakes = 0;
    const uint32_t kRing = 4096;
    const uint32_t kRecord = 1024;
    CommandStreamBuffer stream;
    stream.Create(CommandStreamBuffer::kModeThreaded, kRing);
    stream.SetWriterCallback(WriterCallback);

    std::atomic<bool> readerDone{false};
    std::vector<int64_t> mismatches;
    std::thread reader([&] {
        // Nothing is read until the writer has announced that it sleeps.
        while (gWriterSleeps.load() == 0)
            std::this_thread::yield();
        for (uint32_t sequence = 0; sequence < 5; ++sequence)
        {
            const uint8_t* record = static_cast<const uint8_t*>(stream.GetReadDataPointer(kRecord, 4));
            mismatches.push_back(FirstPatternMismatch(record, kRecord, sequence));
            stream.ReleaseRead();
        }
        readerDone = true;
    });

    for (uint32_t sequence = 0; sequence < 5; ++sequence)
    {
        // The fifth record finds the four before it filling the ring.
        FillPattern(static_cast<uint8_t*>(stream.GetWriteDataPointer(kRecord, 4)), kRecord, sequence);
        stream.SubmitWrite();
    }
    reader.join();
    EXPECT_TRUE(readerDone.load());
    EXPECT_EQ(mismatches, std::vector<int64_t>(5, -1));
    EXPECT_GE(gWriterSleeps.load(), 1);
    EXPECT_EQ(gWriterWakes.load(), gWriterSleeps.load());
    EXPECT_GT(stream.GetWriterWaitTime(), 0.0);
    stream.ResetWriterWaitTime();
    EXPECT_EQ(stream.GetWriterWaitTime(), 0.0);
}

TEST(CommandStreamBuffer, AReaderThatFindsTheRingEmptyWaitsForTheSubmitAndCountsTheStall)
{
    gReaderSleeps = 0;
    gReaderWakes = 0;
    CommandStreamBuffer stream;
    stream.Create(CommandStreamBuffer::kModeThreaded, 4096);
    stream.SetReaderCallback(ReaderCallback);

    uint32_t value = 0;
    double readerWait = -1.0;
    std::thread reader([&] {
        value = stream.ReadValueType<uint32_t>();
        stream.ReleaseRead();
        readerWait = stream.GetReaderWaitTime();
    });
    while (gReaderSleeps.load() == 0)
        std::this_thread::yield();
    stream.WriteValueType<uint32_t>(0x5EED);
    stream.SubmitWrite();
    reader.join();
    EXPECT_EQ(value, 0x5EEDu);
    EXPECT_GT(readerWait, 0.0);
    EXPECT_EQ(gReaderWakes.load(), gReaderSleeps.load());
    EXPECT_EQ(stream.GetWriterWaitTime(), 0.0);
}

namespace
{
struct LargeTransfer
{
    uint32_t ring;
    uint32_t blockSize;
    uint32_t alignment;
    uint32_t chunk;
    uint32_t startOffset;
};

void PassLargeBlock(const LargeTransfer& t)
{
    CommandStreamBuffer stream;
    stream.Create(CommandStreamBuffer::kModeThreaded, t.ring);
    if (t.startOffset != 0)
        stream.StartStreamAtOffsetForTests(t.startOffset);
    std::vector<uint8_t> source(t.blockSize);
    FillPattern(source.data(), t.blockSize, 77);
    std::thread writer([&] {
        // Three blocks in a row, with small records around them.
        for (uint32_t round = 0; round < 3; ++round)
        {
            stream.WriteValueType<uint32_t>(round);
            stream.SubmitWrite();
            stream.WriteLargeData(source.data(), t.blockSize, t.alignment, t.chunk);
        }
        stream.WriteValueType<uint32_t>(0xE0D);
        stream.SubmitWrite();
    });
    std::vector<uint8_t> destination(t.blockSize);
    for (uint32_t round = 0; round < 3; ++round)
    {
        EXPECT_EQ(stream.ReadValueType<uint32_t>(), round);
        stream.ReleaseRead();
        std::fill(destination.begin(), destination.end(), 0);
        stream.ReadLargeData(round == 1 ? nullptr : destination.data(), t.blockSize, t.alignment, t.chunk);
        if (round != 1)
        {
            EXPECT_EQ(FirstPatternMismatch(destination.data(), t.blockSize, 77), -1)
                << t.ring << " " << t.blockSize << " " << t.alignment << " round " << round;
        }
    }
    EXPECT_EQ(stream.ReadValueType<uint32_t>(), 0xE0Du);
    stream.ReleaseRead();
    writer.join();
}
} // namespace

TEST(CommandStreamBuffer, LargeBlocksPassThroughARingSmallerThanThemChunkByChunk)
{
    const std::vector<LargeTransfer> cases = {
        {65536, 1 << 20, 4, 4096, 0},
        {65536, (1 << 20) + 3, 16, 4096, 0},
        {65536, 300000, 64, 4096, 0},
        {8192, 100000, 4, 1000, 0},
        {65536, 10, 4, 4096, 0},
    };
    for (const LargeTransfer& t : cases)
        PassLargeBlock(t);
}

TEST(CommandStreamBuffer, StreamOffsetsKeepWorkingWhenTheyWrapAfterFourGigabytes)
{
    // Both sides cross 2^32 within the first laps; limits computed from the offsets themselves
    // instead of their difference would stall the writer or let it overwrite unread bytes.
    const std::vector<LargeTransfer> cases = {
        {65536, 1 << 20, 4, 4096, 0xFFFF0000u},
        {65536, 1 << 20, 4, 4096, 0xFFFFFF00u},
        {65536, 1 << 20, 16, 4096, 0x7FFF8000u},
        {4096, 50000, 4, 1024, 0xFFFFF000u},
    };
    for (const LargeTransfer& t : cases)
        PassLargeBlock(t);
}

namespace
{
// A side that decides to sleep in a single-threaded test would never wake: fail the test instead.
struct StallError
{
    bool writer;
};

void ThrowOnWriterStall(bool waiting)
{
    if (waiting)
        throw StallError{true};
}

void ThrowOnReaderStall(bool waiting)
{
    if (waiting)
        throw StallError{false};
}
} // namespace

TEST(CommandStreamBuffer, OffsetsNearTheWrapAtFourGigabytesNeitherStallNorOverwrite)
{
    const std::vector<uint32_t> startOffsets = {0u, 0xFFFFF800u, 0xFFFFFFFCu, 0xFFFFFFFFu - 4095u, 0x7FFFF800u};
    const uint32_t kRing = 4096;
    // With one record unread while the next is written, records up to a quarter of the ring
    // always find room.
    const uint32_t sizes[] = {1000, 900, 700, 1000, 12, 333};
    for (uint32_t startOffset : startOffsets)
    {
        CommandStreamBuffer stream;
        stream.Create(CommandStreamBuffer::kModeThreaded, kRing);
        stream.StartStreamAtOffsetForTests(startOffset);
        stream.SetWriterCallback(ThrowOnWriterStall);
        stream.SetReaderCallback(ThrowOnReaderStall);
        // Two records stay written but unread, so a writer that took unread bytes for free
        // space would overwrite one of them.
        uint32_t written = 0;
        uint32_t read = 0;
        int64_t mismatches = 0;
        try
        {
            while (read < 200)
            {
                while (written < read + 2)
                {
                    uint32_t size = sizes[written % 6];
                    FillPattern(static_cast<uint8_t*>(stream.GetWriteDataPointer(size, 4)), size, written);
                    stream.SubmitWrite();
                    ++written;
                }
                uint32_t size = sizes[read % 6];
                const uint8_t* record = static_cast<const uint8_t*>(stream.GetReadDataPointer(size, 4));
                mismatches += FirstPatternMismatch(record, size, read) != -1;
                stream.ReleaseRead();
                ++read;
            }
        }
        catch (const StallError& error)
        {
            ADD_FAILURE() << (error.writer ? "writer" : "reader") << " stalled with the stream started at "
                          << startOffset << " after " << read << " records";
        }
        EXPECT_EQ(mismatches, 0) << startOffset;
    }
}

TEST(CommandStreamBuffer, NearTheWrapAtFourGigabytesAFullRingStillStopsTheWriterAndAnEmptyOneTheReader)
{
    const uint32_t kRing = 4096;
    const uint32_t kRecord = 256;
    const uint32_t kPerLap = kRing / kRecord;
    struct Case
    {
        uint32_t startOffset;
        uint32_t lapsBefore;
    };
    std::vector<Case> cases;
    for (uint32_t startOffset : {0u, 0xFFFFF000u, 0xFFFFE000u, 0xFFFFFF00u, 0x7FFFF000u})
        for (uint32_t laps : {0u, 1u, 2u, 3u})
            cases.push_back(Case{startOffset, laps});
    for (const Case& c : cases)
    {
        for (bool checkWriter : {true, false})
        {
            CommandStreamBuffer stream;
            stream.Create(CommandStreamBuffer::kModeThreaded, kRing);
            stream.StartStreamAtOffsetForTests(c.startOffset);
            stream.SetWriterCallback(ThrowOnWriterStall);
            stream.SetReaderCallback(ThrowOnReaderStall);
            uint32_t sequence = 0;
            int64_t mismatches = 0;
            bool stalled = false;
            bool stalledWhereExpected = false;
            try
            {
                for (uint32_t lap = 0; lap <= c.lapsBefore; ++lap)
                {
                    for (uint32_t i = 0; i < kPerLap; ++i)
                        FillPattern(static_cast<uint8_t*>(stream.GetWriteDataPointer(kRecord, 4)), kRecord,
                                    sequence + i);
                    stream.SubmitWrite();
                    if (lap == c.lapsBefore && checkWriter)
                        break;
                    for (uint32_t i = 0; i < kPerLap; ++i)
                        mismatches += FirstPatternMismatch(
                                          static_cast<const uint8_t*>(stream.GetReadDataPointer(kRecord, 4)),
                                          kRecord, sequence + i) != -1;
                    stream.ReleaseRead();
                    sequence += kPerLap;
                }
                // The ring is full (writer) or empty (reader) now: one more record must wait.
                stalledWhereExpected = true;
                if (checkWriter)
                    stream.GetWriteDataPointer(kRecord, 4);
                else
                    stream.GetReadDataPointer(kRecord, 4);
            }
            catch (const StallError& error)
            {
                stalled = stalledWhereExpected && error.writer == checkWriter;
            }
            EXPECT_TRUE(stalled) << (checkWriter ? "writer" : "reader") << " at " << c.startOffset << " after "
                                 << c.lapsBefore << " laps";
            EXPECT_EQ(mismatches, 0) << c.startOffset;
        }
    }
}

TEST(CommandStreamBuffer, LargeDataGoesAsTheSizeThenPaddedChunksEachFollowedByTheMarker)
{
    struct Case
    {
        uint32_t size;
        uint32_t alignment;
        uint32_t chunk;
    };
    const std::vector<Case> cases = {{10000, 4, 4096}, {10000, 16, 4096}, {4096, 4, 4096}, {4097, 64, 4096}, {7, 4, 4096}};
    for (const Case& c : cases)
    {
        std::vector<uint8_t> source(c.size);
        FillPattern(source.data(), c.size, 5);
        CommandStreamBuffer stream;
        stream.Create(CommandStreamBuffer::kModeGrowable, 0);
        stream.WriteLargeData(source.data(), c.size, c.alignment, c.chunk);

        const uint8_t* bytes = static_cast<const uint8_t*>(stream.GetBuffer());
        uint32_t word;
        std::memcpy(&word, bytes, 4);
        EXPECT_EQ(word, c.size);
        uint32_t offset = 4;
        uint32_t unit = c.alignment > 4 ? c.alignment : 4;
        for (uint32_t done = 0; done < c.size;)
        {
            uint32_t piece = std::min(c.chunk, c.size - done);
            if (c.alignment > 4)
                offset = (offset + c.alignment - 1) / c.alignment * c.alignment;
            EXPECT_EQ(std::memcmp(bytes + offset, source.data() + done, piece), 0) << c.size << " at " << done;
            offset += (piece + unit - 1) / unit * unit;
            std::memcpy(&word, bytes + offset, 4);
            EXPECT_EQ(word, 1234u) << c.size << " at " << done;
            offset += 4;
            done += piece;
        }
        EXPECT_EQ(stream.GetDataSize(), offset) << c.size;

        // A view over the recorded bytes gives the block back.
        std::vector<uint8_t> recorded(bytes, bytes + stream.GetDataSize());
        CommandStreamBuffer view;
        view.CreateReadView(recorded.data(), static_cast<uint32_t>(recorded.size()));
        std::vector<uint8_t> destination(c.size);
        view.ReadLargeData(destination.data(), c.size, c.alignment, c.chunk);
        EXPECT_EQ(destination, source) << c.size;
    }
}

TEST(CommandStreamBuffer, AGrowableBufferGrowsByTheRecordOrTheMinimumGrowth)
{
    struct Case
    {
        uint32_t initial;
        uint32_t held;
        uint32_t record;
        uint32_t alignment;
        uint32_t expectedSize;
    };
    const std::vector<Case> cases = {
        {8192, 1000, 20000, 4, 28192}, // grows by the record
        {8192, 8192, 10, 4, 16384},    // full: grows by the minimum
        {100, 100, 20, 4, 8292},
        {8192, 1000, 20, 4, 8192},     // fits
        {0, 0, 10, 4, 8192},
        // An aligned start past the old end still gets room for the whole record.
        {8200, 8200, 9000, 64, 17256},
    };
    for (const Case& c : cases)
    {
        CommandStreamBuffer stream;
        stream.Create(CommandStreamBuffer::kModeGrowable, c.initial);
        if (c.held != 0)
            FillPattern(static_cast<uint8_t*>(stream.GetWriteDataPointer(c.held, 4)), c.held, 3);
        uint8_t* record = static_cast<uint8_t*>(stream.GetWriteDataPointer(c.record, c.alignment));
        EXPECT_EQ(stream.GetBufferSize(), c.expectedSize) << c.initial << " " << c.held << " " << c.record;
        ASSERT_LE(OffsetIn(stream, record) + c.record, stream.GetBufferSize());
        FillPattern(record, c.record, 4);
        EXPECT_EQ(FirstPatternMismatch(static_cast<const uint8_t*>(stream.GetBuffer()), c.held, 3), -1);
        EXPECT_EQ(stream.GetWriterWaitTime(), 0.0);
    }
}

TEST(CommandStreamBuffer, ResetGrowableRewindsForReuse)
{
    CommandStreamBuffer stream;
    stream.Create(CommandStreamBuffer::kModeGrowable, 64);
    for (uint32_t i = 0; i < 10; ++i)
        stream.WriteValueType<uint32_t>(i);
    stream.SubmitWrite();
    EXPECT_EQ(stream.ReadValueType<uint32_t>(), 0u);
    uint32_t grownSize = stream.GetBufferSize();
    stream.ResetGrowable();
    EXPECT_EQ(stream.GetDataSize(), 0u);
    EXPECT_EQ(stream.GetBufferSize(), grownSize);
    stream.WriteValueType<uint32_t>(42);
    EXPECT_EQ(stream.GetDataSize(), 4u);
    stream.SubmitWrite();
    EXPECT_EQ(stream.ReadValueType<uint32_t>(), 42u);
}

TEST(CommandStreamBuffer, AViewReadsEverythingAtOnceAndItsDestructionLeavesTheMemoryAlone)
{
    std::vector<uint32_t> words(256);
    for (uint32_t i = 0; i < words.size(); ++i)
        words[i] = i * 2654435761u;
    const std::vector<uint32_t> original = words;
    {
        CommandStreamBuffer view;
        view.CreateReadView(words.data(), static_cast<uint32_t>(words.size() * 4));
        EXPECT_EQ(view.GetMode(), CommandStreamBuffer::kModeReadOnly);
        EXPECT_EQ(view.GetBuffer(), words.data());
        EXPECT_EQ(view.GetDataSize(), 1024u);
        for (uint32_t i = 0; i < words.size(); ++i)
            EXPECT_EQ(view.ReadValueType<uint32_t>(), original[i]);
        view.ReleaseRead();
        view.Destroy();
        ExpectInitialState(view);
        EXPECT_EQ(words, original);

        view.CreateReadOnly(words.data(), 16);
        EXPECT_EQ(view.GetCurrentSize(), 16u);
    }
    EXPECT_EQ(words, original);
}

TEST(CommandStreamBufferDeathTest, MisuseStopsInsteadOfCorruptingOrHanging)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case
    {
        const char* name;
        void (*misuse)();
    };
    const std::vector<Case> cases = {
        {"ring record over half the ring",
         [] {
             CommandStreamBuffer stream;
             stream.Create(CommandStreamBuffer::kModeThreaded, 1024);
             // The first fits as it is; the second needs the reservation, which refuses it.
             stream.GetWriteDataPointer(600, 4);
             stream.GetWriteDataPointer(600, 4);
         }},
        {"read past the end of a view",
         [] {
             uint32_t words[4] = {};
             CommandStreamBuffer view;
             view.CreateReadView(words, sizeof(words));
             view.GetReadDataPointer(20, 4);
         }},
        {"write into a view",
         [] {
             uint32_t words[4] = {};
             CommandStreamBuffer view;
             view.CreateReadView(words, sizeof(words));
             view.WriteValueType<uint32_t>(1);
         }},
        {"large data in chunks of 0 bytes",
         [] {
             uint8_t bytes[8] = {};
             CommandStreamBuffer stream;
             stream.Create(CommandStreamBuffer::kModeGrowable, 64);
             stream.WriteLargeData(bytes, 8, 4, 0);
         }},
    };
    for (const Case& c : cases)
        EXPECT_DEATH(c.misuse(), "") << c.name;
}

namespace
{
struct Header
{
    uint32_t sequence;
    uint32_t size;
    uint32_t alignment;
    uint32_t chunk; // 0: the payload is inline
};

struct Random
{
    uint64_t state;
    uint32_t Next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<uint32_t>(state >> 11);
    }
};
} // namespace

TEST(CommandStreamBuffer, MillionsOfRandomRecordsArriveCompleteAndInOrder)
{
    const uint32_t kRing = 32768;
    const uint32_t kCommands = 3000000;
    const uint32_t kPublishEvery = 4096;
    CommandStreamBuffer stream;
    stream.Create(CommandStreamBuffer::kModeThreaded, kRing);

    std::thread writer([&] {
        Random random{0x9E3779B97F4A7C15ull};
        std::vector<uint8_t> block;
        uint32_t unsubmitted = 0;
        for (uint32_t sequence = 0; sequence < kCommands; ++sequence)
        {
            uint32_t pick = random.Next();
            Header header;
            header.sequence = sequence;
            header.alignment = 1u << (random.Next() % 7);
            header.chunk = 0;
            if (pick % 3000 == 0)
            {
                header.size = kRing / 2 + random.Next() % 100000;
                header.chunk = 256u << (random.Next() % 5);
            }
            else if (pick % 64 == 0)
                header.size = random.Next() % 2048;
            else
                header.size = random.Next() % 64;
            stream.WriteValueType(header);
            unsubmitted += sizeof(header);
            if (header.chunk != 0)
            {
                block.resize(header.size);
                FillPattern(block.data(), header.size, sequence);
                stream.SubmitWrite();
                stream.WriteLargeData(block.data(), header.size, header.alignment, header.chunk);
                unsubmitted = 0;
                continue;
            }
            FillPattern(static_cast<uint8_t*>(stream.GetWriteDataPointer(header.size, header.alignment)), header.size,
                        sequence);
            unsubmitted += header.size;
            if (unsubmitted > kPublishEvery || random.Next() % 4 == 0)
            {
                stream.SubmitWrite();
                unsubmitted = 0;
            }
        }
        stream.SubmitWrite();
    });

    Random random{12345};
    std::vector<uint8_t> block;
    uint32_t unreleased = 0;
    uint32_t wrongSequence = 0;
    uint32_t wrongBytes = 0;
    uint32_t misaligned = 0;
    uint32_t largeBlocks = 0;
    for (uint32_t sequence = 0; sequence < kCommands; ++sequence)
    {
        Header header = stream.ReadValueType<Header>();
        unreleased += sizeof(header);
        if (header.sequence != sequence)
        {
            ++wrongSequence;
            break;
        }
        if (header.chunk != 0)
        {
            ++largeBlocks;
            block.assign(header.size, 0);
            stream.ReleaseRead();
            stream.ReadLargeData(block.data(), header.size, header.alignment, header.chunk);
            wrongBytes += FirstPatternMismatch(block.data(), header.size, sequence) != -1;
            unreleased = 0;
            continue;
        }
        const uint8_t* payload = static_cast<const uint8_t*>(stream.GetReadDataPointer(header.size, header.alignment));
        misaligned += reinterpret_cast<uintptr_t>(payload) % header.alignment != 0;
        wrongBytes += FirstPatternMismatch(payload, header.size, sequence) != -1;
        unreleased += header.size;
        if (unreleased > kPublishEvery || random.Next() % 4 == 0)
        {
            stream.ReleaseRead();
            unreleased = 0;
        }
    }
    stream.ReleaseRead();
    writer.join();
    EXPECT_EQ(wrongSequence, 0u);
    EXPECT_EQ(wrongBytes, 0u);
    EXPECT_EQ(misaligned, 0u);
    EXPECT_GT(largeBlocks, 100u);
}
