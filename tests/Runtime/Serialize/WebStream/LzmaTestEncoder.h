#pragma once
// The LZMA SDK's encoder, for building test containers.
#include <cstdint>
#include <vector>

// The 5 property bytes followed by the coded data of input.
std::vector<uint8_t> LzmaEncodeForTest(const std::vector<uint8_t>& input, uint32_t dictionarySize, int level = 5);
