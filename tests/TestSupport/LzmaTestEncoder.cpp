#include "tests/TestSupport/LzmaTestEncoder.h"
#include <cstdlib>
#include <mutex>
#include <stdexcept>

// The SDK's encoder sources, single-threaded; they are not ours, so their warnings are silenced.
#define _7ZIP_ST
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
extern "C" {
#include <lzma/LzFind.c>
#include <lzma/LzmaEnc.c>
}
#pragma GCC diagnostic pop

namespace
{
void* TestAlloc(void*, size_t size)
{
    return std::malloc(size);
}
void TestFree(void*, void* address)
{
    std::free(address);
}
ISzAlloc s_TestAllocator = {TestAlloc, TestFree};

std::vector<uint8_t> Encode(const std::vector<uint8_t>& input, uint32_t dictionarySize, int level)
{
    CLzmaEncProps props;
    LzmaEncProps_Init(&props);
    props.level = level;
    props.dictSize = dictionarySize;
    props.writeEndMark = 0;
    std::vector<uint8_t> output(input.size() + input.size() / 3 + 4096 + LZMA_PROPS_SIZE);
    SizeT outputLength = output.size() - LZMA_PROPS_SIZE;
    SizeT propsLength = LZMA_PROPS_SIZE;
    SRes result = LzmaEncode(output.data() + LZMA_PROPS_SIZE, &outputLength, input.data(), input.size(), &props,
                             output.data(), &propsLength, 0, nullptr, &s_TestAllocator, &s_TestAllocator);
    if (result != SZ_OK)
        throw std::runtime_error("LZMA encoding failed");
    output.resize(LZMA_PROPS_SIZE + outputLength);
    return output;
}

// The tests code the same fixtures over and over (each row of a table, each repeat of the
// run), and coding is most of their time: each input is coded once a process.
struct Coded
{
    std::vector<uint8_t> input;
    uint32_t dictionarySize;
    int level;
    std::vector<uint8_t> output;
};
std::mutex s_CodedMutex;
std::vector<Coded> s_Coded;
} // namespace

std::vector<uint8_t> LzmaEncodeForTest(const std::vector<uint8_t>& input, uint32_t dictionarySize, int level)
{
    {
        std::lock_guard<std::mutex> lock(s_CodedMutex);
        for (const Coded& coded : s_Coded)
            if (coded.dictionarySize == dictionarySize && coded.level == level && coded.input == input)
                return coded.output;
    }
    std::vector<uint8_t> output = Encode(input, dictionarySize, level);
    std::lock_guard<std::mutex> lock(s_CodedMutex);
    s_Coded.push_back({input, dictionarySize, level, output});
    return output;
}

std::vector<uint8_t> BuildTestLzmaBlock(const std::vector<uint8_t>& data, uint32_t dictionarySize)
{
    std::vector<uint8_t> coded = LzmaEncodeForTest(data, dictionarySize);
    std::vector<uint8_t> block(coded.begin(), coded.begin() + 5);
    uint64_t length = data.size();
    for (int i = 0; i < 8; ++i)
        block.push_back(static_cast<uint8_t>(length >> (8 * i)));
    block.insert(block.end(), coded.begin() + 5, coded.end());
    return block;
}
