#pragma once
// The kit's graph assembly, read from text:
//
//   procedural-assembly 1
//   # a comment line; elsewhere a comment is a '#' followed by a blank
//   graph Bricks
//   size 8 7                       # log2 of the default output width and height
//   input 1 tint float4 1 0 0 1    # UID, name, value type, default components
//   input 2 $outputsize int2 8 7   # when present, the outputs' log2 sizes
//   input 3 cells int1 4
//   output 10 diffuse colour tint
//   output 11 ramp gradient #000000ff tint vertical
//   output 12 mask checker cells #ffffffff #00000000
//   output 13 picture image photo
//   end
//
// Value types: float1-float4, int1-int4, image. A colour operand is a float input's name
// (float1 gives grey, float2 and float3 an opaque colour) or a #rrggbb / #rrggbbaa literal;
// a cell count is an int1 input's name or a literal. Output and input UIDs are non-zero and
// unique in the assembly, each kind on its own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ptk
{
enum ValueType : int32_t
{
    kFloat1 = 0, kFloat2 = 1, kFloat3 = 2, kFloat4 = 3, kInt1 = 4, kImage = 5, kInt2 = 8, kInt3 = 9, kInt4 = 10,
};
// Components of a numeric value type; 0 for images and unknown types.
int ComponentCount(int32_t valueType);
bool IsIntegerType(int32_t valueType);

enum FillKind : int32_t
{
    kFillColour = 0,
    kFillGradient = 1,
    kFillChecker = 2,
    kFillImage = 3,
};

// An input's UID or, with UID 0, a literal value.
struct Operand
{
    uint32_t inputUID = 0;
    float literal[4] = {0, 0, 0, 1};
};

struct AssemblyInput
{
    uint32_t uid = 0;
    std::string name;
    int32_t valueType = kFloat1;
    float value[4] = {0, 0, 0, 0};
};

struct AssemblyOutput
{
    uint32_t uid = 0;
    std::string name;
    int32_t fill = kFillColour;
    Operand a, b;      // colours (image: a names the image input)
    Operand cells;     // checker cells per side
    bool vertical = false;
    // Size of the output: the graph's "$outputsize" input when it has one, else the default.
    uint32_t sizeInputUID = 0;
    int32_t log2Width = 8, log2Height = 8;
};

struct AssemblyGraph
{
    std::string name;
    std::vector<AssemblyInput> inputs;
    std::vector<AssemblyOutput> outputs;
};

struct Assembly
{
    std::vector<AssemblyGraph> graphs;
};

// Limits of what the reader accepts.
const int kMaxLog2Size = 11;
const int kMaxGraphs = 64;
const int kMaxInputsPerGraph = 256;
const int kMaxOutputsPerGraph = 256;
const int kMaxCheckerCells = 4096;
const int kMaxNameLength = 256;

// Reads an assembly; on failure answers false with the reason and its line in `error`.
bool ReadAssembly(const void* data, size_t size, Assembly& assembly, std::string& error);
} // namespace ptk
