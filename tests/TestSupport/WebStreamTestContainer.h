#pragma once
// Builds web-stream containers for tests, field by field as the reader expects them.
#include <cstdint>
#include <string>
#include <vector>
#include "tests/TestSupport/LzmaTestEncoder.h"

struct TestContainedFile
{
    std::string name;
    std::vector<uint8_t> bytes;
};

struct TestContainerOptions
{
    bool compressed = true;
    uint32_t streamVersion = 3;
    uint32_t dictionarySize = 8u * 1024u * 1024u;
    // Level ends as fractions of the uncompressed data are awkward; give them in bytes, or
    // leave empty for one level that ends with the data.
    std::vector<uint32_t> levelEnds;
    uint32_t levelsBeforeStreaming = 1;
    // Ignored bytes after the parsed header fields.
    uint32_t headerPadding = 0;
    // Bytes between the directory and the first file.
    uint32_t gap = 0;
};

// The uncompressed data: directory, gap, then the files one after another.
std::vector<uint8_t> BuildTestUncompressedData(const std::vector<TestContainedFile>& files, uint32_t gap = 0);
// Header fields only; the header size and complete size are taken as given.
std::vector<uint8_t> BuildTestHeader(const char* signature, uint32_t streamVersion, uint32_t headerSize,
                                     uint32_t levelsBeforeStreaming, const std::vector<uint32_t>& levelEnds,
                                     uint32_t completeFileSize, uint32_t padding = 0);
std::vector<uint8_t> BuildTestContainer(const std::vector<TestContainedFile>& files,
                                        const TestContainerOptions& options = TestContainerOptions());
// Offset of the data section of a container made by BuildTestContainer.
uint32_t TestHeaderSize(const std::vector<uint8_t>& container);
std::vector<uint8_t> TestBytes(size_t count, uint32_t seed);
void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value);
