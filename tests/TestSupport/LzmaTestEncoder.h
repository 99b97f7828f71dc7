#pragma once
// The LZMA SDK's encoder, for the compressed data of tests and benchmarks.
#include <cstdint>
#include <vector>

// The 5 property bytes followed by the coded data of input.
std::vector<uint8_t> LzmaEncodeForTest(const std::vector<uint8_t>& input, uint32_t dictionarySize,
                                       int level = 5);
// The data section of a compressed container: props, 8-byte length, coded data.
std::vector<uint8_t> BuildTestLzmaBlock(const std::vector<uint8_t>& data, uint32_t dictionarySize);
