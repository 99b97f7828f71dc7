// Decoding a 20 MB "OrvexWeb" container through the web-stream path (file stream, contained
// files written through a sink), without and with the download checksum, beside the LZMA
// SDK's decoder alone on the same coded bytes.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <lzma/LzmaDec.h>
#include "Runtime/Core/Utilities/CRC32.h"
#include "Runtime/Serialize/WebStream/CompressedFileStreamMemory.h"
#include "Runtime/Serialize/WebStream/WebStreamEntrySink.h"
#include "tests/TestSupport/LzmaTestEncoder.h"

namespace
{
void* BenchAlloc(void*, size_t size)
{
    return std::malloc(size);
}
void BenchFree(void*, void* address)
{
    std::free(address);
}
ISzAlloc s_Allocator = {BenchAlloc, BenchFree};

constexpr size_t kDataSize = 20u * 1024u * 1024u;
constexpr uint32_t kDictionary = 8u * 1024u * 1024u;
// Count, then per file its name with NUL, offset and size.
constexpr uint32_t kDirectorySize = 4 + (10 + 8) + (15 + 8);

void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// Uncompressed data: a directory of two files (a serialized file and its resource file) and
// their bytes: text-like runs that compress about as game data does.
std::vector<uint8_t> MakeData()
{
    const char* names[2] = {"CAB-bench", "CAB-bench.resS"};
    size_t sizes[2] = {kDataSize / 4, 0};
    const uint32_t directory = kDirectorySize;
    sizes[1] = kDataSize - directory - sizes[0];
    std::vector<uint8_t> data;
    AppendBigEndian(data, 2);
    uint32_t offset = directory;
    for (int i = 0; i < 2; ++i)
    {
        data.insert(data.end(), names[i], names[i] + std::strlen(names[i]) + 1);
        AppendBigEndian(data, offset);
        AppendBigEndian(data, static_cast<uint32_t>(sizes[i]));
        offset += static_cast<uint32_t>(sizes[i]);
    }
    uint32_t state = 12345;
    while (data.size() < kDataSize)
    {
        state = state * 1103515245u + 12345u;
        size_t run = 4 + ((state >> 16) & 63);
        uint8_t value = static_cast<uint8_t>(state >> 24);
        for (size_t i = 0; i < run && data.size() < kDataSize; ++i)
            data.push_back(static_cast<uint8_t>(value + (i & 3)));
    }
    return data;
}

struct CodedSection
{
    // Props, 8-byte length, coded data: the data section of a compressed container.
    std::vector<uint8_t> bytes;
    // The engine's CRC of the bytes written into the contained files (all but the directory).
    uint32_t checksum = 0;
};

const CodedSection& Section()
{
    static const CodedSection section = [] {
        std::vector<uint8_t> data = MakeData();
        CodedSection out;
        out.bytes = BuildTestLzmaBlock(data, kDictionary);
        out.checksum = CRC32Finish(CRC32Update(CRC32Begin(), data.data() + kDirectorySize, data.size() - kDirectorySize));
        return out;
    }();
    return section;
}

// Takes every byte as a memory file would: copied once into storage reserved for the file.
// The storage is made before timing starts, as the decoder-alone run's output buffer is.
class CopyingSink : public WebStreamEntrySink
{
public:
    CopyingSink() : m_Main(kDataSize, 0), m_Resource(kDataSize, 0) {}

    bool Exists(const std::string&) override { return false; }
    bool CreateFolder(const std::string&) override { return true; }
    WriteResult WriteEntry(const std::string&, const std::string& name, uint32_t size, uint32_t offset,
                           const void* bytes, uint32_t length, bool) override
    {
        std::vector<uint8_t>& file = name.size() == 9 ? m_Main : m_Resource;
        if (file.size() < size)
            file.resize(size);
        std::memcpy(file.data() + offset, bytes, length);
        return kWriteOK;
    }
    void CloseEntry(const std::string&, const std::string&) override {}
    bool AcquireFolderLock(const std::string&) override { return true; }
    void ReleaseFolderLock(const std::string&) override {}
    bool Delete(const std::string&) override { return true; }

private:
    std::vector<uint8_t> m_Main;
    std::vector<uint8_t> m_Resource;
};

// Argument 1: the download checksum is on (the stream is given the data's CRC to verify).
void BM_WebStreamPath(benchmark::State& state)
{
    const std::vector<uint8_t>& section = Section().bytes;
    const uint32_t expectedChecksum = state.range(0) != 0 ? Section().checksum : 0;
    CopyingSink sink;
    for (auto _ : state)
    {
        CompressedFileStreamMemory stream(expectedChecksum, &sink);
        // The decoding thread is handed 128 KiB transfer buffers.
        for (size_t at = 0; at < section.size(); at += 131072)
            stream.Feed(section.data() + at, static_cast<uint32_t>(std::min<size_t>(131072, section.size() - at)));
        stream.Finish();
        if (!stream.GetErrorText().empty() || stream.GetProcessedLength() != kDataSize)
            state.SkipWithError("decoding failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kDataSize);
}
BENCHMARK(BM_WebStreamPath)->ArgName("checksum")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LzmaDecoderAlone(benchmark::State& state)
{
    const std::vector<uint8_t>& section = Section().bytes;
    std::vector<uint8_t> output(kDataSize, 0);
    for (auto _ : state)
    {
        SizeT outputLength = output.size();
        SizeT inputLength = section.size() - 13;
        ELzmaStatus status;
        SRes result = LzmaDecode(output.data(), &outputLength, section.data() + 13, &inputLength, section.data(),
                                 LZMA_PROPS_SIZE, LZMA_FINISH_END, &status, &s_Allocator);
        if (result != SZ_OK || outputLength != kDataSize)
            state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kDataSize);
}
BENCHMARK(BM_LzmaDecoderAlone)->Unit(benchmark::kMillisecond);
} // namespace
