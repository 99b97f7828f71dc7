#pragma once
// What a linked binary holds: the inputs (constants among them), the source outputs the
// products need, the shuffled outputs and the list of products; and its byte form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "Platform/ProceduralTextureKit/KitAssembly.h"
#include "Platform/ProceduralTextureKit/ProceduralTextureKit.h"

namespace ptk
{
struct ProgramInput
{
    uint32_t uid = 0;
    std::string name;
    int32_t valueType = kFloat1;
    float value[4] = {0, 0, 0, 0};
    bool constant = false;
};

struct ShuffledOutput
{
    uint32_t uid = 0;
    int32_t format = ptkFormatRGBA8;
    int32_t mipCount = 0;
    ptkChannelDescription description{};
};

struct Program
{
    std::vector<ProgramInput> inputs;
    std::vector<AssemblyOutput> sources;
    std::vector<ShuffledOutput> shuffles;
    std::vector<uint32_t> products; // UIDs of shuffles or sources, in production order
};

const int kMaxMipCount = kMaxLog2Size + 1;

void WriteProgram(const Program& program, std::vector<uint8_t>& bytes);
// Checks every count, type and reference; false with the reason otherwise.
bool ReadProgram(const void* data, size_t length, Program& program, std::string& error);
} // namespace ptk
