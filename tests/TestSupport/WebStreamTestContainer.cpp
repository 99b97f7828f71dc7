#include "tests/TestSupport/WebStreamTestContainer.h"
#include <cstring>
#include "tests/TestSupport/LzmaTestEncoder.h"

void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value >> 24));
    out.push_back(uint8_t(value >> 16));
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

namespace
{
void AppendText(std::vector<uint8_t>& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}
} // namespace

std::vector<uint8_t> TestBytes(size_t count, uint32_t seed)
{
    // Compressible but not trivial: runs of a small alphabet.
    std::vector<uint8_t> bytes(count);
    uint32_t state = seed * 2654435761u + 1;
    for (size_t i = 0; i < count; ++i)
    {
        state = state * 1103515245u + 12345u;
        bytes[i] = static_cast<uint8_t>("abcdefgh"[(state >> 16) & 7] + ((i / 64) & 1));
    }
    return bytes;
}

std::vector<uint8_t> BuildTestUncompressedData(const std::vector<TestContainedFile>& files, uint32_t gap)
{
    uint32_t directorySize = 4;
    for (const TestContainedFile& file : files)
        directorySize += static_cast<uint32_t>(file.name.size()) + 1 + 8;
    std::vector<uint8_t> data;
    AppendBigEndian(data, static_cast<uint32_t>(files.size()));
    uint32_t offset = directorySize + gap;
    for (const TestContainedFile& file : files)
    {
        AppendText(data, file.name);
        AppendBigEndian(data, offset);
        AppendBigEndian(data, static_cast<uint32_t>(file.bytes.size()));
        offset += static_cast<uint32_t>(file.bytes.size());
    }
    data.insert(data.end(), gap, 0xEE);
    for (const TestContainedFile& file : files)
        data.insert(data.end(), file.bytes.begin(), file.bytes.end());
    return data;
}

std::vector<uint8_t> BuildTestHeader(const char* signature, uint32_t streamVersion, uint32_t headerSize,
                                     uint32_t levelsBeforeStreaming, const std::vector<uint32_t>& levelEnds,
                                     uint32_t completeFileSize, uint32_t padding)
{
    std::vector<uint8_t> header;
    AppendText(header, signature);
    AppendBigEndian(header, streamVersion);
    AppendText(header, "5.x.x");
    AppendText(header, "rev");
    AppendBigEndian(header, 0);
    AppendBigEndian(header, headerSize);
    AppendBigEndian(header, levelsBeforeStreaming);
    AppendBigEndian(header, static_cast<uint32_t>(levelEnds.size()));
    for (uint32_t end : levelEnds)
    {
        AppendBigEndian(header, 0);
        AppendBigEndian(header, end);
    }
    if (streamVersion >= 2)
        AppendBigEndian(header, completeFileSize);
    if (streamVersion >= 3)
        AppendBigEndian(header, 0);
    header.insert(header.end(), padding, 0xAB);
    return header;
}

std::vector<uint8_t> BuildTestContainer(const std::vector<TestContainedFile>& files,
                                        const TestContainerOptions& options)
{
    std::vector<uint8_t> data = BuildTestUncompressedData(files, options.gap);
    std::vector<uint32_t> levels = options.levelEnds;
    if (levels.empty())
        levels.push_back(static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> section = options.compressed ? BuildTestLzmaBlock(data, options.dictionarySize) : data;
    const char* signature = options.compressed ? "OrvexWeb" : "OrvexRaw";
    // Twice: the header's own size is one of its fields.
    std::vector<uint8_t> header =
        BuildTestHeader(signature, options.streamVersion, 0, options.levelsBeforeStreaming, levels, 0,
                        options.headerPadding);
    uint32_t headerSize = static_cast<uint32_t>(header.size());
    header = BuildTestHeader(signature, options.streamVersion, headerSize, options.levelsBeforeStreaming, levels,
                             headerSize + static_cast<uint32_t>(section.size()), options.headerPadding);
    std::vector<uint8_t> container = header;
    container.insert(container.end(), section.begin(), section.end());
    return container;
}

uint32_t TestHeaderSize(const std::vector<uint8_t>& container)
{
    // Signature, version, two texts, reserved value: then the header size.
    size_t at = 9 + 4;
    at = std::strlen(reinterpret_cast<const char*>(container.data()) + at) + 1 + at;
    at = std::strlen(reinterpret_cast<const char*>(container.data()) + at) + 1 + at;
    at += 4;
    return (uint32_t(container[at]) << 24) | (uint32_t(container[at + 1]) << 16) |
           (uint32_t(container[at + 2]) << 8) | uint32_t(container[at + 3]);
}
